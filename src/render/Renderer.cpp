#include "render/Renderer.hpp"

#include "app/BuildButton.hpp"
#include "app/TimelineEntry.hpp"
#include "app/Version.hpp"
#include "render/FadeAffector.hpp"
#include "resources/ResourceCache.hpp"
#include "sim/Entity.hpp"
#include "sim/Random.hpp"
#include "sim/TileMap.hpp"
#include "sim/TileType.hpp"
#include "sim/WorldState.hpp"

#include <SFML/Graphics/CircleShape.hpp>
#include <SFML/Graphics/RectangleShape.hpp>
#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/Graphics/Sprite.hpp>
#include <SFML/Graphics/Text.hpp>
#include <SFML/Graphics/VertexArray.hpp>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace
{
const char* const FontName = "sansation.ttf";

const sf::Color Grey(100, 100, 100);
const sf::Color EntryFill(150, 150, 150);
const sf::Color CorpseBar(15, 0, 0);
const sf::Color HumanBar(0, 100, 150);
const sf::Color JumpCostText(140, 105, 215);
const sf::Color SelectionOutline(255, 255, 0);
const sf::Color TitleBackdrop(20, 20, 20, 230);
const sf::Color TitleText(60, 135, 190);
const sf::Color CreditsText(30, 100, 150);
const sf::Color GameOverBackdrop(50, 20, 20, 230);
const sf::Color GameOverText(200, 80, 80);

const sf::Color PreviewAllowed(110, 255, 110, 170);
const sf::Color PreviewRefused(255, 80, 80, 170);
const sf::Color RangeFill(255, 255, 255, 18);
const sf::Color RangeOutline(255, 255, 255, 90);
const sf::Color LabelText(235, 235, 235);
const sf::Color HintText(150, 150, 150);
const sf::Color VersionText(120, 130, 140);
const sf::Color PreviewPanel(10, 10, 10, 225);
const sf::Color PreviewFloor(45, 45, 50);
const sf::Color PreviewWall(125, 95, 80);
const sf::Color PreviewTurret(90, 150, 220);
const sf::Color PreviewBarricade(170, 130, 80);
const sf::Color PreviewMine(120, 180, 60);
const sf::Color PreviewHuman(40, 170, 255);
const sf::Color PreviewZombie(255, 90, 0);
const sf::Color PreviewCorpse(140, 0, 0);

/// The controls, named in one line at the bottom of the title screen.
const char* const ControlsHint =
    "Click to play   \xC2\xB7   Space pause   \xC2\xB7   F speed   \xC2\xB7   M mute   \xC2\xB7   Esc quit";

/// The three lines shown under the title, each centred on its own.
const char* const CreditLines[] = {"hold the line,", "turn back the hours,", "stem the tide"};

/// Colour of the particles of an effect; white for an unknown one.
sf::Color effectColor(EffectType type)
{
    switch (type)
    {
    case Trail:
        return sf::Color(0, 130, 190);
    case Death:
        return sf::Color(255, 50, 50);
    case Infection:
        return sf::Color(180, 160, 80);
    case Impact:
        return sf::Color(80, 80, 80);
    case Explosion:
        return sf::Color(200, 120, 50);
    }
    return sf::Color::White;
}

/// Colour of a build button's texts by building type; white for an unknown one.
sf::Color buildColor(int type)
{
    switch (type)
    {
    case TurretSite:
        return sf::Color(60, 110, 160);
    case BarricadeSite:
        return sf::Color(125, 100, 70);
    case MineSite:
        return sf::Color(100, 150, 50);
    }
    return sf::Color::White;
}

/// Colour of the zombie bar for a zombie share: orange-yellow at 0, pure red from 0.8 on.
sf::Color zombieGradient(float share)
{
    struct Key
    {
        float position;
        sf::Color color;
    };
    static const Key keys[] = {
        {0.f, sf::Color(255, 200, 0)}, {0.8f, sf::Color(255, 0, 0)}, {1.f, sf::Color(255, 0, 0)}};

    // Shares lie in [0, 1]; anything beyond takes the colour of the nearer end.
    const float v = std::clamp(share, 0.f, 1.f);
    std::size_t next = 0;
    while (keys[next].position < v)
        ++next;
    if (keys[next].position == v)
        return keys[next].color;

    const Key& a = keys[next - 1];
    const Key& b = keys[next];
    const float t = (v - a.position) / (b.position - a.position);
    const auto blend = [t](sf::Uint8 from, sf::Uint8 to) { return static_cast<sf::Uint8>(from * (1.f - t) + to * t); };
    return sf::Color(blend(a.color.r, b.color.r), blend(a.color.g, b.color.g), blend(a.color.b, b.color.b),
                     blend(a.color.a, b.color.a));
}

/// A filled rectangle without outline.
sf::RectangleShape makeRectangle(sf::Vector2f position, sf::Vector2f size, sf::Color fill)
{
    sf::RectangleShape shape(size);
    shape.setPosition(position);
    shape.setFillColor(fill);
    return shape;
}

/// One tile of the batched tile pass: the same two triangles a sprite at that place would draw.
void appendTile(sf::VertexArray& vertices, sf::Vector2f position, sf::Vector2f size)
{
    const sf::Vector2f corners[6] = {{0.f, 0.f},    {0.f, size.y}, {size.x, 0.f},
                                     {0.f, size.y}, {size.x, 0.f}, {size.x, size.y}};
    for (const sf::Vector2f& corner : corners)
        vertices.append(sf::Vertex(position + corner, sf::Color::White, corner));
}
} // namespace

