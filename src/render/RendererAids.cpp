// The Renderer's player aids: the placement preview, turret reach, status labels and the
// miniature of a recorded world above the timeline bar.

#include "render/Renderer.hpp"

#include "app/MapChoice.hpp"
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
using palette::Accent;
using palette::ChooserHint;
using palette::ChooserLabel;
using palette::ChooserName;
using palette::HealthBarBack;
using palette::HealthBarFill;
using palette::HealthBarLow;
using palette::PreviewAllowed;
using palette::PreviewBarricade;
using palette::PreviewFloor;
using palette::PreviewMine;
using palette::PreviewRefused;
using palette::PreviewTurret;
using palette::PreviewWall;
using palette::RangeFill;
using palette::RangeOutline;

/// Size across of the stars beside the chosen map's difficulty label, in pixels.
constexpr float ChooserStarSize = 20.f;
/// Widest the chosen map's difficulty label may run; a longer one ends with an ellipsis.
constexpr float ChooserLabelWidth = 300.f;
/// Widest the chosen map's hint may run; a longer one ends with an ellipsis.
constexpr float ChooserHintWidth = 900.f;

/// The game's goal, in one line on the title screen.
const char* const Objective = "Keep the humans alive: build defences, and jump back in time to undo a mistake";

/// Blank space around the miniature within its panel, in pixels.
constexpr float PreviewPadding = 6.f;

/// Height of the caption's line under the miniature, in pixels.
constexpr float PreviewCaptionHeight = 20.f;

/// Shortens a centred text until it is no wider than the width, ending it with an ellipsis,
/// and centres it again.
void fitToWidth(sf::Text& text, float width)
{
    if (text.getLocalBounds().width <= width)
        return;
    sf::String string = text.getString();
    while (!string.isEmpty() && text.getLocalBounds().width > width)
    {
        // Back to the last word that fits, at least one character.
        string.erase(string.getSize() - 1);
        while (!string.isEmpty() && string[string.getSize() - 1] == U' ')
            string.erase(string.getSize() - 1);
        text.setString(string + sf::String(static_cast<sf::Uint32>(0x2026)));
    }
    const sf::FloatRect bounds = text.getLocalBounds();
    text.setOrigin(std::floor(bounds.left + bounds.width * 0.5f), text.getOrigin().y);
}

/// Character size of the captions above the timeline bar.
constexpr unsigned CaptionSize = 13;

/// Width beyond which a caption breaks onto another line, unless the miniature is wider.
constexpr float CaptionWrapWidth = 220.f;

/// Tiles a turret would cover, lit faintly on the map.
using palette::SightFill;

/// Appends a square of plain colour as two triangles.
void appendSquare(std::vector<sf::Vertex>& quads, sf::Vector2f topLeft, float size, sf::Color color)
{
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
    sprite.setColor(allowed ? PreviewAllowed : PreviewRefused);

    // The tile itself is washed in the same colour, so a refused spot reads at a glance.
    const float tile = static_cast<float>(TileSize);
    sf::Color wash = allowed ? PreviewAllowed : PreviewRefused;
    wash.a = 60;
    onMap(true);
    m_batch.add(makeRectangle(centre - sf::Vector2f(tile, tile) * 0.5f, {tile, tile}, wash));
    m_batch.add(sprite);
    onMap(false);
    drawUnlessFraming();
}

