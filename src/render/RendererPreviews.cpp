// SPDX-License-Identifier: GPL-3.0-or-later

// The Renderer's previews: the building under the pointer, a turret's reach and sight, and the
// miniature of a recorded world with its caption above the timeline bar.

#include "render/Renderer.hpp"

#include "render/Marks.hpp"
#include "render/MeaningColours.hpp"
#include "render/Palette.hpp"
#include "render/Quad.hpp"
#include "resources/ResourceCache.hpp"
#include "sim/TileMap.hpp"
#include "sim/TileType.hpp"
#include "sim/WorldState.hpp"

#include <SFML/Graphics/CircleShape.hpp>
#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/Graphics/Sprite.hpp>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <vector>

namespace
{
using palette::PreviewBarricade;
using palette::PreviewFloor;
using palette::PreviewMine;
using palette::PreviewTurret;
using palette::PreviewWall;
using palette::RangeFill;
using palette::RangeOutline;
using palette::SightFill;

/// Size of the tick or cross over a building under the pointer, and the width of its strokes, in
/// map pixels.
constexpr float PlacementMarkSize = 11.f;
constexpr float PlacementMarkStroke = 2.f;

/// Height of the caption's line under the miniature, in pixels.
constexpr float PreviewCaptionHeight = 20.f;

/// Character size of the captions above the timeline bar.
constexpr unsigned CaptionSize = 13;

/// Width beyond which a caption breaks onto another line, unless the miniature is wider.
constexpr float CaptionWrapWidth = 220.f;

/// Appends a square of plain colour as two triangles.
void appendSquare(std::vector<sf::Vertex>& quads, sf::Vector2f topLeft, float size, sf::Color color)
{
    // Corners run top left, bottom left, top right, bottom right: a zigzag, not a walk round the
    // outline. Keep this order, since quad::appendTriangles receives them by position in the
    // array.
    const sf::Vertex corners[4] = {{topLeft, color},
                                   {topLeft + sf::Vector2f(0.f, size), color},
                                   {topLeft + sf::Vector2f(size, 0.f), color},
                                   {topLeft + sf::Vector2f(size, size), color}};
    quad::appendTriangles(quads, corners);
}
} // namespace

void Renderer::drawPlacementPreview(const char* textureName, sf::Vector2f centre, bool allowed)
{
    const sf::Texture& texture = m_cache.getTexture(textureName);
    sf::Sprite sprite(texture);
    const sf::FloatRect bounds = sprite.getLocalBounds();
    sprite.setOrigin(std::floor(bounds.width * 0.5f), std::floor(bounds.height * 0.5f));
    sprite.setPosition(centre);
    const sf::Color tint = allowed ? m_colours->placementAllowed : m_colours->placementRefused;
    sprite.setColor(tint);

    // The tile itself is washed in the same colour, so a refused spot reads at a glance.
    const float tile = static_cast<float>(TileSize);
    sf::Color wash = tint;
    wash.a = 60;
    onMap(true);
    m_batch.add(makeRectangle(centre - sf::Vector2f(tile, tile) * 0.5f, {tile, tile}, wash));
    m_batch.add(sprite);

    // A tick or a cross at the tile's upper right corner says the same to eyes that do not tell
    // the two colours apart: in the colour, opaque, on a dark edge that keeps it clear on any floor.
    const sf::Vector2f corner = centre + sf::Vector2f(tile, -tile) * 0.3f;
    const auto mark = allowed ? marks::appendTick : marks::appendCross;
    std::vector<sf::Vertex> triangles;
    mark(triangles, corner, PlacementMarkSize, PlacementMarkStroke + 2.f, palette::PlacementMarkEdge);
    mark(triangles, corner, PlacementMarkSize, PlacementMarkStroke, sf::Color(tint.r, tint.g, tint.b));
    m_batch.add(triangles.data(), triangles.size(), nullptr);
    onMap(false);
    drawUnlessFraming();
}

