// SPDX-License-Identifier: GPL-3.0-or-later

#include "render/Renderer.hpp"

#include "render/FadeAffector.hpp"
#include "render/MeaningColours.hpp"
#include "render/Palette.hpp"
#include "render/Quad.hpp"
#include "resources/ResourceCache.hpp"
#include "sim/Angles.hpp"
#include "sim/EffectRules.hpp"
#include "sim/Entity.hpp"
#include "sim/Random.hpp"
#include "sim/TileMap.hpp"
#include "sim/TileType.hpp"

#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/Graphics/Sprite.hpp>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace
{
// Draws the map, its entities, two lines of figures and the particles, and sets up the particle
// effects. A drawing call adds its pieces to the shared m_batch and ends in drawUnlessFraming,
// which flushes at once outside a frame and otherwise leaves the flush to endFrame. Pieces that
// belong to the map are added between onMap(true) and onMap(false), so that text added later is
// not scaled with them. attachTrail and emitEffect draw nothing: they add emitters to the particle
// system, whose particles reach the batch through drawParticles.
const char* const FontName = "sansation.ttf";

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

/// One tile of the batched tile pass: the same two triangles a sprite at that place would draw.
void appendTile(std::vector<sf::Vertex>& vertices, sf::Vector2f position, sf::Vector2f size)
{
    const sf::Vector2f topRight(size.x, 0.f);
    const sf::Vector2f bottomLeft(0.f, size.y);
    // The corner offsets double as texture coordinates, which SFML takes in pixels, so the texture
    // is neither stretched nor shrunk before the map's scale applies. The order must stay that of
    // quad::Corner, or the two triangles would not make up the rectangle.
    const sf::Vertex corners[4] = {{position, sf::Color::White, {}},
                                   {position + bottomLeft, sf::Color::White, bottomLeft},
                                   {position + topRight, sf::Color::White, topRight},
                                   {position + size, sf::Color::White, size}};
    quad::appendTriangles(vertices, corners);
}
} // namespace

Renderer::Renderer(sf::RenderTarget& target, ResourceCache& cache)
    : m_target(target), m_cache(cache), m_batch(target), m_colours(&meaningColours(PaletteChoice::Designed))
{
    initParticles();
}

void Renderer::setPalette(PaletteChoice choice)
{
    // Particle tints come from effectColor and the jump cost's colour from palette::JumpCostText,
    // so neither follows this choice.
    m_colours = &meaningColours(choice);
}

sf::Vector2u Renderer::targetSize() const
{
    // The picture's size is the view's: in a window of another size the view scales it to fit.
    const sf::Vector2f size = m_target.getView().getSize();
    return sf::Vector2u(static_cast<unsigned>(size.x), static_cast<unsigned>(size.y));
}

void Renderer::beginFrame()
{
    // From here on drawUnlessFraming leaves the batch alone, so the pieces wait until endFrame is
    // called.
    m_framing = true;
}

void Renderer::endFrame()
{
    m_framing = false;
    m_batch.flush();
}

void Renderer::drawUnlessFraming()
{
    if (!m_framing)
        m_batch.flush();
}

sf::Text Renderer::makeText(const sf::String& string, unsigned size, sf::Color color, sf::Vector2f position,
                            bool bold) const
{
    // sf::Text keeps a pointer to its font, not a copy, so the cache's font has to outlive the
    // text returned.
    sf::Text text(string, m_cache.getFont(FontName), size);
    if (bold)
        text.setStyle(sf::Text::Bold);
    text.setFillColor(color);
    text.setPosition(position);
    return text;
}

void Renderer::setMapScale(float scale)
{
    // Transform::scale multiplies onto what is already there. Without the reset, setting 0.5 twice
    // would give 0.25.
    m_mapTransform = sf::Transform::Identity;
    m_mapTransform.scale(scale, scale);
}

void Renderer::onMap(bool map)
{
    m_batch.setTransform(map ? m_mapTransform : sf::Transform::Identity);
}

sf::Text Renderer::makeCentredText(const std::string& utf8, unsigned size, sf::Color color, sf::Vector2f middle,
                                   bool bold, float room)
{
    // The string starts empty because one of the two branches below sets it. An infinite room, the
    // default, means no fitting at all.
    sf::Text text = makeText("", size, color, {}, bold);
    if (room < std::numeric_limits<float>::infinity())
        m_fits.fitOnce(text, utf8, room);
    else
        text.setString(sf::String::fromUtf8(utf8.begin(), utf8.end()));
    const sf::FloatRect bounds = text.getLocalBounds();
    // A text's local bounds need not start at zero, so left and top count towards the middle: with
    // left 1 and width 41 the origin is floor(21.5) = 21. Whole-pixel origin and position keep the
    // glyphs from being blurred between pixels.
    text.setOrigin(std::floor(bounds.left + bounds.width * 0.5f), std::floor(bounds.top + bounds.height * 0.5f));
    text.setPosition(std::floor(middle.x), std::floor(middle.y));
    return text;
}

