// SPDX-License-Identifier: GPL-3.0-or-later

#include "sim/Angles.hpp"
#include "sim/DefenceRules.hpp"
#include "sim/NearestCandidate.hpp"
#include "sim/TileType.hpp"
#include "support/Arena.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
/// A 20 x 20 arena with a wall in column 5 from row 1 to row 8, and a turret at tile (3, 3),
/// that is at (105, 105).
class Defences : public Arena
{
protected:
    Defences()
    {
        // At 30 pixels a tile the wall covers x from 150 to 180 and y from 30 to 270: it hides
        // what stands level with the turret on its right, while the way straight down stays open.
        for (unsigned row = 1; row <= 8; ++row)
            state.tileMap.at(5, row) = Wall;
        state.turrets = {buildingAt<Turret>(105.f, 105.f, 4)};
    }

    /// Replaces the zombies by new ones standing at the positions, in order.
    void placeZombies(const std::vector<sf::Vector2f>& positions)
    {
        state.zombies.clear();
        for (const sf::Vector2f& position : positions)
            state.zombies.push_back(creatureAt(Zombie, position.x, position.y));
    }

    /// Replaces the projectiles by one at (x, y) with the lifetime left, flying as buildingAt
    /// heads it.
    void launchProjectile(float x, float y, sf::Time lifetime)
    {
        Projectile projectile = buildingAt<Projectile>(x, y, 1);
        projectile.lifetime = lifetime;
        state.projectiles = {projectile};
    }
};