void Renderer::drawRange(sf::Vector2f centre, float radius)
{
    sf::CircleShape circle(radius, 90);
    // A CircleShape is positioned by the top left of its box unless the origin is moved to its
    // middle. The outline grows outwards, so the rim ends one pixel beyond the radius.
    circle.setOrigin(radius, radius);
    circle.setPosition(centre);
    circle.setFillColor(RangeFill);
    circle.setOutlineColor(RangeOutline);
    circle.setOutlineThickness(1.f);
    onMap(true);
    m_batch.add(circle);
    onMap(false);
    drawUnlessFraming();
}

// Gathers the squares of all seen tiles into one vertex list and adds it once, without a texture.
// Column and row times the tile size give a square's top left corner in map pixels.
void Renderer::drawTurretSight(const std::vector<TileCoords>& tiles)
{
    std::vector<sf::Vertex> quads;
    const float tile = static_cast<float>(TileSize);
    for (const TileCoords& seen : tiles)
        appendSquare(quads, sf::Vector2f(static_cast<float>(seen.column), static_cast<float>(seen.row)) * tile, tile,
                     SightFill);
    onMap(true);
    m_batch.add(quads.data(), quads.size(), nullptr);
    onMap(false);
    drawUnlessFraming();
}

// Sizes are settled before anything is added: the caption is wrapped and measured first, because
// the panel's size depends on it and its place depends on that size. Everything here is in target
// pixels, so map mode stays off.
void Renderer::drawTimelinePreview(const WorldState& state, const sf::FloatRect& entryRect, const std::string& caption,
                                   bool available)
{
    // A world without tiles draws nothing, and the division by the side below relies on this
    // return.
    const unsigned side = state.tileMap.side;
    if (side == 0)
        return;

    // A miniature of at most 160 pixels a side, at a whole number of pixels per tile, over its
    // caption, in a panel wide enough for both, centred above the entry as far as the target's
    // width allows.
    const float cell = std::max(1.f, std::min(6.f, std::floor(160.f / static_cast<float>(side))));
    // A side of 20 would allow 8 pixels per tile but is capped at 6, giving 120; a side of 50 gets
    // 3, giving 150. A side of 200 still gets one pixel per tile, giving 200.
    const float mapSize = cell * static_cast<float>(side);
    sf::Text text =
        captionText(caption, available ? palette::JumpCostText : palette::Grey, std::max(mapSize, CaptionWrapWidth));
    const sf::FloatRect bounds = text.getLocalBounds();
    const float contentWidth = std::max(mapSize, std::ceil(bounds.left + bounds.width));
    const sf::Vector2f panelSize(contentWidth + 2.f * PreviewPadding,
                                 mapSize + 2.f * PreviewPadding + captionHeight(text));
    const sf::Vector2f panel = panelAbove(entryRect, panelSize);

    sf::RectangleShape frame = makeRectangle(panel, panelSize, palette::Panel);
    frame.setOutlineColor(palette::Grey);
    frame.setOutlineThickness(1.f);
    m_batch.add(frame);

    const sf::Vector2f origin = panel + sf::Vector2f(PreviewPadding, PreviewPadding);
    // A miniature narrower than the caption is centred over it: 120 pixels in a content width of
    // 200 start 40 in.
    addMiniature(state, origin + sf::Vector2f(std::floor((contentWidth - mapSize) * 0.5f), 0.f), cell);
    text.setPosition(origin.x, origin.y + mapSize + 3.f);
    m_batch.add(text);
    drawUnlessFraming();
}

sf::Text Renderer::captionText(const std::string& caption, sf::Color color, float width) const
{
    std::string wrapped;
    for (const std::string& line : wrappedLines(caption, CaptionSize, width, true))
        wrapped += (wrapped.empty() ? "" : "\n") + line;
    return makeText(wrapped, CaptionSize, color, {});
}