Renderer::Renderer(sf::RenderTarget& target, ResourceCache& cache) : m_target(target), m_cache(cache)
{
    initParticles();
}

sf::Vector2u Renderer::targetSize() const
{
    return m_target.getSize();
}

void Renderer::drawTileMap(const TileMap& tileMap)
{
    const unsigned n = tileMap.side;
    if (n == 0)
        return;

    // As with one sprite reused for every tile, each tile shows the first texture's size worth
    // of its own texture. Tiles are gathered into one vertex array per texture; when tiles are
    // drawn larger than the grid step and overlap, a new batch starts at every change of
    // texture so that later tiles still cover earlier ones.
    struct Batch
    {
        const sf::Texture* texture;
        sf::VertexArray vertices;
    };
    std::vector<Batch> batches;
    const sf::Texture* floor = nullptr;
    const sf::Texture* block = nullptr;
    sf::Vector2f tileSize;
    bool overlapping = false;

    for (unsigned r = 0; r < n; ++r)
    {
        for (unsigned c = 0; c < n; ++c)
        {
            const bool wall = tileMap.tiles[r * n + c] == Wall;
            const sf::Texture*& texture = wall ? block : floor;
            if (!texture)
                texture = &m_cache.getTexture(wall ? "block.png" : "floor.png");

            if (batches.empty())
            {
                tileSize = sf::Vector2f(texture->getSize());
                overlapping = tileSize.x > TileSize || tileSize.y > TileSize;
            }

            auto batch = batches.end();
            if (!overlapping)
                batch =
                    std::find_if(batches.begin(), batches.end(), [&](const Batch& b) { return b.texture == texture; });
            else if (!batches.empty() && batches.back().texture == texture)
                batch = std::prev(batches.end());
            if (batch == batches.end())
                batch = batches.insert(batches.end(), Batch{texture, sf::VertexArray(sf::Triangles)});

            appendTile(batch->vertices, sf::Vector2f(c * TileSize, r * TileSize), tileSize);
        }
    }

    for (const Batch& batch : batches)
        m_target.draw(batch.vertices, sf::RenderStates(batch.texture));
}

