// SPDX-License-Identifier: GPL-3.0-or-later

#include "render/DrawBatch.hpp"
#include "render/FadeAffector.hpp"
#include "render/ParticleSystem.hpp"
#include "sim/TimeStep.hpp"

#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/RectangleShape.hpp>
#include <SFML/Graphics/RenderTexture.hpp>
#include <SFML/Graphics/Sprite.hpp>
#include <SFML/Graphics/Texture.hpp>
#include <gtest/gtest.h>

#include <random>

// The particles are drawn all at once, as one run of the frame's batch; the picture must be the
// one that drawing each particle as a sprite of the particle texture (centred on it, turned,
// scaled and tinted) gives, pixel for pixel, also on a map drawn smaller.

namespace
{
constexpr unsigned Side = 320;

/// A particle texture whose every texel differs, so that a texel taken from the wrong place shows.
sf::Texture patternTexture()
{
    sf::Image image;
    image.create(8, 8);
    for (unsigned y = 0; y < 8; ++y)
        for (unsigned x = 0; x < 8; ++x)
            image.setPixel(x, y,
                           sf::Color(sf::Uint8(30 * x + 10), sf::Uint8(30 * y + 10), sf::Uint8(200 - 20 * x),
                                     sf::Uint8(255 - 10 * y)));
    sf::Texture texture;
    texture.loadFromImage(image);
    return texture;
}

/// Particles of several emitters, scattered over the target (and past its edges), turned every
/// way, of several scales and colours, moved and faded through some updates; each emitter
/// releases rate particles a second for a tenth of a second.
void scatter(ParticleSystem& system, std::uint32_t seed, float rate = 3000.f)
{
    std::mt19937 random(seed);
    std::uniform_real_distribution<float> where(-10.f, Side + 10.f);
    std::uniform_real_distribution<float> turn(-720.f, 720.f);
    std::uniform_real_distribution<float> pace(-40.f, 40.f);
    const sf::Vector2f scales[] = {{1.f, 1.f}, {2.5f, 2.5f}, {0.5f, 1.5f}, {3.f, 0.75f}};
    const sf::Color colours[] = {sf::Color::White, sf::Color(220, 40, 40), sf::Color(255, 220, 120, 180),
                                 sf::Color(40, 200, 90)};
    system.addAffector(FadeAffector(0.1f, 0.6f));
    for (int i = 0; i < 4; ++i)
    {
        ParticleEmitter emitter;
        emitter.emissionRate = rate;
        emitter.particleLifetime = sf::seconds(1.f);
        emitter.particlePosition = [&random, where]() mutable { return sf::Vector2f(where(random), where(random)); };
        emitter.particleVelocity = [&random, pace]() mutable { return sf::Vector2f(pace(random), pace(random)); };
        emitter.particleRotation = [&random, turn]() mutable { return turn(random); };
        emitter.particleScale = scales[i];
        emitter.particleColor = colours[i];
        system.addEmitter(emitter, sf::seconds(0.1f));
    }
    for (int step = 0; step < 20; ++step)
        system.update(TimeStep);
}

/// Makes the target a canvas of Side × Side pixels in the background colour; false when it
/// cannot be made.
bool blankCanvas(sf::RenderTexture& target)
{
    if (!target.create(Side, Side))
        return false;
    target.clear(sf::Color(10, 20, 30));
    return true;
}

/// The pixels of the target after drawing.
sf::Image picture(sf::RenderTexture& target)
{
    target.display();
    return target.getTexture().copyToImage();
}

/// The first pixel where the two pictures differ, or none.
::testing::AssertionResult samePixels(const sf::Image& a, const sf::Image& b)
{
    unsigned differing = 0;
    sf::Vector2u first;
    for (unsigned y = 0; y < Side; ++y)
    {
        for (unsigned x = 0; x < Side; ++x)
        {
            if (a.getPixel(x, y) != b.getPixel(x, y) && differing++ == 0)
                first = {x, y};
        }
    }
    if (differing == 0)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << differing << " pixels differ, the first at (" << first.x << ", " << first.y
                                         << ")";
}

/// Each particle as a sprite of the texture centred on it, turned, scaled and tinted.
sf::Sprite spriteOf(const Particle& particle, const sf::Texture& texture)
{
    sf::Sprite sprite(texture);
    sprite.setOrigin(sf::Vector2f(texture.getSize()) / 2.f);
    sprite.setPosition(particle.position);
    sprite.setRotation(particle.rotation);
    sprite.setScale(particle.scale);
    sprite.setColor(particle.color);
    return sprite;
}
} // namespace

