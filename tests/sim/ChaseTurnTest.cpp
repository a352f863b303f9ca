// SPDX-License-Identifier: GPL-3.0-or-later

#include "sim/Angles.hpp"
#include "sim/Creature.hpp"
#include "sim/CreatureRules.hpp"
#include "sim/TimeStep.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

// A chasing creature skips the arc tangent when its target lies so far to a side that the turn
// is held to 70 degrees anyway. These tests hold its turn to the plain rule, bit for bit, for
// targets all around it and right at the edge of the shortcut.

namespace
{
/// The heading after one update by the plain rule: move, then turn by the clamped signed angle.
float plainTurn(Creature creature, sf::Time dt)
{
    const float angle = creature.rotation * RadiansPerDegree;
    const float seconds = dt.asSeconds();
    creature.position.x += std::cos(angle) * CreatureSpeed * seconds;
    creature.position.y += std::sin(angle) * CreatureSpeed * seconds;
    const sf::Vector2f velocity(std::cos(angle) * CreatureSpeed, std::sin(angle) * CreatureSpeed);
    const sf::Vector2f offset = creature.target - creature.position;
    if (offset == sf::Vector2f())
        return creature.rotation;
    const float cross = velocity.x * offset.y - velocity.y * offset.x;
    const float dot = velocity.x * offset.x + velocity.y * offset.y;
    return creature.rotation +
           std::clamp(std::atan2(cross, dot) * DegreesPerRadian, -MaxTurnRate, MaxTurnRate) * seconds;
}

bool sameBits(float a, float b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

Creature chaser(float heading, sf::Vector2f target)
{
    Creature creature(Zombie, {300.f, 300.f}, heading);
    creature.mode = Chasing;
    creature.target = target;
    return creature;
}
} // namespace

TEST(ChaseTurn, TargetsAllAroundTurnTheCreatureAsTheClampedAngleSays)
{
    int held = 0;
    for (const float heading : {0.f, 33.3f, -120.f, 725.f, -0.f})
    {
        for (int tenth = -1800; tenth <= 1800; ++tenth)
        {
            // Targets at every tenth of a degree around the heading, near and far.
            const float bearing = (heading + static_cast<float>(tenth) / 10.f) * RadiansPerDegree;
            for (const float distance : {0.5f, 40.f, 99.f})
            {
                Creature creature =
                    chaser(heading, {300.f + distance * std::cos(bearing), 300.f + distance * std::sin(bearing)});
                const float expected = plainTurn(creature, TimeStep);
                creature.update(TimeStep);
                ASSERT_TRUE(sameBits(creature.rotation, expected))
                    << "heading " << heading << ", target at " << tenth / 10.f << " degrees, " << distance
                    << " pixels: " << creature.rotation << " vs " << expected;
                held += std::abs(creature.rotation - heading) > 1.16f;
            }
        }
    }
    EXPECT_GT(held, 1000) << "many targets lie beyond 70 degrees";
}

TEST(ChaseTurn, TargetsRightAtTheEdgeOfTheLargestTurnAndStraightBehind)
{
    // Offsets whose tangent against the heading (along +x) lies near that of the largest turn
    // (70 degrees: 2.7475), straight ahead, straight behind with either sign of zero, and
    // straight to either side.
    struct Case
    {
        sf::Vector2f offset;
    };
    const Case cases[] = {{{1.f, 2.83f}},     {{1.f, 2.8299999f}}, {{1.f, 2.8300002f}}, {{1.f, -2.83f}},
                          {{1.f, 2.747477f}}, {{1.f, 2.7474775f}}, {{10.f, 0.f}},       {{-10.f, 0.f}},
                          {{-10.f, -0.f}},    {{0.f, 10.f}},       {{0.f, -10.f}},      {{-10.f, 1e-30f}},
                          {{1e-30f, 1e-30f}}, {{3e38f, 3e38f}}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(::testing::Message() << "offset (" << c.offset.x << ", " << c.offset.y << ")");
        // The creature moves 0.2 pixels along +x before it turns, so the offset is taken from there.
        Creature creature = chaser(0.f, sf::Vector2f(300.f + 0.2f, 300.f) + c.offset);
        const float expected = plainTurn(creature, TimeStep);
        creature.update(TimeStep);
        EXPECT_TRUE(sameBits(creature.rotation, expected)) << creature.rotation << " vs " << expected;
    }
}

TEST(ChaseTurn, TargetsAroundTheLargestTurnTurnAsTheClampedAngleSays)
{
    // Tangents from 2.6 to 3.0 against the heading, on either side, in steps finer than the
    // turns' rounding matters for: wherever the arc tangent is skipped, the turn is the same.
    for (int step = 0; step <= 4000; ++step)
    {
        const float tangent = 2.6f + static_cast<float>(step) * 1e-4f;
        for (const float side : {1.f, -1.f})
        {
            Creature creature = chaser(0.f, {300.2f + 10.f, 300.f + side * 10.f * tangent});
            const float expected = plainTurn(creature, TimeStep);
            creature.update(TimeStep);
            ASSERT_TRUE(sameBits(creature.rotation, expected)) << "tangent " << tangent << " side " << side;
        }
    }
}