void Renderer::drawEntity(const Entity& entity, const char* textureName)
{
    sf::Texture& texture = m_cache.getTexture(textureName);
    texture.setSmooth(true);

    sf::Sprite sprite(texture);
    sprite.setPosition(entity.position);
    sprite.setRotation(entity.rotation);
    const sf::FloatRect bounds = sprite.getLocalBounds();
    sprite.setOrigin(std::floor(bounds.width * 0.5f), std::floor(bounds.height * 0.5f));
    m_target.draw(sprite);
}

void Renderer::drawGold(unsigned gold, sf::Vector2f position)
{
    sf::Text text("Gold: " + std::to_string(gold), m_cache.getFont(FontName), 14);
    text.setStyle(sf::Text::Bold);
    text.setFillColor(sf::Color::White);
    text.setPosition(position);
    m_target.draw(text);
    lastGold = gold;
}

void Renderer::drawJumpCost(unsigned cost, sf::Vector2f position)
{
    sf::Text text("Jump cost: " + std::to_string(cost), m_cache.getFont(FontName), 14);
    text.setStyle(sf::Text::Bold);
    text.setFillColor(JumpCostText);
    text.setPosition(position);
    m_target.draw(text);
}

void Renderer::drawParticles()
{
    m_target.draw(particles);
}

void Renderer::attachTrail(Entity& entity)
{
    // The emitter keeps the entity's address and reads where it is for every particle.
    const Entity* followed = &entity;
    ParticleEmitter trail;
    trail.emissionRate = 50.f;
    trail.particleLifetime = sf::seconds(1.f);
    trail.particleColor = effectColor(Trail);
    trail.particlePosition = [followed] { return followed->position; };
    trail.particleRotation = [followed] { return followed->rotation; };
    entity.trail = particles.addEmitter(trail);
}

void Renderer::emitEffect(EffectType type, float x, float y)
{
    const float speed = type == Impact ? 10.f : type == Explosion ? 50.f : 40.f;
    const float rate = type == Impact ? 100.f : type == Explosion ? 600.f : 300.f;

    ParticleEmitter burst;
    burst.emissionRate = rate;
    burst.particleColor = effectColor(type);
    burst.particleLifetime = sf::seconds(1.f);
    burst.particlePosition = [point = sf::Vector2f(x, y)] { return point; };
    burst.particleVelocity = [speed]
    {
        // A uniformly random direction at the effect's speed.
        const float angle = randomUniform(-180.f, 180.f) * 3.14159265f / 180.f;
        return sf::Vector2f(speed * std::cos(angle), speed * std::sin(angle));
    };
    particles.addEmitter(burst, sf::seconds(0.1f));
}

void Renderer::drawTimelineEntry(const TimelineEntry& entry)
{
    const sf::FloatRect& rect = entry.rect;

    sf::RectangleShape frame = makeRectangle({rect.left, rect.top}, {rect.width, rect.height}, EntryFill);
    frame.setOutlineColor(entry.current ? sf::Color::White : Grey);
    frame.setOutlineThickness(entry.current ? 3.f : 1.f);
    m_target.draw(frame);

    sf::Text number(std::to_string(entry.summary.index), m_cache.getFont(FontName), 12);
    number.setFillColor(sf::Color::Black);
    number.setPosition(rect.left, rect.top);
    m_target.draw(number);

    // A recording without any creature has no shares to show: frame and number only.
    const float c = entry.summary.corpseShare;
    const float z = entry.summary.zombieShare;
    if (!entry.summary.recorded || std::isnan(c) || std::isnan(z))
        return;

    const float y0 = rect.top + 15.f;
    const float h = rect.height - 15.f;
    m_target.draw(makeRectangle({rect.left, y0}, {rect.width, h * c}, CorpseBar));
    m_target.draw(makeRectangle({rect.left, y0 + h * c}, {rect.width, h * z}, zombieGradient(z)));
    m_target.draw(makeRectangle({rect.left, y0 + h * c + h * z}, {rect.width, (1.f - z - c) * h}, HumanBar));
}