TEST(ParticleDrawing, ShowsThePixelsOfEachParticleDrawnAsASprite)
{
    const sf::Texture texture = patternTexture();
    // The map drawn at its size, and a large one drawn smaller and moved, as the Renderer does.
    sf::Transform smaller;
    smaller.translate(17.f, 9.f).scale(0.37f, 0.37f);
    const sf::Transform* placements[] = {nullptr, &smaller};
    for (std::uint32_t seed = 1; seed <= 6; ++seed)
    {
        for (const sf::Transform* placement : placements)
        {
            SCOPED_TRACE(::testing::Message() << "seed " << seed << (placement ? ", drawn smaller" : ""));
            ParticleSystem system;
            system.setTexture(texture);
            scatter(system, seed);
            ASSERT_GT(system.particleCount(), 500u);

            sf::RenderTexture batched;
            ASSERT_TRUE(blankCanvas(batched));
            DrawBatch batch(batched);
            if (placement)
                batch.setTransform(*placement);
            system.addTo(batch);
            batch.flush();

            // One sprite after another, moved as the batch moves every piece.
            sf::RenderTexture alone;
            ASSERT_TRUE(blankCanvas(alone));
            DrawBatch one(alone);
            if (placement)
                one.setTransform(*placement);
            for (const Particle& particle : system.particles())
            {
                const sf::Sprite sprite = spriteOf(particle, texture);
                if (!placement)
                    alone.draw(sprite);
                else
                {
                    one.add(sprite);
                    one.flush();
                }
            }
            EXPECT_TRUE(samePixels(picture(batched), picture(alone)));
        }
    }
}

TEST(ParticleDrawing, ParticlesTooManyForOneCallShowThePixelsOfEachDrawnAsASprite)
{
    // Two full calls' worth and part of a third: every call must take its own quads' corners.
    const sf::Texture texture = patternTexture();
    ParticleSystem system;
    system.setTexture(texture);
    scatter(system, 8, 2.5f * DrawBatch::QuadsPerCall * 10.f / 4.f);
    ASSERT_GT(system.particleCount(), 2 * DrawBatch::QuadsPerCall);
    ASSERT_NE(system.particleCount() % DrawBatch::QuadsPerCall, 0u);

    sf::RenderTexture batched;
    ASSERT_TRUE(blankCanvas(batched));
    DrawBatch batch(batched);
    system.addTo(batch);
    batch.flush();

    sf::RenderTexture alone;
    ASSERT_TRUE(blankCanvas(alone));
    for (const Particle& particle : system.particles())
        alone.draw(spriteOf(particle, texture));
    EXPECT_TRUE(samePixels(picture(batched), picture(alone)));
}

TEST(ParticleDrawing, LeavesTheTargetAsItWasForThePiecesDrawnAfterThem)
{
    // First on a target whose view is zoomed, moved and shown in part of it, then a plain piece
    // and one of another texture: the particles, and every piece after them, must land where and
    // as they land when each piece is drawn on its own.
    const sf::Texture texture = patternTexture();
    sf::Image otherImage;
    otherImage.create(30, 20, sf::Color(200, 180, 20, 160));
    sf::Texture other;
    ASSERT_TRUE(other.loadFromImage(otherImage));
    sf::View view(sf::FloatRect(-20.f, 10.f, 250.f, 200.f));
    view.setViewport(sf::FloatRect(0.1f, 0.05f, 0.8f, 0.9f));

    ParticleSystem system;
    system.setTexture(texture);
    scatter(system, 7);
    ASSERT_GT(system.particleCount(), 500u);

    sf::RectangleShape plain({120.f, 40.f});
    plain.setPosition(30.f, 60.f);
    plain.setFillColor(sf::Color(20, 90, 230, 140));
    sf::Sprite after(other);
    after.setPosition(100.f, 90.f);
    after.setRotation(20.f);

    sf::RenderTexture batched;
    ASSERT_TRUE(batched.create(Side, Side));
    batched.setView(view);
    batched.clear(sf::Color(10, 20, 30));
    DrawBatch batch(batched);
    system.addTo(batch);
    batch.add(plain);
    batch.add(after);
    ASSERT_EQ(batch.runCount(), 3u);
    batch.flush();

    sf::RenderTexture alone;
    ASSERT_TRUE(alone.create(Side, Side));
    alone.setView(view);
    alone.clear(sf::Color(10, 20, 30));
    for (const Particle& particle : system.particles())
        alone.draw(spriteOf(particle, texture));
    alone.draw(plain);
    alone.draw(after);

    EXPECT_TRUE(samePixels(picture(batched), picture(alone)));
}