std::vector<std::string> Renderer::wrappedLines(const std::string& text, unsigned size, float width, bool bold) const
{
    // Broken at spaces, but never inside a number whose thousands a space groups ("1 800").
    const auto breaksAt = [&text](std::size_t i)
    {
        const auto digit = [&text](std::size_t at) { return std::isdigit(static_cast<unsigned char>(text[at])); };
        return text[i] == ' ' && !(i > 0 && i + 1 < text.size() && digit(i - 1) && digit(i + 1));
    };
    sf::Text measure = makeText("", size, sf::Color::White, {}, bold);
    std::vector<std::string> lines;
    std::string line;
    std::size_t start = 0;
    while (start <= text.size())
    {
        std::size_t end = start;
        while (end < text.size() && !breaksAt(end))
            ++end;
        const std::string word = text.substr(start, end - start);
        const std::string longer = line.empty() ? word : line + " " + word;
        measure.setString(longer);
        if (!line.empty() && measure.getLocalBounds().left + measure.getLocalBounds().width > width)
        {
            lines.push_back(line);
            line = word;
        }
        else
        {
            line = longer;
        }
        start = end + 1;
    }
    lines.push_back(line);
    return lines;
}

// The first line takes the fixed height and each line break adds the font's line spacing, so it
// needs the text as captionText wrapped it.
float Renderer::captionHeight(const sf::Text& text) const
{
    const std::string string = text.getString();
    const auto breaks = static_cast<float>(std::count(string.begin(), string.end(), '\n'));
    return PreviewCaptionHeight + breaks * text.getFont()->getLineSpacing(text.getCharacterSize());
}

sf::Vector2f Renderer::panelAbove(const sf::FloatRect& entryRect, sf::Vector2f panelSize) const
{
    const float width = static_cast<float>(targetSize().x);
    // The inner max keeps the upper limit from falling below 4, which std::clamp requires. In a
    // target 800 wide, a panel of 236 goes no further right than 560; one too wide starts at 4.
    const float left = std::clamp(entryRect.left + entryRect.width * 0.5f - panelSize.x * 0.5f, 4.f,
                                  std::max(4.f, width - panelSize.x - 4.f));
    return {std::floor(left), std::floor(entryRect.top - 8.f - panelSize.y)};
}

void Renderer::addMiniature(const WorldState& state, sf::Vector2f origin, float cell)
{
    std::vector<sf::Vertex> quads;
    const unsigned side = state.tileMap.side;
    for (unsigned row = 0; row < side; ++row)
    {
        for (unsigned column = 0; column < side; ++column)
        {
            const sf::Color color = state.tileMap.at(column, row) == Wall ? PreviewWall : PreviewFloor;
            appendSquare(quads, origin + sf::Vector2f(static_cast<float>(column), static_cast<float>(row)) * cell, cell,
                         color);
        }
    }

    // Buildings fill their tile's square; creatures and mines are dots.
    const float scale = cell / static_cast<float>(TileSize);
    const float dot = std::max(2.f, cell * 0.6f);
    const auto mark = [&](const Entity& entity, float size, sf::Color color)
    { appendSquare(quads, origin + entity.position * scale - sf::Vector2f(size, size) * 0.5f, size, color); };
    for (const Turret& turret : state.turrets)
        mark(turret, cell, PreviewTurret);
    for (const Barricade& barricade : state.barricades)
        mark(barricade, cell, PreviewBarricade);
    for (const Mine& mine : state.mines)
        mark(mine, dot, PreviewMine);
    for (const Creature& corpse : state.corpses)
        mark(corpse, dot, m_colours->corpse);
    for (const Creature& human : state.humans)
        mark(human, dot, m_colours->human);
    for (const Creature& zombie : state.zombies)
        mark(zombie, dot, m_colours->zombie);
    m_batch.add(quads.data(), quads.size(), nullptr);
}
