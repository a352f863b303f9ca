// SPDX-License-Identifier: GPL-3.0-or-later

#include "render/FadeAffector.hpp"
#include "render/ParticleSystem.hpp"
#include "sim/TimeStep.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

// The particle system moves, ages and fades its particles only when they are looked at. These
// tests run it beside a plain system that does every update at once, and check that whenever the
// particles are looked at they are the very same, bit for bit, however long nobody looked.

namespace
{
/// The plain rules, every particle every update: release, move and age, drop the dead, affect.
class EagerParticles
{
public:
    struct Slot
    {
        ParticleEmitter emitter;
        bool timed;
        sf::Time timeLeft;
        int id;
    };

    void update(sf::Time dt)
    {
        for (auto slot = slots.begin(); slot != slots.end();)
        {
            slot->emitter.emit(particles, dt);
            if (slot->timed)
            {
                slot->timeLeft -= dt;
                if (slot->timeLeft <= sf::Time::Zero)
                {
                    slot = slots.erase(slot);
                    continue;
                }
            }
            ++slot;
        }
        const float seconds = dt.asSeconds();
        for (Particle& particle : particles)
        {
            particle.position += particle.velocity * seconds;
            particle.elapsedLifetime += dt;
        }
        particles.erase(std::remove_if(particles.begin(), particles.end(),
                                       [](const Particle& p) { return p.elapsedLifetime >= p.totalLifetime; }),
                        particles.end());
        for (const ParticleSystem::Affector& affector : affectors)
            for (Particle& particle : particles)
                affector(particle, dt);
    }

    std::vector<Slot> slots;
    std::vector<Particle> particles;
    std::vector<ParticleSystem::Affector> affectors;
};

/// A small deterministic generator, so that both systems see the same script.
struct Script
{
    std::uint32_t state;
    std::uint32_t next()
    {
        state = state * 1664525u + 1013904223u;
        return state >> 8;
    }
    float uniform(float min, float max) { return min + (max - min) * static_cast<float>(next() % 10000) / 10000.f; }
};

/// An emitter whose particles scatter: each copy draws its own, identical, sequence of velocities.
ParticleEmitter scatteringEmitter(float rate, sf::Time lifetime, const sf::Vector2f* followed, const float* heading)
{
    ParticleEmitter emitter;
    emitter.emissionRate = rate;
    emitter.particleLifetime = lifetime;
    emitter.particlePosition = [followed] { return *followed; };
    emitter.particleRotation = [heading] { return *heading; };
    emitter.particleVelocity = [n = 0u]() mutable
    {
        ++n;
        const float angle = static_cast<float>(n * 37u % 360u) * 0.017453292f;
        return sf::Vector2f(40.f * std::cos(angle), 40.f * std::sin(angle));
    };
    emitter.particleColor = sf::Color(200, 120, 50);
    return emitter;
}

::testing::AssertionResult sameParticles(const std::vector<Particle>& expected, const std::vector<Particle>& actual)
{
    if (expected.size() != actual.size())
        return ::testing::AssertionFailure() << expected.size() << " particles expected, " << actual.size() << " seen";
    for (std::size_t i = 0; i < expected.size(); ++i)
    {
        const Particle& e = expected[i];
        const Particle& a = actual[i];
        if (e.position != a.position || e.velocity != a.velocity || e.rotation != a.rotation || e.scale != a.scale ||
            e.color != a.color || e.elapsedLifetime != a.elapsedLifetime || e.totalLifetime != a.totalLifetime)
            return ::testing::AssertionFailure()
                   << "particle " << i << ": position (" << e.position.x << ", " << e.position.y << ") vs ("
                   << a.position.x << ", " << a.position.y << "), alpha " << int(e.color.a) << " vs " << int(a.color.a)
                   << ", lived " << e.elapsedLifetime.asMicroseconds() << " vs " << a.elapsedLifetime.asMicroseconds();
    }
    return ::testing::AssertionSuccess();
}

/// Runs both systems through the same script of emitters, steps and looks.
void runScript(std::uint32_t seed, bool varySteps)
{
    Script script{seed};
    ParticleSystem lazy;
    EagerParticles eager;
    const ParticleSystem::Affector fade = FadeAffector(0.f, 0.8f);
    // A second affector that depends on the step and on what the first one did.
    const ParticleSystem::Affector spin = [](Particle& particle, sf::Time dt)
    { particle.rotation += dt.asSeconds() * static_cast<float>(particle.color.a); };
    lazy.addAffector(fade);
    eager.affectors.push_back(fade);

    sf::Vector2f projectile(100.f, 100.f);
    float heading = 0.f;
    std::vector<Connection> trails;
    int nextId = 0;
    for (int update = 0; update < 1500; ++update)
    {
        if (update == 300)
        {
            lazy.addAffector(spin);
            eager.affectors.push_back(spin);
        }
        const std::uint32_t roll = script.next() % 100;
        if (roll < 6)
        {
            // A burst that lives 0.1 s, with a lifetime that may differ from the others.
            const sf::Time lifetime = roll < 2 ? sf::seconds(0.4f) : sf::seconds(1.f);
            const ParticleEmitter burst = scatteringEmitter(300.f, lifetime, &projectile, &heading);
            lazy.addEmitter(burst, sf::seconds(0.1f));
            eager.slots.push_back({burst, true, sf::seconds(0.1f), nextId++});
        }
        else if (roll < 8)
        {
            const ParticleEmitter trail = scatteringEmitter(50.f, sf::seconds(1.f), &projectile, &heading);
            trails.push_back(lazy.addEmitter(trail));
            eager.slots.push_back({trail, false, sf::Time::Zero, nextId++});
        }
        else if (roll < 9 && !trails.empty())
        {
            // The oldest trail stops; in the plain system it is the first untimed slot.
            trails.front().disconnect();
            trails.erase(trails.begin());
            const auto first = std::find_if(eager.slots.begin(), eager.slots.end(),
                                            [](const EagerParticles::Slot& slot) { return !slot.timed; });
            eager.slots.erase(first);
        }

        projectile += sf::Vector2f(script.uniform(-3.f, 3.f), script.uniform(-3.f, 3.f));
        heading = script.uniform(-180.f, 180.f);

        sf::Time dt = TimeStep;
        if (varySteps && script.next() % 7 == 0)
            dt = sf::microseconds(static_cast<sf::Int64>(script.next() % 40000));
        lazy.update(dt);
        eager.update(dt);

        ASSERT_EQ(lazy.particleCount(), eager.particles.size()) << "after update " << update;
        ASSERT_EQ(lazy.emitterCount(), eager.slots.size()) << "after update " << update;
        // Look now and then, but not at all for 300 updates, as during a re-simulation.
        const bool unseen = update >= 400 && update < 700;
        if (!unseen && script.next() % 100 < 10)
        {
            ASSERT_TRUE(sameParticles(eager.particles, lazy.particles())) << "after update " << update;
        }
    }
    EXPECT_TRUE(sameParticles(eager.particles, lazy.particles()));
}
} // namespace

