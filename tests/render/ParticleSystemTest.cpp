// SPDX-License-Identifier: GPL-3.0-or-later

#include "render/ParticleSystem.hpp"
#include "render/FadeAffector.hpp"
#include "sim/TimeStep.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace
{
// Drives a particle system by hand in fixed steps and checks how many particles are released, how
// long they live and how they fade. The tests take an emitter from one helper, which gives its
// particles one second of life and a constant position and velocity, add it to a system, then call
// update and read the counts or the particles back. Expected counts rest on two facts: an emitter
// carries the unreleased fraction of a particle over to its next update, and a particle ages in
// the update that releases it. The fade tests mostly call the affector directly on a particle
// built by hand.
ParticleEmitter emitterAt(float rate, sf::Vector2f position = {}, sf::Vector2f velocity = {})
{
    ParticleEmitter emitter;
    emitter.emissionRate = rate;
    emitter.particleLifetime = sf::seconds(1.f);
    emitter.particlePosition = [position] { return position; };
    emitter.particleVelocity = [velocity] { return velocity; };
    return emitter;
}

/// Particles released by each of n updates of the system, in order.
std::vector<std::size_t> releasedPerUpdate(ParticleSystem& system, int updates)
{
    std::vector<std::size_t> released;
    for (int i = 0; i < updates; ++i)
    {
        // The difference of two counts equals the releases only while no particle dies, so the run
        // must end before the oldest is a second old. Sixty updates still fit; with more, a death
        // would hide a release or wrap the unsigned result.
        const std::size_t before = system.particleCount();
        system.update(TimeStep);
        released.push_back(system.particleCount() - before);
    }
    return released;
}
} // namespace

// Being whole microseconds, sixty steps make 999 960 us, 40 us short of a second. That is why a
// particle of one second survives its sixtieth step and goes in the sixty-first.
TEST(ParticleSystem, StepIsExactly16666Microseconds)
{
    // Every count below depends on it.
    EXPECT_EQ(TimeStep.asMicroseconds(), 16666);
}

TEST(ParticleSystem, ShortEmitterRunsSevenStepsAndReleasesWholeParticles)
{
    struct Case
    {
        float rate;
        std::size_t released;
    };
    // Seven steps last 0.116662 s, and the last one counts in full although 4 us of the emitter's
    // time remain. That owes 11.67, 34.9986 and 69.997 particles, and the fraction is dropped with
    // the emitter.
    for (const Case& c : {Case{100.f, 11}, Case{300.f, 34}, Case{600.f, 69}})
    {
        SCOPED_TRACE(c.rate);
        ParticleSystem system;
        system.addEmitter(emitterAt(c.rate), sf::seconds(0.1f));
        for (int i = 0; i < 6; ++i)
            system.update(TimeStep);
        EXPECT_EQ(system.emitterCount(), 1u) << "0.1 s is not over after six steps (4 us remain)";
        system.update(TimeStep);
        EXPECT_EQ(system.emitterCount(), 0u);
        EXPECT_EQ(system.particleCount(), c.released);

        // Nothing more is released once the emitter is gone.
        system.update(TimeStep);
        EXPECT_EQ(system.particleCount(), c.released);
    }
}

TEST(ParticleSystem, TimedEmitterIsRemovedAfterTheUpdateInWhichItsTimeRunsOut)
{
    struct Case
    {
        sf::Time time;
        int updatesRun;
    };
    // Time is checked after releasing, so an emitter with no time at all still runs one update,
    // and a single microsecond beyond two steps costs a whole third one.
    const Case cases[] = {{TimeStep * 2ll, 2}, {TimeStep * 2ll + sf::microseconds(1), 3}, {sf::Time::Zero, 1}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.time.asMicroseconds());
        ParticleSystem system;
        system.addEmitter(emitterAt(60.f), c.time);
        int updates = 0;
        // The bound of 100 turns an emitter that is never removed into a failed expectation
        // instead of an endless loop.
        while (system.emitterCount() > 0 && updates < 100)
        {
            system.update(TimeStep);
            ++updates;
        }
        EXPECT_EQ(updates, c.updatesRun);
    }
}