void Renderer::drawBuildButton(const BuildButton& button)
{
    const sf::FloatRect& rect = button.rect;
    const sf::Color textColor = button.cost <= lastGold ? buildColor(button.type) : Grey;
    const sf::Font& font = m_cache.getFont(FontName);

    sf::Sprite icon(m_cache.getTexture("build.png"), button.textureRect);
    icon.setPosition(rect.left, rect.top);

    sf::Text cost(std::to_string(button.cost) + " Gold", font, 14);
    cost.setStyle(sf::Text::Bold);
    cost.setFillColor(textColor);
    cost.setPosition(rect.left - 2.f * rect.width, rect.top + 25.f);

    sf::Text tooltip(button.tooltip, font, 14);
    tooltip.setStyle(sf::Text::Bold);
    tooltip.setFillColor(textColor);
    tooltip.setPosition(rect.left - 2.f * rect.width, rect.top + 5.f);

    m_target.draw(cost);
    m_target.draw(tooltip);
    m_target.draw(icon);

    if (button.selected)
    {
        sf::RectangleShape frame =
            makeRectangle({rect.left, rect.top}, {rect.width, rect.height}, sf::Color::Transparent);
        frame.setOutlineColor(SelectionOutline);
        frame.setOutlineThickness(2.f);
        m_target.draw(frame);
    }
}

void Renderer::drawTitleScreen()
{
    const sf::Vector2f size(m_target.getSize());
    const sf::Font& font = m_cache.getFont(FontName);
    m_target.draw(makeRectangle({0.f, 0.f}, size, TitleBackdrop));

    sf::Text title("Quarantide", font, 60);
    title.setStyle(sf::Text::Bold);
    title.setFillColor(TitleText);
    const sf::FloatRect titleBounds = title.getLocalBounds();
    title.setOrigin(titleBounds.width * 0.5f, titleBounds.height * 0.5f);
    title.setPosition(size * 0.5f);
    m_target.draw(title);

    // The credits block is centred 150 pixels below the title as one text would be, and each
    // of its lines is centred on its own within it.
    std::string block;
    for (const char* line : CreditLines)
        block += (block.empty() ? "" : "\n") + std::string(line);
    sf::Text credits(block, font, 30);
    credits.setStyle(sf::Text::Bold);
    const sf::Vector2f centre = title.getPosition() + sf::Vector2f(0.f, 150.f);
    const float top = centre.y - credits.getLocalBounds().height * 0.5f;
    const float lineSpacing = font.getLineSpacing(30);

    float y = top;
    for (const char* text : CreditLines)
    {
        sf::Text line(text, font, 30);
        line.setStyle(sf::Text::Bold);
        line.setFillColor(CreditsText);
        line.setOrigin(line.getLocalBounds().width * 0.5f, 0.f);
        line.setPosition(centre.x, y);
        m_target.draw(line);
        y += lineSpacing;
    }

    const std::string hintText = ControlsHint;
    sf::Text hint(sf::String::fromUtf8(hintText.begin(), hintText.end()), font, 16);
    hint.setFillColor(HintText);
    hint.setOrigin(std::floor(hint.getLocalBounds().width * 0.5f), 0.f);
    hint.setPosition(std::floor(size.x * 0.5f), size.y - 60.f);
    m_target.draw(hint);

    // The version, small in the bottom right corner.
    sf::Text version(std::string("v") + GameVersion, font, 14);
    version.setFillColor(VersionText);
    version.setPosition(std::floor(size.x - version.getLocalBounds().width - 12.f), size.y - 28.f);
    m_target.draw(version);
}

void Renderer::drawGameOverScreen()
{
    const sf::Vector2f size(m_target.getSize());
    m_target.draw(makeRectangle({0.f, 0.f}, size, GameOverBackdrop));

    sf::Text text("Game Over", m_cache.getFont(FontName), 60);
    text.setStyle(sf::Text::Bold);
    text.setFillColor(GameOverText);
    const sf::FloatRect bounds = text.getLocalBounds();
    text.setOrigin(bounds.width * 0.5f, bounds.height * 0.5f);
    text.setPosition(size * 0.5f);
    m_target.draw(text);
}