void Renderer::drawRange(sf::Vector2f centre, float radius)
{
    sf::CircleShape circle(radius, 90);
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

void Renderer::drawLabel(const std::string& text, sf::Vector2f position)
{
    m_batch.add(makeText(text, 14, palette::LabelText, position));
    drawUnlessFraming();
}

void Renderer::drawTimelinePreview(const WorldState& state, const sf::FloatRect& entryRect, const std::string& caption,
                                   bool available)
{
    const unsigned side = state.tileMap.side;
    if (side == 0)
        return;

    // A miniature of at most 160 pixels a side, at a whole number of pixels per tile, over its
    // caption, in a panel wide enough for both, centred above the entry as far as the target's
    // width allows.
    const float cell = std::max(1.f, std::min(6.f, std::floor(160.f / static_cast<float>(side))));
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
    addMiniature(state, origin + sf::Vector2f(std::floor((contentWidth - mapSize) * 0.5f), 0.f), cell);
    text.setPosition(origin.x, origin.y + mapSize + 3.f);
    m_batch.add(text);
    drawUnlessFraming();
}

sf::Text Renderer::captionText(const std::string& caption, sf::Color color, float width) const
{
    // Broken at spaces, but never inside a number whose thousands a space groups ("1 800").
    const auto breaksAt = [&caption](std::size_t i)
    {
        const auto digit = [&caption](std::size_t at) { return std::isdigit(static_cast<unsigned char>(caption[at])); };
        return caption[i] == ' ' && !(i > 0 && i + 1 < caption.size() && digit(i - 1) && digit(i + 1));
    };
    sf::Text text = makeText("", CaptionSize, color, {});
    std::string wrapped;
    std::string line;
    std::size_t start = 0;
    while (start <= caption.size())
    {
        std::size_t end = start;
        while (end < caption.size() && !breaksAt(end))
            ++end;
        const std::string word = caption.substr(start, end - start);
        const std::string longer = line.empty() ? word : line + " " + word;
        text.setString(longer);
        if (!line.empty() && text.getLocalBounds().left + text.getLocalBounds().width > width)
        {
            wrapped += line + "\n";
            line = word;
        }
        else
        {
            line = longer;
        }
        start = end + 1;
    }
    text.setString(wrapped + line);
    return text;
}

float Renderer::captionHeight(const sf::Text& text) const
{
    const std::string string = text.getString();
    const auto breaks = static_cast<float>(std::count(string.begin(), string.end(), '\n'));
    return PreviewCaptionHeight + breaks * text.getFont()->getLineSpacing(text.getCharacterSize());
}

sf::Vector2f Renderer::panelAbove(const sf::FloatRect& entryRect, sf::Vector2f panelSize) const
{
    const float width = static_cast<float>(targetSize().x);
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
        mark(corpse, dot, palette::Corpse);
    for (const Creature& human : state.humans)
        mark(human, dot, palette::Human);
    for (const Creature& zombie : state.zombies)
        mark(zombie, dot, palette::Zombie);
    m_batch.add(quads.data(), quads.size(), nullptr);
}

void Renderer::drawHealthBar(sf::Vector2f centre, float share)
{
    const sf::Vector2f size(22.f, 4.f);
    const sf::Vector2f topLeft(std::floor(centre.x - size.x * 0.5f), std::floor(centre.y + 11.f));
    const float filled = std::round(size.x * std::clamp(share, 0.f, 1.f));
    onMap(true);
    m_batch.add(makeRectangle(topLeft - sf::Vector2f(1.f, 1.f), size + sf::Vector2f(2.f, 2.f), HealthBarBack));
    m_batch.add(makeRectangle(topLeft, {filled, size.y}, share > 0.3f ? HealthBarFill : HealthBarLow));
    onMap(false);
    drawUnlessFraming();
}

void Renderer::drawTooltip(const std::string& text, sf::Vector2f position)
{
    const sf::Text label = makeText(text, 13, palette::LabelText, {});
    // Kept inside the target, in whole pixels, on a panel a little larger than the text.
    const sf::Vector2f padding(5.f, 3.f);
    const sf::Vector2f panelSize = panelAround(label, padding);
    const sf::Vector2f size(targetSize());
    position.x = std::floor(std::clamp(position.x, 0.f, std::max(0.f, size.x - panelSize.x)));
    position.y = std::floor(std::clamp(position.y, 0.f, std::max(0.f, size.y - panelSize.y)));
    drawTextPanel(label, position, padding);
}

void Renderer::drawObjective()
{
    const sf::Vector2f size(targetSize());
    m_batch.add(makeCentredText(Objective, 18, palette::LabelText, {size.x * 0.5f, size.y * 0.5f + 60.f}));
    drawUnlessFraming();
}

void Renderer::drawMapChooser(const MapChoice& choice, const WorldState& map, int stars, const std::string& best,
                              const sf::FloatRect& previousArrow, const sf::FloatRect& nextArrow, bool arrows)
{
    const float middle = static_cast<float>(targetSize().x) * 0.5f;
    // A map of the progression shows its place in it before its name; a long name fits between
    // the arrows, or the picture's edges without them.
    const std::string title = choice.number > 0 ? std::to_string(choice.number) + ". " + choice.name : choice.name;
    const float room = arrows ? nextArrow.left - (previousArrow.left + previousArrow.width) - 20.f
                              : static_cast<float>(targetSize().x) - 40.f;
    m_batch.add(makeCentredText(title, 26, ChooserName, {middle, 40.f}, true, room));

    // The miniature as the timeline preview draws a world, at most 160 pixels a side.
    const unsigned side = map.tileMap.side;
    const float cell = side == 0 ? 0.f : std::max(1.f, std::min(6.f, std::floor(160.f / static_cast<float>(side))));
    const float mapSize = cell * static_cast<float>(side);
    const sf::Vector2f origin(std::floor(middle - mapSize * 0.5f), 70.f);
    sf::RectangleShape frame = makeRectangle(
        origin - sf::Vector2f(PreviewPadding, PreviewPadding),
        sf::Vector2f(mapSize, mapSize) + 2.f * sf::Vector2f(PreviewPadding, PreviewPadding), palette::Panel);
    frame.setOutlineColor(palette::Grey);
    frame.setOutlineThickness(1.f);
    m_batch.add(frame);
    addMiniature(map, origin, cell);

    // Under the miniature: the difficulty label with the stars beside it, the pair centred; then
    // the best result and the hint.
    float y = origin.y + mapSize + PreviewPadding + 22.f;
    sf::Text label = makeCentredText(choice.difficulty, 18, ChooserLabel, {}, true);
    fitToWidth(label, ChooserLabelWidth);
    const float labelWidth = label.getLocalBounds().width;
    const float starsWidth = starRowWidth(ChooserStarSize);
    const float gap = 14.f;
    const float left = std::floor(middle - (labelWidth + gap + starsWidth) * 0.5f);
    label.setPosition(std::floor(left + labelWidth * 0.5f), std::floor(y));
    m_batch.add(label);
    drawStars(stars, {left + labelWidth + gap + starsWidth * 0.5f, y}, ChooserStarSize);

    y += 26.f;
    m_batch.add(makeCentredText(best, 16, palette::HintText, {middle, y}));
    if (!choice.hint.empty())
    {
        y += 25.f;
        sf::Text hint = makeCentredText(choice.hint, 16, ChooserHint, {middle, y});
        fitToWidth(hint, ChooserHintWidth);
        m_batch.add(hint);
    }

    if (arrows)
    {
        // A triangle in each button, pointing the way it turns the list.
        for (const auto& [rect, direction] : {std::pair{previousArrow, -1.f}, std::pair{nextArrow, 1.f}})
        {
            sf::RectangleShape button = makeRectangle({rect.left, rect.top}, {rect.width, rect.height}, palette::Panel);
            button.setOutlineColor(Accent);
            button.setOutlineThickness(2.f);
            m_batch.add(button);
            const sf::Vector2f centre(rect.left + rect.width * 0.5f, rect.top + rect.height * 0.5f);
            const float reach = rect.width * 0.25f;
            const sf::Vertex triangle[3] = {sf::Vertex(centre + sf::Vector2f(direction * reach, 0.f), ChooserName),
                                            sf::Vertex(centre + sf::Vector2f(-direction * reach, -reach), ChooserName),
                                            sf::Vertex(centre + sf::Vector2f(-direction * reach, reach), ChooserName)};
            m_batch.add(triangle, 3, nullptr);
        }
    }
    drawUnlessFraming();
}

void Renderer::drawNotice(const std::string& text)
{
    const sf::Text label = makeText(text, 16, palette::LabelText, {});
    const sf::Vector2f padding(10.f, 6.f);
    const float width = panelAround(label, padding).x;
    drawTextPanel(label, {std::floor((static_cast<float>(targetSize().x) - width) * 0.5f), 12.f}, padding);
}

sf::Vector2f Renderer::panelAround(const sf::Text& text, sf::Vector2f padding)
{
    const sf::FloatRect bounds = text.getLocalBounds();
    return {bounds.left + bounds.width + 2.f * padding.x, bounds.top + bounds.height + 2.f * padding.y};
}

void Renderer::drawTextPanel(sf::Text text, sf::Vector2f position, sf::Vector2f padding)
{
    sf::RectangleShape panel = makeRectangle(position, panelAround(text, padding), palette::Panel);
    panel.setOutlineColor(palette::Grey);
    panel.setOutlineThickness(1.f);
    m_batch.add(panel);
    text.setPosition(position + padding);
    m_batch.add(text);
    drawUnlessFraming();
}
