// The Renderer's player aids: the placement preview, turret reach, status labels and the
// miniature of a recorded world above the timeline bar.

#include "render/Renderer.hpp"

#include "render/Palette.hpp"
#include "resources/ResourceCache.hpp"
#include "sim/TileMap.hpp"
#include "sim/TileType.hpp"
#include "sim/WorldState.hpp"

#include <SFML/Graphics/CircleShape.hpp>
#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/Graphics/Sprite.hpp>

#include <algorithm>
#include <cmath>
#include <vector>

namespace
{
const sf::Color PreviewAllowed(110, 255, 110, 170);
const sf::Color PreviewRefused(255, 80, 80, 170);
const sf::Color RangeFill(255, 255, 255, 18);
const sf::Color RangeOutline(255, 255, 255, 90);
const sf::Color LabelText(235, 235, 235);
const sf::Color PreviewPanel(10, 10, 10, 225);
const sf::Color PreviewFloor(45, 45, 50);
const sf::Color PreviewWall(125, 95, 80);
const sf::Color PreviewTurret(90, 150, 220);
const sf::Color PreviewBarricade(170, 130, 80);
const sf::Color PreviewMine(120, 180, 60);
const sf::Color PreviewHuman(40, 170, 255);
const sf::Color PreviewZombie(255, 90, 0);
const sf::Color PreviewCorpse(140, 0, 0);

/// Blank space around the miniature within its panel, in pixels.
constexpr float PreviewPadding = 6.f;

/// Height of the caption's line under the miniature, in pixels.
constexpr float PreviewCaptionHeight = 20.f;

/// Appends a square of plain colour as two triangles.
void appendSquare(std::vector<sf::Vertex>& quads, sf::Vector2f topLeft, float size, sf::Color color)
{
    const sf::Vector2f corners[6] = {topLeft,
                                     topLeft + sf::Vector2f(size, 0.f),
                                     topLeft + sf::Vector2f(0.f, size),
                                     topLeft + sf::Vector2f(size, 0.f),
                                     topLeft + sf::Vector2f(size, size),
                                     topLeft + sf::Vector2f(0.f, size)};
    for (const sf::Vector2f& corner : corners)
        quads.emplace_back(corner, color);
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
    m_batch.add(makeRectangle(centre - sf::Vector2f(tile, tile) * 0.5f, {tile, tile}, wash));
    m_batch.add(sprite);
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
    m_batch.add(circle);
    drawUnlessFraming();
}

void Renderer::drawLabel(const std::string& text, sf::Vector2f position)
{
    m_batch.add(makeText(text, 14, LabelText, position));
    drawUnlessFraming();
}

void Renderer::drawTimelinePreview(const WorldState& state, const sf::FloatRect& entryRect, const std::string& caption,
                                   bool available)
{
    const unsigned side = state.tileMap.side;
    if (side == 0)
        return;

    // A miniature of at most 160 pixels a side, at a whole number of pixels per tile, in a panel
    // centred above the entry as far as the target's width allows.
    const float cell = std::max(1.f, std::min(6.f, std::floor(160.f / static_cast<float>(side))));
    const float mapSize = cell * static_cast<float>(side);
    const sf::Vector2f panelSize(mapSize + 2.f * PreviewPadding, mapSize + 2.f * PreviewPadding + PreviewCaptionHeight);
    const float width = static_cast<float>(m_target.getSize().x);
    const float left = std::clamp(entryRect.left + entryRect.width * 0.5f - panelSize.x * 0.5f, 4.f,
                                  std::max(4.f, width - panelSize.x - 4.f));
    const sf::Vector2f panel(std::floor(left), std::floor(entryRect.top - 8.f - panelSize.y));

    sf::RectangleShape frame = makeRectangle(panel, panelSize, PreviewPanel);
    frame.setOutlineColor(palette::Grey);
    frame.setOutlineThickness(1.f);
    m_batch.add(frame);

    const sf::Vector2f origin = panel + sf::Vector2f(PreviewPadding, PreviewPadding);
    addMiniature(state, origin, cell);
    m_batch.add(
        makeText(caption, 13, available ? palette::JumpCostText : palette::Grey, {origin.x, origin.y + mapSize + 3.f}));
    drawUnlessFraming();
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
        mark(corpse, dot, PreviewCorpse);
    for (const Creature& human : state.humans)
        mark(human, dot, PreviewHuman);
    for (const Creature& zombie : state.zombies)
        mark(zombie, dot, PreviewZombie);
    m_batch.add(quads.data(), quads.size(), nullptr);
}