TEST(ParticleSystem, TrailRateReleasesNoneFirstThenOneInFiveOfSixSteps)
{
    ParticleSystem system;
    const Connection connection = system.addEmitter(emitterAt(50.f));
    const std::vector<std::size_t> released = releasedPerUpdate(system, 60);

    EXPECT_EQ(released[0], 0u);
    std::size_t total = 0;
    for (std::size_t i = 0; i < released.size(); ++i)
    {
        EXPECT_LE(released[i], 1u) << "update " << i;
        total += released[i];
    }
    // Each step owes 0.8333 particles. The first six updates start with nothing carried over and
    // release four (4.9998 owed), so the blocks are counted from the seventh update on; the next
    // six bring the total from 4 to 9.
    for (std::size_t block = 6; block + 6 <= released.size(); block += 6)
    {
        std::size_t inBlock = 0;
        for (std::size_t i = block; i < block + 6; ++i)
            inBlock += released[i];
        EXPECT_EQ(inBlock, 5u) << "updates " << block << " to " << block + 5;
    }
    // Sixty steps owe 49.998 particles, so close to 50 that rounding in the carried fraction may
    // decide either way.
    EXPECT_TRUE(total == 49 || total == 50) << total;
}

TEST(ParticleSystem, TrailKeepsFortyNineOrFiftyParticlesAlive)
{
    ParticleSystem system;
    const Connection connection = system.addEmitter(emitterAt(50.f));
    for (int i = 0; i < 60; ++i)
        system.update(TimeStep);
    // From here on deaths balance releases: a particle is alive after the update that releases it
    // and the 59 that follow, so the count is what the last sixty updates released.
    for (int i = 0; i < 240; ++i)
    {
        system.update(TimeStep);
        const std::size_t alive = system.particleCount();
        ASSERT_TRUE(alive == 49 || alive == 50) << alive << " after update " << 61 + i;
    }
}

TEST(ParticleSystem, ParticleMovesAndLivesExactlyItsLifetime)
{
    ParticleSystem system;
    // At 61 a second one step owes 1.0166 particles, hence exactly one; 60 a second would owe
    // 0.99996 and release none. The emitter's time of one step keeps a second particle from
    // following.
    system.addEmitter(emitterAt(61.f, {100.f, 50.f}, {30.f, -60.f}), TimeStep);
    system.update(TimeStep);
    ASSERT_EQ(system.particleCount(), 1u);

    // A new particle moves and ages in the update that releases it.
    const Particle& first = system.particles().front();
    EXPECT_EQ(first.elapsedLifetime, TimeStep);
    EXPECT_FLOAT_EQ(first.position.x, 100.f + 30.f * TimeStep.asSeconds());
    EXPECT_FLOAT_EQ(first.position.y, 50.f - 60.f * TimeStep.asSeconds());

    for (int i = 1; i < 60; ++i)
        system.update(TimeStep);
    ASSERT_EQ(system.particleCount(), 1u) << "60 steps are 999 960 us, less than its second";
    // The tolerance leaves room for the rounding gathered over sixty moves; x should be close to
    // 129.9988.
    EXPECT_NEAR(system.particles().front().position.x, 100.f + 30.f * 0.99996f, 1e-3f);
    EXPECT_NEAR(system.particles().front().position.y, 50.f - 60.f * 0.99996f, 1e-3f);

    system.update(TimeStep);
    EXPECT_EQ(system.particleCount(), 0u);
}

