// SPDX-License-Identifier: GPL-3.0-or-later

#include "RenderFixture.hpp"

#include "sim/TileMap.hpp"
#include "sim/TimeStep.hpp"

#include <SFML/Graphics/Sprite.hpp>

// The tile pass and the particles are drawn in batches; these tests hold them to the pixels
// that drawing every tile and every particle as a sprite of its own gives.

namespace
{
/// A texture of varied, partly transparent pixels, so that a wrong texture coordinate,
/// size or drawing order shows.
sf::Image patterned(sf::Vector2u size, sf::Uint8 blue)
{
    sf::Image image;
    image.create(size.x, size.y);
    for (unsigned y = 0; y < size.y; ++y)
        for (unsigned x = 0; x < size.x; ++x)
            image.setPixel(x, y, sf::Color(x * 23 % 256, y * 37 % 256, blue, (x + y) % 3 == 0 ? 120 : 255));
    return image;
}

} // namespace

class Batching : public RenderFixture
{
protected:
    void SetUp() override
    {
        RenderFixture::SetUp();
        ASSERT_TRUE(reference.create(Width, Height));
        reference.clear(sf::Color::Black);
    }

    void writePattern(const std::string& name, sf::Vector2u size, sf::Uint8 blue)
    {
        ASSERT_TRUE(patterned(size, blue).saveToFile("assets/textures/" + name));
    }

    sf::Image captureReference()
    {
        reference.display();
        return reference.getTexture().copyToImage();
    }

    sf::RenderTexture reference; ///< Drawn one sprite at a time
};

TEST_F(Batching, TilePassMatchesOneSpriteReusedForEveryTile)
{
    struct Case
    {
        sf::Vector2u floorSize;
        sf::Vector2u blockSize;
        unsigned firstCode; // code of tile (0, 0), whose texture sets the size of every tile
    };
    const Case cases[] = {
        {{30, 30}, {30, 30}, 1}, // the usual case
        {{30, 30}, {24, 24}, 1}, // smaller first texture: gaps between tiles
        {{30, 30}, {24, 24}, 0}, // larger first texture than the block: its edge is stretched
        {{40, 36}, {30, 30}, 0}, // tiles larger than the grid overlap in drawing order
        {{30, 30}, {45, 45}, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.floorSize.x << " " << c.blockSize.x << " first " << c.firstCode);
        ResourceCache freshCache;
        writePattern("floor.png", c.floorSize, 40);
        writePattern("block.png", c.blockSize, 220);
        Renderer batched(target, freshCache);
        target.clear();
        reference.clear();

        TileMap map;
        map.reset(7);
        map.at(0, 0) = c.firstCode;
        map.at(3, 3) = 1;
        map.at(4, 3) = 1;
        map.at(2, 5) = 6;
        batched.drawTileMap(map);

        sf::Sprite sprite;
        for (unsigned r = 0; r < map.side; ++r)
            for (unsigned col = 0; col < map.side; ++col)
            {
                sprite.setPosition(col * 30.f, r * 30.f);
                sprite.setTexture(freshCache.getTexture(map.at(col, r) == 1 ? "block.png" : "floor.png"), false);
                reference.draw(sprite);
            }

        const sf::Image expected = captureReference();
        EXPECT_EQ(differingPixels(capture(), expected), 0u);
        EXPECT_NE(expected.getPixel(200, 200), sf::Color::Black) << "the map was drawn";
    }
}

TEST_F(Batching, ParticlesMatchOneCentredRotatedScaledTintedSpriteEach)
{
    writePattern("odd.png", {9, 6}, 128);
    const sf::Texture& texture = cache.getTexture("odd.png");
    ParticleSystem system;
    system.setTexture(texture);

    struct Shape
    {
        sf::Vector2f position;
        float rotation;
        sf::Vector2f scale;
        sf::Color color;
    };
    const Shape shapes[] = {
        {{100.f, 100.f}, 0.f, {1.f, 1.f}, sf::Color::White},
        {{120.3f, 101.7f}, 33.3f, {2.f, 0.5f}, sf::Color(255, 120, 0)},
        {{300.5f, 200.25f}, -120.f, {-1.f, 1.5f}, sf::Color(0, 130, 190, 90)},
        {{305.f, 204.f}, 725.f, {3.f, 3.f}, sf::Color(200, 200, 255, 200)},
    };
    for (const Shape& shape : shapes)
    {
        ParticleEmitter emitter;
        emitter.emissionRate = 61.f;
        emitter.particlePosition = [shape] { return shape.position; };
        emitter.particleRotation = [shape] { return shape.rotation; };
        emitter.particleScale = shape.scale;
        emitter.particleColor = shape.color;
        system.addEmitter(emitter, sf::Time::Zero);
    }
    system.update(TimeStep);
    ASSERT_EQ(system.particleCount(), 4u);

    target.draw(system);
    for (const Particle& particle : system.particles())
    {
        sf::Sprite sprite(texture);
        sprite.setOrigin(4.5f, 3.f);
        sprite.setPosition(particle.position);
        sprite.setRotation(particle.rotation);
        sprite.setScale(particle.scale);
        sprite.setColor(particle.color);
        reference.draw(sprite);
    }
    const sf::Image expected = captureReference();
    EXPECT_EQ(differingPixels(capture(), expected), 0u);
    EXPECT_NE(expected.getPixel(100, 100), sf::Color::Black);
}
