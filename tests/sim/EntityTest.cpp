// SPDX-License-Identifier: GPL-3.0-or-later

#include "sim/Barricade.hpp"
#include "sim/Creature.hpp"
#include "sim/Mine.hpp"
#include "sim/Projectile.hpp"
#include "sim/TileType.hpp"
#include "sim/TimeStep.hpp"
#include "sim/Turret.hpp"

#include "support/Recorder.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace
{
// Checks single entities on their own, with no world around them: each test sets public fields,
// calls one operation such as an update, a collision or a disconnect, and reads the fields back.
// Most tests walk a table of cases, holding expected values as plain numbers, so a changed
// constant shows up here. Time is compared exactly in whole microseconds, while positions and
// angles that pass through trigonometry get a small tolerance.
struct SizeCase
{
    const char* name;
    std::shared_ptr<Entity> entity;
    float side;
    float speed;
};

TEST(Entity, BoundingSquaresRadiiAndSpeedsFollowTheKind)
{
    auto attacking = std::make_shared<Creature>(Zombie);
    // Must be set before the table is built around it: the mode alone takes a zombie's speed from
    // 12 to 0, while its square stays 18 wide.
    attacking->mode = Attacking;
    const SizeCase cases[] = {
        {"human", std::make_shared<Creature>(Human), 18.f, 12.f},
        {"zombie", std::make_shared<Creature>(Zombie), 18.f, 12.f},
        {"attacking zombie", attacking, 18.f, 0.f},
        {"turret", std::make_shared<Turret>(), 20.f, 0.f},
        {"barricade", std::make_shared<Barricade>(), 20.f, 0.f},
        {"mine", std::make_shared<Mine>(), 20.f, 0.f},
        {"projectile", std::make_shared<Projectile>(), 12.f, 100.f},
    };
    for (const SizeCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The position is the centre of the square, not its corner. A side of 18 at (100, 50)
        // gives left 91, top 41 and radius 9.
        c.entity->position = {100.f, 50.f};
        const Rect rect = c.entity->boundingRect();
        EXPECT_FLOAT_EQ(rect.width, c.side);
        EXPECT_FLOAT_EQ(rect.height, c.side);
        EXPECT_FLOAT_EQ(rect.left, 100.f - c.side / 2.f);
        EXPECT_FLOAT_EQ(rect.top, 50.f - c.side / 2.f);
        EXPECT_FLOAT_EQ(c.entity->radius(), c.side / 2.f);
        EXPECT_FLOAT_EQ(c.entity->speed(), c.speed);
    }
}

TEST(Entity, CreatureHealthFollowsItsKind)
{
    // Only the zombie differs; a corpse starts with the same 10 as a human, so zero health is not
    // what marks a corpse.
    EXPECT_EQ(Creature(Zombie).health, 6);
    EXPECT_EQ(Creature(Human).health, 10);
    EXPECT_EQ(Creature(Corpse).health, 10);
    const Creature zombie(Zombie, {1.f, 2.f}, 33.f);
    EXPECT_EQ(zombie.mode, Idle);
    EXPECT_EQ(zombie.position, sf::Vector2f(1.f, 2.f));
    EXPECT_EQ(zombie.rotation, 33.f);
    EXPECT_EQ(zombie.target, sf::Vector2f());
    EXPECT_EQ(zombie.attackCooldown, sf::Time::Zero);
    EXPECT_EQ(zombie.avoidTime, sf::Time::Zero);
}

TEST(Entity, DeadAtZeroHealthOrBelow)
{
    Turret turret;
    // The limit is inclusive: 1 still lives, 0 is dead, and damage that overshoots to -3 counts as
    // dead too.
    for (const auto& [health, dead] : {std::pair{1, false}, {0, true}, {-3, true}})
    {
        turret.health = health;
        EXPECT_EQ(turret.isDead(), dead) << health;
    }
}

TEST(Entity, MovesAlongItsHeadingClockwiseOnScreen)
{
    struct Case
    {
        float rotation;
        sf::Vector2f moved; // after one second
    };
    // Screen y grows downwards, so 90 degrees moves a human by +12 in y and -90 by -12. The sine
    // and cosine of these angles are not exact in float, hence the tolerance below.
    const Case cases[] = {{0.f, {12.f, 0.f}}, {90.f, {0.f, 12.f}}, {180.f, {-12.f, 0.f}}, {-90.f, {0.f, -12.f}}};
    for (const Case& c : cases)
    {
        Creature human(Human, {100.f, 100.f}, c.rotation);
        human.update(sf::seconds(1.f));
        EXPECT_NEAR(human.position.x, 100.f + c.moved.x, 1e-3f) << c.rotation;
        EXPECT_NEAR(human.position.y, 100.f + c.moved.y, 1e-3f) << c.rotation;
    }
}

TEST(Entity, OneStepOfACreatureCoversTwoTenthsOfAPixel)
{
    Creature human(Human, {100.f, 100.f}, 0.f);
    human.update(TimeStep);
    // 12 pixels per second over 16666 microseconds gives 0.199992, slightly short of 0.2.
    EXPECT_FLOAT_EQ(human.position.x, 100.f + 12.f * 0.016666f);
    EXPECT_EQ(human.position.y, 100.f);
}

TEST(Entity, AnAttackingCreatureStandsStillWhileItsAvoidTimeRunsDown)
{
    // A slanted heading would reveal any movement on both axes.
    Creature zombie(Zombie, {100.f, 100.f}, 45.f);
    zombie.mode = Attacking;
    zombie.avoidTime = sf::seconds(2.5f);
    zombie.update(TimeStep);
    EXPECT_EQ(zombie.position, sf::Vector2f(100.f, 100.f));
    EXPECT_EQ(zombie.avoidTime, sf::microseconds(2500000 - 16666));

    // It goes on below zero until the next bounce.
    zombie.avoidTime = sf::Time::Zero;
    zombie.update(TimeStep);
    EXPECT_EQ(zombie.avoidTime, sf::microseconds(-16666));
}

TEST(Entity, AWallTouchMakesACreatureAvoidForTwoAndAHalfSeconds)
{
    Creature zombie(Zombie);
    zombie.mode = Chasing;
    // Floor comes first, while the zombie is chasing, to show that only the wall causes the change
    // of mode.
    zombie.onCollision(Floor);
    EXPECT_EQ(zombie.mode, Chasing);
    zombie.onCollision(Wall);
    EXPECT_EQ(zombie.mode, Avoiding);
    EXPECT_EQ(zombie.avoidTime, sf::microseconds(2500000));
}

// A chasing zombie at (300, 300) heading along +x, updated for one step, turns towards its target
// by at most 70 degrees per second.
TEST(Entity, AChasingCreatureTurnsTowardsItsTargetAtMostSeventyDegreesPerSecond)
{
    const float dt = TimeStep.asSeconds();
    struct Case
    {
        const char* name;
        CreatureMode mode;
        sf::Vector2f target;
        float turn; // expected change of heading, degrees
    };
    // The zombie moves before it turns, so directions are measured from about (300.2, 300), which
    // is why targets straight above or below use x = 300.2. The angle to the target is capped at
    // 70 degrees and then scaled by the step: 30 degrees off turns by 30 * dt, about 0.5 degrees,
    // not by the full 1.1666. A target exactly behind is resolved clockwise. In the "target
    // reached" row the step lands on the target, leaving an offset of zero length with no
    // direction, and the heading must stay as it was.
    const Case cases[] = {
        {"straight behind", Chasing, {200.f, 300.f}, 70.f * dt},
        {"below, clockwise", Chasing, {300.2f, 400.f}, 70.f * dt},
        {"above, anticlockwise", Chasing, {300.2f, 200.f}, -70.f * dt},
        {"30 degrees below",
         Chasing,
         {300.2f + 100.f * std::cos(0.5235988f), 300.f + 100.f * std::sin(0.5235988f)},
         30.f * dt},
        {"straight ahead", Chasing, {400.f, 300.f}, 0.f},
        {"target reached", Chasing, {300.f + 12.f * 0.016666f, 300.f}, 0.f},
        {"not chasing", Idle, {300.f, 400.f}, 0.f},
        {"avoiding", Avoiding, {300.f, 400.f}, 0.f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Creature zombie(Zombie, {300.f, 300.f}, 0.f);
        zombie.mode = c.mode;
        zombie.target = c.target;
        zombie.update(TimeStep);
        EXPECT_NEAR(zombie.rotation, c.turn, 1e-4f);
        // A zero offset must not turn the heading into NaN, which would then spread into each
        // later position.
        EXPECT_TRUE(std::isfinite(zombie.rotation));
    }
    // At one step the largest turn is 1.1666 degrees.
    EXPECT_NEAR(70.f * dt, 1.1666f, 1e-4f);
}

TEST(Entity, AProjectileFliesAHundredPixelsPerSecondAndExpiresBelowZero)
{
    Projectile projectile;
    projectile.health = 1;
    projectile.lifetime = sf::seconds(1.f);
    projectile.rotation = 90.f;
    // Starting from the default position at the origin, half a second at 100 pixels per second
    // along +y ends at y = 50.
    projectile.update(sf::seconds(0.5f));
    EXPECT_NEAR(projectile.position.y, 50.f, 1e-3f);
    EXPECT_EQ(projectile.lifetime, sf::seconds(0.5f));

    struct Case
    {
        sf::Int64 lifetime;
        int health;
        bool dead;
    };
    // The two limits differ: a lifetime of exactly zero is still alive and -1 microsecond is dead,
    // whereas health is already dead at zero. Either one is enough.
    for (const Case& c : {Case{0, 1, false}, Case{-1, 1, true}, Case{1, 0, true}, Case{3000000, 1, false}})
    {
        projectile.lifetime = sf::microseconds(c.lifetime);
        projectile.health = c.health;
        EXPECT_EQ(projectile.isDead(), c.dead) << c.lifetime << " " << c.health;
    }

    // One step takes the lifetime from 0 to -16666 microseconds, which ends the projectile
    // although its health is still 1.
    projectile.lifetime = sf::Time::Zero;
    projectile.health = 1;
    projectile.update(TimeStep);
    EXPECT_TRUE(projectile.isDead());
}

TEST(Entity, CopiesShareOneTrailThatAnyOfThemCanDisconnectOnce)
{
    Recorder recorder;
    Projectile original;
    // The trail is a shared handle to one emitter. Going out of scope does not release it, so
    // whoever retires a projectile has to disconnect it explicitly.
    recorder.attachTrail(original);
    ASSERT_EQ(recorder.emitters.size(), 1u);

    {
        // Destroying a copy leaves the emitter alone.
        const Projectile dropped = original;
    }
    EXPECT_EQ(recorder.emitters.size(), 1u);

    Projectile copy = original;
    EXPECT_TRUE(copy.trail.isConnected());
    copy.trail.disconnect();
    EXPECT_TRUE(recorder.emitters.empty());
    EXPECT_FALSE(original.trail.isConnected());
    original.trail.disconnect(); // already gone: nothing happens
    EXPECT_TRUE(recorder.emitters.empty());
}
} // namespace