TEST(ParticleSystem, ConnectionCopiesShareOneEmitterAndDisconnectItOnce)
{
    ParticleSystem system;
    Connection first = system.addEmitter(emitterAt(50.f));
    Connection copy = first;
    const Connection other = system.addEmitter(emitterAt(50.f));
    ASSERT_EQ(system.emitterCount(), 2u);

    {
        // Dropping a copy leaves the emitter alone.
        Connection dropped = first;
    }
    EXPECT_EQ(system.emitterCount(), 2u);
    EXPECT_TRUE(copy.isConnected());

    // Disconnecting through one copy must show in the other as well, so the connected state
    // belongs to the emitter and not to each copy.
    copy.disconnect();
    EXPECT_EQ(system.emitterCount(), 1u);
    EXPECT_FALSE(first.isConnected());
    EXPECT_FALSE(copy.isConnected());

    // The second disconnection finds its emitter gone and must not remove the other one.
    first.disconnect();
    EXPECT_EQ(system.emitterCount(), 1u);
    EXPECT_TRUE(other.isConnected());
}

TEST(ParticleSystem, DisconnectedEmitterStopsAtOnceWhileItsParticlesLiveOutTheirSecond)
{
    ParticleSystem system;
    Connection trail = system.addEmitter(emitterAt(50.f));
    // Run for half a second, and on until an update has just released a particle.
    std::size_t released = 0;
    // The thirtieth update brings the total owed to 24.999 and may release nothing, so the loop
    // goes on until the newest particle's age is known to be one step. It ends well before the
    // first death, which keeps the difference of counts valid.
    for (int i = 0; i < 30 || released == 0; ++i)
    {
        const std::size_t before = system.particleCount();
        system.update(TimeStep);
        released = system.particleCount() - before;
    }
    const std::size_t alive = system.particleCount();

    trail.disconnect();
    system.update(TimeStep);
    EXPECT_EQ(system.particleCount(), alive) << "no particle released, none old enough to die";

    // The newest particle lives 60 steps from the update that released it.
    for (int i = 1; i < 59; ++i)
        system.update(TimeStep);
    // One update ran right after the disconnection and 58 more here, so the newest particle is now
    // sixty steps old, 40 us short of its end.
    EXPECT_GE(system.particleCount(), 1u);
    system.update(TimeStep);
    EXPECT_EQ(system.particleCount(), 0u);
}

TEST(ParticleSystem, ConnectionOutlivingTheSystemIsHarmless)
{
    Connection trail;
    {
        ParticleSystem system;
        trail = system.addEmitter(emitterAt(50.f));
        EXPECT_TRUE(trail.isConnected());
    }
    // The emitter went with its system at the end of the block, and the connection has to notice
    // this by itself; disconnecting it then must do nothing.
    EXPECT_FALSE(trail.isConnected());
    trail.disconnect();
}

TEST(ParticleSystem, EmitterReadsItsSourcesForEveryParticle)
{
    ParticleSystem system;
    sf::Vector2f where(10.f, 20.f);
    float heading = 45.f;
    ParticleEmitter emitter = emitterAt(120.f);
    // Captured by reference, unlike the helper's sources, so that a change made between two
    // updates reaches the particles released later.
    emitter.particlePosition = [&where] { return where; };
    emitter.particleRotation = [&heading] { return heading; };
    emitter.particleScale = {2.f, 0.5f};
    emitter.particleColor = sf::Color(1, 2, 3, 4);
    system.addEmitter(emitter, sf::seconds(1.f));

    system.update(TimeStep); // 1.99992 owed: one particle
    where = {300.f, 400.f};
    heading = -90.f;
    system.update(TimeStep); // two particles

    // Particles stand in order of release: the first update's one, then two from the 0.99992
    // carried over plus 1.99992 newly owed. Their velocity is zero, so positions can be compared
    // exactly.
    const std::vector<Particle>& particles = system.particles();
    ASSERT_EQ(particles.size(), 3u);
    EXPECT_EQ(particles[0].position, sf::Vector2f(10.f, 20.f));
    EXPECT_EQ(particles[0].rotation, 45.f);
    for (std::size_t i = 1; i < 3; ++i)
    {
        EXPECT_EQ(particles[i].position, sf::Vector2f(300.f, 400.f));
        EXPECT_EQ(particles[i].rotation, -90.f);
    }
    for (const Particle& particle : particles)
    {
        EXPECT_EQ(particle.scale, sf::Vector2f(2.f, 0.5f));
        EXPECT_EQ(particle.color, sf::Color(1, 2, 3, 4));
        EXPECT_EQ(particle.totalLifetime, sf::seconds(1.f));
    }
}