void Renderer::initParticles()
{
    particles.setTexture(m_cache.getTexture("particle.png"));
    particles.addAffector(FadeAffector(0.f, 0.8f));
}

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
    m_target.draw(makeRectangle(centre - sf::Vector2f(tile, tile) * 0.5f, {tile, tile}, wash));
    m_target.draw(sprite);
}

void Renderer::drawRange(sf::Vector2f centre, float radius)
{
    sf::CircleShape circle(radius, 90);
    circle.setOrigin(radius, radius);
    circle.setPosition(centre);
    circle.setFillColor(RangeFill);
    circle.setOutlineColor(RangeOutline);
    circle.setOutlineThickness(1.f);
    m_target.draw(circle);
}

void Renderer::drawLabel(const std::string& text, sf::Vector2f position)
{
    sf::Text label(text, m_cache.getFont(FontName), 14);
    label.setStyle(sf::Text::Bold);
    label.setFillColor(LabelText);
    label.setPosition(position);
    m_target.draw(label);
}

void Renderer::drawTimelinePreview(const WorldState& state, const sf::FloatRect& entryRect, const std::string& caption,
                                   bool available)
{
    const unsigned side = state.tileMap.side;
    if (side == 0)
        return;

    // A miniature of at most 160 pixels a side, at a whole number of pixels per tile.
    const float cell = std::max(1.f, std::min(6.f, std::floor(160.f / static_cast<float>(side))));
    const float mapSize = cell * static_cast<float>(side);
    const float padding = 6.f;
    const float textHeight = 20.f;
    const sf::Vector2f panelSize(mapSize + 2.f * padding, mapSize + 2.f * padding + textHeight);
    const float width = static_cast<float>(m_target.getSize().x);
    const float left = std::clamp(entryRect.left + entryRect.width * 0.5f - panelSize.x * 0.5f, 4.f,
                                  std::max(4.f, width - panelSize.x - 4.f));
    const sf::Vector2f panel(std::floor(left), std::floor(entryRect.top - 8.f - panelSize.y));

    sf::RectangleShape frame = makeRectangle(panel, panelSize, PreviewPanel);
    frame.setOutlineColor(Grey);
    frame.setOutlineThickness(1.f);
    m_target.draw(frame);

    // Tiles and buildings as squares, creatures as dots, all in one batch.
    const sf::Vector2f origin = panel + sf::Vector2f(padding, padding);
    const float scale = cell / static_cast<float>(TileSize);
    sf::VertexArray quads(sf::Triangles);
    const auto square = [&quads](sf::Vector2f topLeft, float size, sf::Color color)
    {
        const sf::Vector2f corners[6] = {topLeft,
                                         topLeft + sf::Vector2f(size, 0.f),
                                         topLeft + sf::Vector2f(0.f, size),
                                         topLeft + sf::Vector2f(size, 0.f),
                                         topLeft + sf::Vector2f(size, size),
                                         topLeft + sf::Vector2f(0.f, size)};
        for (const sf::Vector2f& corner : corners)
            quads.append(sf::Vertex(corner, color));
    };
    for (unsigned row = 0; row < side; ++row)
    {
        for (unsigned column = 0; column < side; ++column)
        {
            const sf::Color color = state.tileMap.at(column, row) == Wall ? PreviewWall : PreviewFloor;
            square(origin + sf::Vector2f(static_cast<float>(column), static_cast<float>(row)) * cell, cell, color);
        }
    }
    const float dot = std::max(2.f, cell * 0.6f);
    const auto mark = [&](const Entity& entity, float size, sf::Color color)
    { square(origin + entity.position * scale - sf::Vector2f(size, size) * 0.5f, size, color); };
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
    m_target.draw(quads);

    sf::Text text(caption, m_cache.getFont(FontName), 13);
    text.setStyle(sf::Text::Bold);
    text.setFillColor(available ? JumpCostText : Grey);
    text.setPosition(origin.x, origin.y + mapSize + 3.f);
    m_target.draw(text);
}