TEST(ParticleCatchUp, ParticlesLookedAtLateAreThoseOfUpdatingEveryParticleEveryStep)
{
    for (std::uint32_t seed : {1u, 2u, 3u})
    {
        SCOPED_TRACE(seed);
        runScript(seed, false);
    }
}

TEST(ParticleCatchUp, ChangingStepLengthsAndMixedLifetimesGiveTheSameParticles)
{
    for (std::uint32_t seed : {4u, 5u, 6u})
    {
        SCOPED_TRACE(seed);
        runScript(seed, true);
    }
}

TEST(ParticleCatchUp, ParticlesLookedAtAfterAThousandUnseenStepsAreExact)
{
    // A trail and a stream of bursts, unseen for 1000 steps, then looked at: the survivors are
    // those a frame drawn at every step would show.
    ParticleSystem lazy;
    EagerParticles eager;
    const ParticleSystem::Affector fade = FadeAffector(0.f, 0.8f);
    lazy.addAffector(fade);
    eager.affectors.push_back(fade);
    sf::Vector2f projectile(10.f, 10.f);
    float heading = 15.f;
    const ParticleEmitter trail = scatteringEmitter(50.f, sf::seconds(1.f), &projectile, &heading);
    const Connection connection = lazy.addEmitter(trail);
    eager.slots.push_back({trail, false, sf::Time::Zero, 0});
    for (int update = 0; update < 1000; ++update)
    {
        if (update % 45 == 0)
        {
            const ParticleEmitter burst = scatteringEmitter(600.f, sf::seconds(1.f), &projectile, &heading);
            lazy.addEmitter(burst, sf::seconds(0.1f));
            eager.slots.push_back({burst, true, sf::seconds(0.1f), 1});
        }
        projectile += sf::Vector2f(0.7f, 0.3f);
        heading += 1.5f;
        lazy.update(TimeStep);
        eager.update(TimeStep);
    }
    ASSERT_GT(eager.particles.size(), 100u);
    EXPECT_TRUE(sameParticles(eager.particles, lazy.particles()));
}