TEST(FadeAffector, OutFadeOverTheLastFourFifthsOfTheLife)
{
    struct Case
    {
        sf::Int64 elapsedMicroseconds;
        // A start value of 77 tells an alpha left alone from one set to opaque, which 255 could
        // not.
        sf::Uint8 startAlpha;
        sf::Uint8 alpha;
    };
    // Lifetime 1 s: alpha = (1 - p) * 256 / 0.8, truncated, once p is past 0.2.
    const Case cases[] = {
        {0, 77, 77},        // untouched at the start ...
        {100000, 77, 77},   // ... and while p <= 0.2
        {199992, 255, 255}, // twelve steps
        {200000, 255, 255}, // 256 in single precision: kept opaque, never wrapped to 0
        {210000, 255, 252}, // 252.8
        {216658, 255, 250}, // thirteen steps: 250.67
        {330000, 255, 214}, // 214.4
        {710000, 255, 92},  // 92.8
        {990000, 255, 3},   // 3.2
        {999960, 255, 0},   // sixty steps: 0.0128
    };
    const FadeAffector fade(0.f, 0.8f);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.elapsedMicroseconds);
        Particle particle;
        particle.color = sf::Color(10, 20, 30, c.startAlpha);
        particle.totalLifetime = sf::seconds(1.f);
        particle.elapsedLifetime = sf::microseconds(c.elapsedMicroseconds);
        fade(particle, TimeStep);
        // Compared as int so that a failure prints numbers rather than characters.
        EXPECT_EQ(int(particle.color.a), int(c.alpha));
        EXPECT_EQ(particle.color.r, 10);
        EXPECT_EQ(particle.color.g, 20);
        EXPECT_EQ(particle.color.b, 30);
    }
}

TEST(FadeAffector, InFadeRisesOverTheFirstShareOfTheLife)
{
    // An eighth of the life is a quarter of the in-fade's half, and a quarter of 256 is 64. At
    // three quarters the rise is over, and an out share of 0 starts no fall.
    const FadeAffector fade(0.5f, 0.f);
    Particle particle;
    particle.totalLifetime = sf::seconds(1.f);
    particle.elapsedLifetime = sf::seconds(0.125f);
    fade(particle, TimeStep);
    EXPECT_EQ(particle.color.a, 64);
    particle.color.a = 255;
    particle.elapsedLifetime = sf::seconds(0.75f);
    fade(particle, TimeStep);
    EXPECT_EQ(particle.color.a, 255);
}

TEST(ParticleSystem, AffectorsChangeOnlyLivingParticlesAfterTheyAge)
{
    ParticleSystem system;
    system.addAffector(FadeAffector(0.f, 0.8f));
    system.addEmitter(emitterAt(61.f), TimeStep);

    // Steps must rise from row to row, as the updates add up over one particle's life. After 30
    // steps p is 0.49998, giving 160.006. Row 13 shows the order within an update: fading before
    // ageing would still see twelve steps and leave 255.
    const int expected[][2] = {{12, 255}, {13, 250}, {30, 160}, {59, 5}};
    int updates = 0;
    for (const auto& [step, alpha] : expected)
    {
        while (updates < step)
        {
            system.update(TimeStep);
            ++updates;
        }
        ASSERT_EQ(system.particleCount(), 1u);
        EXPECT_EQ(int(system.particles().front().color.a), alpha) << "after " << step << " steps";
    }
}
