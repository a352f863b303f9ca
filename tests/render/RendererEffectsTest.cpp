// SPDX-License-Identifier: GPL-3.0-or-later

#include "RenderFixture.hpp"

#include "sim/Projectile.hpp"
#include "sim/Random.hpp"
#include "sim/TimeStep.hpp"

#include <cmath>
#include <list>

namespace
{
// Advances only the particle system, one fixed step at a time and without drawing. Tests count in
// steps, since releases and ageing happen per update.
void step(Renderer& renderer, int updates)
{
    for (int i = 0; i < updates; ++i)
        renderer.particles.update(TimeStep);
}
} // namespace

using RendererEffects = RenderFixture;

// A burst is an emitter that lives for a few updates and then disappears, leaving its particles
// behind. The last case uses a value outside the listed effect types, which must still give a
// white burst of 34.
TEST_F(RendererEffects, BurstsReleaseTheirTypesCountColourAndSpeed)
{
    struct Case
    {
        EffectType type;
        std::size_t count;
        sf::Color color;
        float speed;
    };
    const Case cases[] = {
        {Impact, 11, sf::Color(80, 80, 80), 10.f},
        {Death, 34, sf::Color(255, 50, 50), 40.f},
        {Infection, 34, sf::Color(180, 160, 80), 40.f},
        {Explosion, 69, sf::Color(200, 120, 50), 50.f},
        {static_cast<EffectType>(9), 34, sf::Color::White, 40.f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(static_cast<int>(c.type));
        // A fresh renderer for each type starts with no particles, so the counts are exact. It
        // hides the fixture's own renderer inside the loop.
        Renderer renderer(target, cache);
        const sf::Vector2f point(300.f, 200.f);
        renderer.emitEffect(c.type, point.x, point.y);
        EXPECT_EQ(renderer.particles.emitterCount(), 1u);
        step(renderer, 7);
        // After seven steps the emitter is gone, so the particle count is final, while none of the
        // particles has yet expired.
        EXPECT_EQ(renderer.particles.emitterCount(), 0u);
        ASSERT_EQ(renderer.particles.particleCount(), c.count);

        for (const Particle& particle : renderer.particles.particles())
        {
            EXPECT_EQ(particle.color, c.color);
            EXPECT_EQ(particle.totalLifetime, sf::seconds(1.f));
            EXPECT_EQ(particle.rotation, 0.f);
            // Directions are random, so only the length of the velocity can be checked.
            EXPECT_NEAR(std::hypot(particle.velocity.x, particle.velocity.y), c.speed, 1e-3f);
            // Straight from the point at that speed for the time it has lived.
            const sf::Vector2f travelled = particle.position - point;
            // Particles of one burst may be released in different updates, so each is measured by
            // its own age: at speed 40, one that has lived 0.1 s is 4 away from the point.
            EXPECT_NEAR(std::hypot(travelled.x, travelled.y), c.speed * particle.elapsedLifetime.asSeconds(), 1e-3f);
        }
    }
}

TEST_F(RendererEffects, BurstDirectionsComeFromTheGamesRandomSource)
{
    // The expected angles are drawn first, in the order the burst should use them. There are 11
    // because that is what an Impact releases.
    seedRandom(12345);
    std::vector<float> angles;
    for (int i = 0; i < 11; ++i)
        angles.push_back(randomUniform(-180.f, 180.f));

    // Seeding again rewinds the sequence. The match holds only if the burst draws one number per
    // particle from the same range and nothing else draws in between.
    seedRandom(12345);
    renderer->emitEffect(Impact, 0.f, 0.f);
    step(*renderer, 7);
    const std::vector<Particle>& particles = renderer->particles.particles();
    // Both sequences are indexed together below, so a different length has to end the test here.
    ASSERT_EQ(particles.size(), angles.size());
    float spreadX = 0.f;
    for (std::size_t i = 0; i < angles.size(); ++i)
    {
        // The angles are in degrees: 0 points along +x and 90 along +y, which is down on the
        // screen.
        const float radians = angles[i] * 3.14159265f / 180.f;
        EXPECT_NEAR(particles[i].velocity.x, 10.f * std::cos(radians), 1e-4f) << i;
        EXPECT_NEAR(particles[i].velocity.y, 10.f * std::sin(radians), 1e-4f) << i;
        spreadX = std::max(spreadX, std::abs(particles[i].velocity.x - particles[0].velocity.x));
    }
    EXPECT_GT(spreadX, 1.f) << "the particles fly apart";
}

TEST_F(RendererEffects, TrailFollowsItsProjectileAndLeavesStillParticles)
{
    // A list keeps its elements at a fixed address, which matters because the trail goes on
    // following this projectile after attachTrail returns.
    std::list<Projectile> projectiles(1);
    Projectile& projectile = projectiles.front();
    projectile.position = {100.f, 100.f};
    projectile.rotation = 30.f;
    renderer->attachTrail(projectile);
    ASSERT_TRUE(projectile.trail.isConnected());

    step(*renderer, 1);
    EXPECT_EQ(renderer->particles.particleCount(), 0u) << "none in the first update";

    // Each particle is released where the projectile is at that moment, at its heading.
    for (int i = 0; i < 12; ++i)
    {
        projectile.position += sf::Vector2f(5.f, 2.f);
        projectile.rotation += 10.f;
        // New particles are added at the end, so those from this index on were released in this
        // step. That relies on no older particle expiring during the loop.
        const std::size_t before = renderer->particles.particleCount();
        step(*renderer, 1);
        const std::vector<Particle>& particles = renderer->particles.particles();
        for (std::size_t k = before; k < particles.size(); ++k)
        {
            // Exact equality is intended: the position must be that of the projectile after this
            // step's move, not the one before.
            EXPECT_EQ(particles[k].position, projectile.position);
            EXPECT_EQ(particles[k].rotation, projectile.rotation);
            EXPECT_EQ(particles[k].color, sf::Color(0, 130, 190));
        }
    }
    // Without this, the checks in the loop could pass simply because nothing had been released.
    ASSERT_GT(renderer->particles.particleCount(), 5u);

    // Trail particles stay where they were released.
    const std::vector<Particle> before = renderer->particles.particles();
    // `before` is a copy because the update changes the live particles. More are released
    // meanwhile, but they come after the old ones, whose indices stay the same.
    step(*renderer, 5);
    for (std::size_t k = 0; k < before.size(); ++k)
        EXPECT_EQ(renderer->particles.particles()[k].position, before[k].position);
}

TEST_F(RendererEffects, TrailKeepsAboutFiftyParticles)
{
    std::list<Projectile> projectiles(1);
    renderer->attachTrail(projectiles.front());
    step(*renderer, 60);
    const std::size_t firstSecond = renderer->particles.particleCount();
    EXPECT_TRUE(firstSecond == 49 || firstSecond == 50) << firstSecond;
    step(*renderer, 90);
    const std::size_t later = renderer->particles.particleCount();
    // After 150 steps the count is the same as after 60, so particles expire as fast as new ones
    // are released.
    EXPECT_TRUE(later == 49 || later == 50) << later;
}

TEST_F(RendererEffects, DeadProjectilesTrailStopsAtOnceThroughAnyCopy)
{
    std::list<Projectile> projectiles(1);
    renderer->attachTrail(projectiles.front());
    step(*renderer, 20);
    const std::list<Projectile> snapshot = projectiles; // a recorded copy shares the handle

    // The world disconnects the dead projectile's trail, then drops it.
    projectiles.front().trail.disconnect();
    // The disconnect above has to come first: the emitter reads the projectile, which is destroyed
    // here, and dropping a handle does not stop its trail.
    projectiles.clear();
    EXPECT_EQ(renderer->particles.emitterCount(), 0u);
    EXPECT_FALSE(snapshot.front().trail.isConnected());

    const std::size_t alive = renderer->particles.particleCount();
    step(*renderer, 1);
    // The count neither grows, since no emitter is left, nor shrinks, since the particles already
    // released live out their time.
    EXPECT_EQ(renderer->particles.particleCount(), alive);

    // Disconnecting the copy later does nothing to a newer trail.
    std::list<Projectile> next(1);
    renderer->attachTrail(next.front());
    Projectile copy = snapshot.front();
    // The copied handle still refers to the first trail, which has ended, so this must leave the
    // emitter of `next` running.
    copy.trail.disconnect();
    EXPECT_EQ(renderer->particles.emitterCount(), 1u);
    EXPECT_TRUE(next.front().trail.isConnected());
    next.front().trail.disconnect();

    // Sixty steps are enough for the remaining particles to expire.
    step(*renderer, 60);
    EXPECT_EQ(renderer->particles.particleCount(), 0u);
}

TEST_F(RendererEffects, NewTrailReleasesTheOldHandleWithoutDisconnectingIt)
{
    std::list<Projectile> projectiles(1);
    renderer->attachTrail(projectiles.front());
    // Keeps a handle to the first trail, since the next attachTrail overwrites the one in the
    // projectile.
    Connection old = projectiles.front().trail;
    renderer->attachTrail(projectiles.front());
    // Both trails now run for the same projectile. Whoever replaces a trail must disconnect the
    // old one if it is to stop.
    EXPECT_EQ(renderer->particles.emitterCount(), 2u);
    EXPECT_TRUE(old.isConnected());
    // Ends only the first trail, taking the emitters from two to one.
    old.disconnect();
    EXPECT_TRUE(projectiles.front().trail.isConnected());
    EXPECT_EQ(renderer->particles.emitterCount(), 1u);
}