// Range is strict at 200 pixels and sight is a second condition. The last zombie is 25 pixels
// right and 175 down, so the line to it stays at x 130 or less and misses the wall, which starts
// at 150.
TEST_F(Defences, ATurretTargetsTheNearestZombieInSightWithinTwoHundredPixels)
{
    struct Case
    {
        const char* name;
        sf::Vector2f zombie;
        bool target;
    };
    const Case cases[] = {
        {"199 pixels away behind the wall", {304.f, 105.f}, false},
        {"199.99 pixels away in sight", {105.f, 304.99f}, true},
        {"exactly 200 pixels away", {105.f, 305.f}, false},
        {"slanting down beside the wall", {130.f, 280.f}, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        state.zombies = {creatureAt(Zombie, c.zombie.x, c.zombie.y)};
        EXPECT_EQ(world.findTarget(state.turrets[0]), c.target ? &state.zombies[0] : nullptr);
    }
}

TEST_F(Defences, AZombieJustWithinRangeIsTakenInEveryDirectionFromAnywhereInTheTurretsTile)
{
    // A turret looks only at the tiles around its own that a zombie in range can stand on: from
    // the corners of its tile, too, a zombie a hair within 200 pixels is taken, a hair beyond not.
    state.tileMap.reset(30);
    // The turrets stand in tile (15, 15), from 450 up to 480. The map of 30 tiles is 900 pixels
    // wide, so even 479.99 + 200.02, about 680, stays on it; the usual 600 would not hold it.
    for (const sf::Vector2f turret : {sf::Vector2f(450.f, 450.f), sf::Vector2f(479.99f, 479.99f),
                                      sf::Vector2f(450.f, 479.99f), sf::Vector2f(465.f, 465.f)})
    {
        state.turrets = {buildingAt<Turret>(turret.x, turret.y, 4)};
        for (int degrees = 0; degrees < 360; degrees += 5)
        {
            const float angle = static_cast<float>(degrees) * RadiansPerDegree;
            for (const float distance : {199.98f, 200.02f})
            {
                SCOPED_TRACE(::testing::Message() << "from " << turret.x << "," << turret.y << " at " << degrees
                                                  << " degrees, " << distance << " pixels");
                state.zombies = {
                    creatureAt(Zombie, turret.x + distance * std::cos(angle), turret.y + distance * std::sin(angle))};
                // Worked out from the position as stored, so that rounding in the cosine, sine and
                // sum affects the expectation and findTarget alike.
                const bool inRange = squaredDistance(turret, state.zombies[0].position) < TurretSquaredRange;
                EXPECT_EQ(world.findTarget(state.turrets[0]), inRange ? &state.zombies[0] : nullptr);
            }
        }
    }
}

// Sight must be tested before a zombie may replace the nearest so far. The hidden one is 195
// pixels away and the visible one 198; were the hidden one taken as the nearest first, the visible
// one would lose and the turret would have no target.
TEST_F(Defences, ANearerZombieOutOfSightDoesNotChangeTheChoice)
{
    struct Case
    {
        const char* name;
        std::vector<sf::Vector2f> zombies;
        int chosen;
    };
    const Case cases[] = {
        {"hidden nearer after a visible one", {{105.f, 303.f}, {300.f, 105.f}}, 0},
        {"hidden nearer before a visible one", {{300.f, 105.f}, {105.f, 303.f}}, 1},
        {"nearest visible wins", {{105.f, 303.f}, {105.f, 200.f}, {300.f, 105.f}}, 1},
        {"equally near: the first", {{105.f, 205.f}, {5.f, 105.f}}, 0},
        {"equally near, swapped", {{5.f, 105.f}, {105.f, 205.f}}, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        placeZombies(c.zombies);
        EXPECT_EQ(world.findTarget(state.turrets[0]), &state.zombies[c.chosen]);
    }
}

// The lead is the 12 pixels a walking zombie covers in one second. From (205, 105) heading 90
// degrees it will be at (205, 117), which is 100 right and 12 down of the turret, an angle of
// about 6.84 degrees. An attacking zombie stands still and gets no lead.
TEST_F(Defences, ATurretAimsWhereItsTargetWillBeInOneSecond)
{
    struct Case
    {
        const char* name;
        sf::Vector2f zombie;
        float rotation;
        bool attacking;
        float expected;
    };
    // Turret at (105, 105), heading 33.
    const Case cases[] = {
        {"walking across", {205.f, 105.f}, 90.f, false, std::atan2(12.f, 100.f) * DegreesPerRadian},
        {"attacking: straight at it", {205.f, 105.f}, 90.f, true, 0.f},
        {"walking away", {205.f, 105.f}, 0.f, false, 0.f},
        {"walking up", {105.f, 55.f}, 0.f, false, std::atan2(-50.f, 12.f) * DegreesPerRadian},
        {"will stand on the turret: heading kept", {93.f, 105.f}, 0.f, false, 33.f},
    };
    Turret& turret = state.turrets[0];
    // Not zero, so that a heading that is kept differs from a computed one: in the last case the
    // zombie will be at the turret's own position, where there is no direction to aim in. All
    // cases share this turret, so aimAt has to leave the rotation unchanged.
    turret.rotation = 33.f;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Creature zombie = creatureAt(Zombie, c.zombie.x, c.zombie.y, c.rotation);
        if (c.attacking)
            zombie.mode = Attacking;
        EXPECT_NEAR(World::aimAt(turret, zombie, TurretLeadTime), c.expected, 1e-3f);
    }
}

TEST_F(Defences, AFiringTurretReloadsAndLaunchesAProjectileWithATrail)
{
    state.zombies = {creatureAt(Zombie, 105.f, 205.f, 0.f)};
    world.updateTurrets(TimeStep);
    const Turret& turret = state.turrets[0];
    EXPECT_EQ(recorder.sounds, std::vector<std::string>{"turret-shoot.wav"});
    EXPECT_EQ(turret.reload, sf::microseconds(625000));
    EXPECT_NEAR(turret.rotation, std::atan2(100.f, 12.f) * DegreesPerRadian, 1e-4f);
    ASSERT_EQ(state.projectiles.size(), 1u);
    const Projectile& projectile = state.projectiles.back();
    EXPECT_EQ(projectile.position, turret.position);
    EXPECT_EQ(projectile.rotation, turret.rotation);
    EXPECT_EQ(projectile.health, 1);
    EXPECT_EQ(projectile.lifetime, sf::seconds(3.f));
    ASSERT_EQ(recorder.trailsAttached.size(), 1u);
    // The address is that of the projectile inside the container, so the trail has to be attached
    // after it is stored, not to a local copy.
    EXPECT_EQ(recorder.trailsAttached[0], &projectile);
    EXPECT_TRUE(projectile.trail.isConnected());
}

// A reload of 625000 microseconds takes 38 steps: 37 take off 616642 and leave 8358, the 38th goes
// below zero. Shots therefore fall in steps 5, 43 and 81.
TEST_F(Defences, ATurretWithoutTargetKeepsLookingAndOneWithATargetFiresEveryThirtyEightSteps)
{
    std::vector<int> shots;
    for (int step = 1; step <= 100; ++step)
    {
        if (step == 5) // a zombie steps into range, standing still at its building
        {
            state.zombies = {creatureAt(Zombie, 105.f, 205.f)};
            state.zombies[0].mode = Attacking;
        }
        const std::size_t before = state.projectiles.size();
        world.updateTurrets(TimeStep);
        if (state.projectiles.size() > before)
            shots.push_back(step);
        if (step < 5)
        {
            // Without a target the reload is held at exactly zero instead of running on below it,
            // so waiting builds up no extra shots.
            EXPECT_EQ(state.turrets[0].reload, sf::Time::Zero);
        }
    }
    EXPECT_EQ(shots, (std::vector<int>{5, 43, 81}));
}

// updateTurrets does not look at health, so a turret at 0 that is still in its container takes its
// turn.
TEST_F(Defences, ATurretDestroyedEarlierInTheStepStillFires)
{
    state.turrets[0].health = 0;
    state.zombies = {creatureAt(Zombie, 105.f, 205.f)};
    world.updateTurrets(TimeStep);
    EXPECT_EQ(state.projectiles.size(), 1u);
}

// The reach is strict at 15 pixels and the search stops at the first zombie within it: at 10
// pixels the first is hit although the second is only 1 pixel away. One hit spends the projectile,
// so it cannot hurt both.
TEST_F(Defences, AProjectileHurtsTheFirstZombieItTouchesInContainerOrder)
{
    struct Case
    {
        const char* name;
        std::vector<sf::Vector2f> zombies;
        std::vector<int> health;
    };
    // The projectile stands at (400, 400).
    const Case cases[] = {
        {"14.99 pixels: hit", {{414.99f, 400.f}}, {5}},
        {"15 pixels: missed", {{415.f, 400.f}}, {6}},
        {"two overlapping: the first in order, not the nearest", {{410.f, 400.f}, {401.f, 400.f}}, {5, 6}},
        {"the first out of reach, the second hit", {{420.f, 400.f}, {401.f, 400.f}}, {6, 5}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        recorder.clear();
        placeZombies(c.zombies);
        launchProjectile(400.f, 400.f, sf::seconds(1.f));
        world.updateProjectileHits();
        for (std::size_t i = 0; i < c.health.size(); ++i)
            EXPECT_EQ(state.zombies[i].health, c.health[i]) << i;
        const bool hit = std::find(c.health.begin(), c.health.end(), 5) != c.health.end();
        EXPECT_EQ(state.projectiles.front().health, hit ? 0 : 1);
        EXPECT_EQ(recorder.sounds.size(), hit ? 1u : 0u);
        EXPECT_TRUE(recorder.effects.empty());
    }
}

TEST_F(Defences, DeadProjectilesAndDeadZombiesTakeNoPartInHits)
{
    state.zombies = {creatureAt(Zombie, 405.f, 400.f), creatureAt(Zombie, 395.f, 400.f)};
    state.zombies[0].health = 0;
    Projectile expired = buildingAt<Projectile>(400.f, 400.f, 1);
    // The lifetime alone has run out; health is still 1, so only the test of the lifetime can keep
    // this projectile from hitting.
    expired.lifetime = sf::microseconds(-1);
    Projectile live = buildingAt<Projectile>(400.f, 400.f, 1);
    state.projectiles = {expired, live};
    world.updateProjectileHits();
    EXPECT_EQ(state.zombies[0].health, 0);
    // One point less, from the live projectile, which passed over the dead zombie; 4 would mean
    // the expired one had hit too.
    EXPECT_EQ(state.zombies[1].health, 5);
    EXPECT_EQ(state.projectiles.front().health, 1);
    EXPECT_EQ(state.projectiles.back().health, 0);
}

TEST_F(Defences, SixHitsKillAZombieWithARedBurst)
{
    state.zombies = {creatureAt(Zombie, 400.f, 400.f)};
    for (int hit = 1; hit <= 6; ++hit)
    {
        Projectile projectile = buildingAt<Projectile>(400.f, 400.f, 1);
        // Each hit spends its projectile, so every pass brings a new one; recorder is not cleared
        // and gathers all six sounds.
        state.projectiles = {projectile};
        world.updateProjectileHits();
        EXPECT_EQ(state.zombies[0].health, 6 - hit);
        EXPECT_EQ(recorder.effects.size(), hit == 6 ? 1u : 0u);
    }
    EXPECT_EQ(recorder.effects[0].type, Death);
    EXPECT_EQ(recorder.effects[0].x, 400.f);
    EXPECT_EQ(recorder.sounds, std::vector<std::string>(6, "zombie-hit.wav"));
}

// The turret fires from 10 pixels away, within the 15 of a hit, so turrets must have their turn
// before hits are looked for. The spent projectile is gone by the end of the step, and its trail
// emitter with it.
TEST_F(Defences, AProjectileCanHitInTheStepItIsFired)
{
    state.zombies = {creatureAt(Zombie, 115.f, 105.f, 90.f)};
    t.step();
    EXPECT_EQ(state.zombies[0].health, 5);
    EXPECT_TRUE(state.projectiles.empty());
    EXPECT_TRUE(recorder.emitters.empty());
}

TEST_F(Defences, AProjectileLivesThroughOneHundredAndEightyUpdates)
{
    launchProjectile(300.f, 450.f, sf::seconds(3.f));
    for (int i = 0; i < 90; ++i)
        t.step();
    ASSERT_EQ(state.projectiles.size(), 1u);
    // Each step updates a projectile twice, so 90 steps make 180 updates. They take off 2999880
    // microseconds and leave 120, which the next step uses up.
    EXPECT_EQ(state.projectiles.front().lifetime, sf::microseconds(3000000 - 180 * 16666));
    t.step();
    EXPECT_TRUE(state.projectiles.empty());
}

TEST_F(Defences, AProjectileRicochetsOffACorridorEndAndStillHits)
{
    // A corridor in row 5 closed at column 10; the zombie walks away behind the projectile.
    for (unsigned column = 6; column <= 10; ++column)
    {
        state.tileMap.at(column, 4) = Wall;
        state.tileMap.at(column, 6) = Wall;
    }
    state.tileMap.at(10, 5) = Wall;
    state.turrets.clear();
    state.zombies = {creatureAt(Zombie, 230.f, 165.f, 180.f)};
    // It starts 30 pixels from the zombie, twice the reach of a hit, and cannot touch it without
    // coming back.
    launchProjectile(260.f, 165.f, sf::seconds(3.f));
    int steps = 0;
    while (!state.projectiles.empty() && steps < 200)
    {
        t.step();
        ++steps;
    }
    EXPECT_EQ(state.zombies[0].health, 5);
    EXPECT_EQ(recorder.sounds, std::vector<std::string>{"zombie-hit.wav"});
    EXPECT_LT(steps, 90); // hit before its lifetime ran out
}

TEST_F(Defences, ProjectilesPassEverythingButZombies)
{
    state.humans = {creatureAt(Human, 350.f, 450.f, 90.f)};
    state.corpses = {creatureAt(Corpse, 380.f, 450.f)};
    state.turrets = {buildingAt<Turret>(410.f, 450.f, 4)};
    state.barricades = {buildingAt<Barricade>(440.f, 450.f, 10)};
    state.mines = {buildingAt<Mine>(470.f, 450.f, 1)};
    launchProjectile(320.f, 450.f, sf::seconds(3.f));
    for (int i = 0; i < 60; ++i)
        t.step();
    // Two of its three seconds have gone, so it should still be flying. An x above 500 puts it
    // past the mine at 470, the last thing in its way.
    ASSERT_EQ(state.projectiles.size(), 1u);
    EXPECT_GT(state.projectiles.front().position.x, 500.f);
    EXPECT_EQ(state.humans[0].health, 10);
    EXPECT_EQ(state.corpses[0].health, 10);
    EXPECT_EQ(state.turrets[0].health, 4);
    EXPECT_EQ(state.barricades[0].health, 10);
    EXPECT_EQ(state.mines.size(), 1u);
    EXPECT_TRUE(recorder.sounds.empty());
}

// The mine spares the other zombies: one within reach but farther stays at 6. A kill is recorded
// as a death at the zombie first, then an explosion at the mine, and the checks rely on that
// order.
TEST_F(Defences, AMineKillsTheNearestZombieWithinTwentyPixels)
{
    struct Case
    {
        const char* name;
        std::vector<sf::Vector2f> zombies;
        int killed; // -1: none
    };
    // The mine stands at (400, 400).
    const Case cases[] = {
        {"19.99 pixels", {{419.99f, 400.f}}, 0},
        {"20 pixels", {{420.f, 400.f}}, -1},
        {"the nearer of two", {{415.f, 400.f}, {400.f, 410.f}}, 1},
        {"equally near: the first", {{400.f, 410.f}, {410.f, 400.f}}, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        recorder.clear();
        placeZombies(c.zombies);
        state.mines = {buildingAt<Mine>(400.f, 400.f, 1)};
        world.updateMines();
        for (std::size_t i = 0; i < c.zombies.size(); ++i)
            EXPECT_EQ(state.zombies[i].health, int(i) == c.killed ? 0 : 6) << i;
        EXPECT_EQ(state.mines[0].health, c.killed >= 0 ? 0 : 1);
        if (c.killed < 0)
        {
            EXPECT_TRUE(recorder.sounds.empty());
            continue;
        }
        EXPECT_EQ(recorder.sounds, std::vector<std::string>{"mine-destroy.wav"});
        ASSERT_EQ(recorder.effects.size(), 2u);
        EXPECT_EQ(recorder.effects[0].type, Death);
        EXPECT_EQ(recorder.effects[0].x, c.zombies[c.killed].x);
        EXPECT_EQ(recorder.effects[0].y, c.zombies[c.killed].y);
        EXPECT_EQ(recorder.effects[1].type, Explosion);
        EXPECT_EQ(recorder.effects[1].x, 400.f);
        EXPECT_EQ(recorder.effects[1].y, 400.f);
    }
}

// The first mine takes the zombie to 0, but the zombie stays in the container and the second mine
// takes it again. Each adds a death and an explosion, so index 3 is the second mine's explosion at
// x 410.
TEST_F(Defences, TwoMinesNearOneZombieBothGoOff)
{
    state.zombies = {creatureAt(Zombie, 400.f, 400.f)};
    state.mines = {buildingAt<Mine>(390.f, 400.f, 1), buildingAt<Mine>(410.f, 400.f, 1)};
    world.updateMines();
    EXPECT_EQ(state.mines[0].health, 0);
    EXPECT_EQ(state.mines[1].health, 0);
    EXPECT_EQ(recorder.sounds, std::vector<std::string>(2, "mine-destroy.wav"));
    ASSERT_EQ(recorder.effects.size(), 4u);
    EXPECT_EQ(recorder.effects[3].type, Explosion);
    EXPECT_EQ(recorder.effects[3].x, 410.f);
}

TEST_F(Defences, AMineStepKillsAtFullHealthLeavesOneCorpseAndFreesTheTile)
{
    world.build(13, 13, MineSite);
    ASSERT_EQ(state.mines.size(), 1u);
    // A zombie at full health 19 pixels from the mine, and a human standing on the mine's tile.
    state.zombies = {creatureAt(Zombie, 405.f, 386.f)};
    state.zombies[0].mode = Attacking; // stands still
    state.humans = {creatureAt(Human, 405.f, 405.f)};
    state.humans[0].mode = Attacking;
    // A projectile touching the zombie too: the mine comes first and the projectile skips it.
    launchProjectile(405.f, 380.f, sf::seconds(3.f));
    t.step();
    EXPECT_TRUE(state.mines.empty());
    // A human standing on the tile does not stop it from being free.
    EXPECT_TRUE(world.isFree(13, 13));
    EXPECT_TRUE(state.zombies.empty());
    ASSERT_EQ(state.corpses.size(), 1u);
    EXPECT_EQ(state.corpses[0].kind, Corpse);
    EXPECT_EQ(state.corpses[0].health, 10);
    EXPECT_EQ(state.corpses[0].mode, Idle);
    EXPECT_EQ(state.projectiles.size(), 1u);
    EXPECT_EQ(state.humans.size(), 1u);
}

TEST_F(Defences, HumansNeverSetAMineOff)
{
    state.mines = {buildingAt<Mine>(400.f, 400.f, 1)};
    // At the very centre of the mine, so distance cannot be what spares it.
    state.humans = {creatureAt(Human, 400.f, 400.f)};
    t.step();
    EXPECT_EQ(state.mines.size(), 1u);
}

// Unlike projectiles, mines do not pass over zombies at 0 health: one killed earlier in the step
// still counts as the nearest and spends the mine.
TEST_F(Defences, AZombieAlreadyKilledInTheStepSetsAnotherMineOff)
{
    state.zombies = {creatureAt(Zombie, 400.f, 400.f)};
    state.zombies[0].health = 0;
    state.mines = {buildingAt<Mine>(410.f, 400.f, 1)};
    world.updateMines();
    EXPECT_EQ(state.mines[0].health, 0);
}
} // namespace