sf::RectangleShape Renderer::makeRectangle(sf::Vector2f position, sf::Vector2f size, sf::Color fill)
{
    sf::RectangleShape shape(size);
    shape.setPosition(position);
    shape.setFillColor(fill);
    return shape;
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
        std::vector<sf::Vertex> vertices;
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
            // Tiles are stored row by row: with a side of 20, row 2 and column 3 is index 43,
            // placed at x = 3 and y = 2 grid steps.
            const bool wall = tileMap.tiles[r * n + c] == Wall;
            // A reference to the pointer itself, so the lookup below is remembered in floor or
            // block and the cache is asked at most once for each in a call.
            const sf::Texture*& texture = wall ? block : floor;
            if (!texture)
                texture = &m_cache.getTexture(wall ? "block.png" : "floor.png");

            // True just for the first tile, whose texture fixes the tile size and the way of
            // batching for the whole map.
            if (batches.empty())
            {
                tileSize = sf::Vector2f(texture->getSize());
                overlapping = tileSize.x > TileSize || tileSize.y > TileSize;
            }

            auto batch = batches.end();
            // Floor, block, floor gives two batches when tiles do not overlap, since the third
            // tile joins the first batch. With overlap only the last batch may grow, so the same
            // tiles give three and keep their drawing order.
            if (!overlapping)
                batch =
                    std::find_if(batches.begin(), batches.end(), [&](const Batch& b) { return b.texture == texture; });
            else if (!batches.empty() && batches.back().texture == texture)
                batch = std::prev(batches.end());
            if (batch == batches.end())
                batch = batches.insert(batches.end(), Batch{texture, {}});

            appendTile(batch->vertices, sf::Vector2f(c * TileSize, r * TileSize), tileSize);
        }
    }

    onMap(true);
    for (const Batch& batch : batches)
        m_batch.add(batch.vertices.data(), batch.vertices.size(), batch.texture);
    onMap(false);
    drawUnlessFraming();
}

void Renderer::drawEntity(const Entity& entity, const char* textureName)
{
    sf::Texture& texture = m_cache.getTexture(textureName);
    // Smoothing is set on the cached texture itself, so it also holds for whatever else draws with
    // that texture.
    texture.setSmooth(true);

    sf::Sprite sprite(texture);
    sprite.setPosition(entity.position);
    sprite.setRotation(entity.rotation);
    // Local bounds ignore position and rotation, so they give the plain texture size. With the
    // origin at its middle (12 for a width of 25), entity.position is the sprite's centre and the
    // point it turns about.
    const sf::FloatRect bounds = sprite.getLocalBounds();
    sprite.setOrigin(std::floor(bounds.width * 0.5f), std::floor(bounds.height * 0.5f));
    onMap(true);
    m_batch.add(sprite);
    onMap(false);
    drawUnlessFraming();
}

void Renderer::drawGold(unsigned gold, sf::Vector2f position)
{
    m_batch.add(makeText("Gold: " + std::to_string(gold), 14, sf::Color::White, position));
    drawUnlessFraming();
    lastGold = gold;
}

void Renderer::drawJumpCost(unsigned cost, sf::Vector2f position)
{
    m_batch.add(makeText("Jump cost: " + std::to_string(cost), 14, palette::JumpCostText, position));
    drawUnlessFraming();
}

void Renderer::drawParticles()
{
    onMap(true);
    // addTo first pays the moves, ageing and fading the particles are still owed, so the cost of
    // earlier updates can fall on this call.
    particles.addTo(m_batch);
    onMap(false);
    drawUnlessFraming();
}

void Renderer::attachTrail(Entity& entity)
{
    // The emitter keeps the entity's address and reads where it is for every particle.
    const Entity* followed = &entity;
    // No velocity is set, so the default of zero applies and trail particles stay where they were
    // released while the entity moves on.
    ParticleEmitter trail;
    trail.emissionRate = TrailRate;
    trail.particleLifetime = sf::seconds(1.f);
    trail.particleColor = effectColor(Trail);
    trail.particlePosition = [followed] { return followed->position; };
    trail.particleRotation = [followed] { return followed->rotation; };
    // The entity must stay at its address while the emitter is attached. The connection stored
    // here is the means of detaching it, and it has to be used before the entity moves in memory
    // or is destroyed.
    entity.trail = particles.addEmitter(trail);
}

void Renderer::emitEffect(EffectType type, float x, float y)
{
    const float speed = type == Impact ? 10.f : type == Explosion ? 50.f : 40.f;

    ParticleEmitter burst;
    burst.emissionRate = burstRate(type);
    burst.particleColor = effectColor(type);
    burst.particleLifetime = sf::seconds(1.f);
    // The point is captured by value, so the burst depends on nothing of the caller's after this
    // call returns.
    burst.particlePosition = [point = sf::Vector2f(x, y)] { return point; };
    burst.particleVelocity = [speed]
    {
        // A uniformly random direction at the effect's speed.
        const float angle = randomUniform(-180.f, 180.f) * RadiansPerDegree;
        // Worked out anew for each particle, so a burst spreads in all directions: at speed 50 an
        // angle of 90 degrees gives about (0, 50), which is down on the screen.
        return sf::Vector2f(speed * std::cos(angle), speed * std::sin(angle));
    };
    // The system removes the emitter after the update that uses up the duration, so it runs for
    // whole updates: 0.25 s at steps of 0.1 s would take three. No connection is returned, so a
    // burst cannot be stopped singly.
    particles.addEmitter(burst, BurstDuration);
}

void Renderer::initParticles()
{
    particles.setTexture(m_cache.getTexture("particle.png"));
    // Affectors add up and even ParticleSystem::clear keeps them, so a second call would fade each
    // particle twice per update. The constructor's call serves for the life of the system.
    particles.addAffector(FadeAffector(0.f, 0.8f));
}
