// SPDX-License-Identifier: GPL-3.0-or-later

#include "sim/Random.hpp"
#include "sim/TileType.hpp"
#include "support/Arena.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
/// A 10 x 10 map whose border is open floor, with creatures and a turret on it.
const char* const openMap = "10\n"
                            "3 0 0 0 3 0 0 0 0 3\n"
                            "0 0 0 0 0 0 0 0 0 0\n"
                            "0 0 2 0 0 0 0 0 0 0\n"
                            "0 0 0 0 0 0 0 0 0 3\n"
                            "3 0 0 0 4 0 0 0 0 0\n"
                            "0 0 0 0 0 0 0 0 2 0\n"
                            "0 0 0 0 0 0 0 0 0 0\n"
                            "0 0 0 0 0 0 0 0 0 0\n"
                            "0 0 2 0 0 0 0 0 0 0\n"
                            "3 0 0 0 3 0 0 0 0 3\n";

TEST(OpenBorder, CreaturesAndProjectilesBounceAtTheMapsEdge)
{
    for (std::uint32_t seed : {1u, 2u, 3u})
    {
        SCOPED_TRACE(seed);
        seedRandom(seed);
        TestWorld t(openMap);
        const WorldState& state = t.world.state;
        std::size_t projectiles = 0;
        const auto onMap = [](const Entity& e)
        { return e.position.x > 0.f && e.position.x < 300.f && e.position.y > 0.f && e.position.y < 300.f; };
        for (int step = 0; step < 6000; ++step)
        {
            t.step();
            for (const Creature& zombie : state.zombies)
                ASSERT_TRUE(onMap(zombie)) << step;
            for (const Creature& human : state.humans)
                ASSERT_TRUE(onMap(human)) << step;
            for (const Projectile& projectile : state.projectiles)
                ASSERT_TRUE(onMap(projectile)) << step;
            projectiles += state.projectiles.size();
        }
        EXPECT_GT(projectiles, 0u);
    }
}

TEST(OpenBorder, ACreatureLeavingTheMapTurnsBackAtItsEdge)
{
    TestWorld t(openMap);
    WorldState& state = t.world.state;
    state.zombies.clear();
    state.turrets.clear();
    struct Case
    {
        sf::Vector2f position;
        float rotation;
        float expected;
    };
    const Case cases[] = {{{10.f, 150.f}, 180.f, 0.f},
                          {{290.f, 150.f}, 0.f, 180.f},
                          {{150.f, 10.f}, -90.f, 90.f},
                          {{150.f, 290.f}, 90.f, -90.f}};
    for (const Case& c : cases)
    {
        state.humans = {creatureAt(Human, c.position.x, c.position.y, c.rotation)};
        for (int i = 0; i < 10; ++i)
            t.step();
        EXPECT_NEAR(state.humans[0].rotation, c.expected, 1e-3f) << c.position.x << "," << c.position.y;
        EXPECT_EQ(state.humans[0].mode, Avoiding);
    }
}

TEST(OpenBorder, CreaturesBeyondTheGridStayWellDefinedAndUnseen)
{
    TestWorld t(openMap);
    WorldState& state = t.world.state;
    state.humans.clear();
    state.zombies = {creatureAt(Zombie, -100.f, 135.f, 225.f), creatureAt(Zombie, 1000.f, 135.f, 0.f),
                     creatureAt(Zombie, -5.f, -5.f, 200.f)};
    Projectile projectile = buildingAt<Projectile>(-50.f, -70.f, 1);
    projectile.lifetime = sf::seconds(3.f);
    state.projectiles.push_back(projectile);
    for (int i = 0; i < 300; ++i)
    {
        t.step();
        for (const Creature& zombie : state.zombies)
        {
            ASSERT_TRUE(std::isfinite(zombie.position.x) && std::isfinite(zombie.position.y));
            ASSERT_TRUE(std::isfinite(zombie.rotation));
        }
    }
    // The turret at (135, 135) sees nothing beyond the grid.
    state.zombies = {creatureAt(Zombie, -40.f, 135.f)};
    EXPECT_EQ(t.world.findTarget(state.turrets[0]), nullptr);
    state.zombies = {creatureAt(Zombie, 20.f, 135.f)};
    EXPECT_EQ(t.world.findTarget(state.turrets[0]), &state.zombies[0]);
}

/// The empty arena, whose border walls the creatures run into.
class WallBounce : public Arena
{
};

// Bounces off wall faces, from a heading in degrees; the result lies between -180 and 180.
TEST(Bounce, ReflectsOnlyTheComponentThatPointsIntoTheWall)
{
    struct Case
    {
        float rotation;
        sf::Vector2f normal;
        float expected;
    };
    const Case cases[] = {
        {0.f, {-1.f, 0.f}, 180.f},           {180.f, {1.f, 0.f}, 0.f},
        {135.f, {1.f, 0.f}, 45.f},           {45.f, {1.f, 0.f}, 45.f},
        {30.f, {0.f, -1.f}, -30.f},          {-30.f, {0.f, 1.f}, 30.f},
        {-30.f, {0.f, -1.f}, -30.f},         {370.f, {-1.f, 0.f}, 170.f},
        {370.f, {1.f, 0.f}, 10.f},           {90.f, {-1.f, 0.f}, 90.f},
        {-720.f + 45.f, {0.f, -1.f}, -45.f},
    };
    for (const Case& c : cases)
    {
        Creature human(Human, {}, c.rotation);
        World::bounce(human, c.normal);
        EXPECT_NEAR(human.rotation, c.expected, 1e-3f) << c.rotation << " off " << c.normal.x << "," << c.normal.y;
    }

    // Nothing moves at speed 0, so nothing turns.
    Creature attacking(Zombie, {}, 370.f);
    attacking.mode = Attacking;
    World::bounce(attacking, {-1.f, 0.f});
    EXPECT_EQ(attacking.rotation, 370.f);
}

TEST_F(WallBounce, OnlyOverlappingWallNeighboursBounce)
{
    // Tile (18, 10): its right neighbour (19, 10) is the border wall from x = 570.
    struct Case
    {
        const char* name;
        sf::Vector2f position;
        float rotation;
        bool touched;
        float expected;
    };
    const Case cases[] = {
        {"edge just touching", {561.f, 315.f}, 0.f, false, 0.f},
        {"overlapping", {561.01f, 315.f}, 0.f, true, 180.f},
        {"walking away keeps its heading", {565.f, 315.f}, 170.f, true, 170.f},
        {"corner: both components turn", {565.f, 565.f}, 45.f, true, -135.f},
        {"diagonal wall not looked at", {561.f, 561.f}, 45.f, false, 45.f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Creature human(Human, c.position, c.rotation);
        world.collideWithWalls(human);
        EXPECT_EQ(human.mode, c.touched ? Avoiding : Idle);
        EXPECT_EQ(human.avoidTime, c.touched ? sf::seconds(2.5f) : sf::Time::Zero);
        EXPECT_NEAR(human.rotation, c.expected, 1e-3f);
    }
}

TEST_F(WallBounce, AHumanWalkingIntoACornerLeavesTheWayItCame)
{
    state.humans = {creatureAt(Human, 540.f, 540.f, 45.f)};
    for (int i = 0; i < 600; ++i)
        t.step();
    const Creature& human = state.humans[0];
    EXPECT_NEAR(human.rotation, -135.f, 1e-3f);
    EXPECT_LT(human.position.x, 540.f);
    EXPECT_LT(human.position.y, 540.f);
}

TEST_F(WallBounce, ABounceHoldsTheZombiesHeadingForTwoAndAHalfSecondsOfUpdates)
{
    // Just bounced, in the open, with a human in sight: 2.5 s of update time is 75 steps of two
    // updates; in the 76th the time left at its decision is below zero.
    state.zombies = {creatureAt(Zombie, 300.f, 300.f, 0.f)};
    state.zombies[0].onCollision(Wall);
    state.humans = {creatureAt(Human, 300.f, 370.f, 90.f)};
    state.humans[0].mode = Attacking; // stands still
    for (int step = 1; step <= 75; ++step)
    {
        t.step();
        ASSERT_EQ(state.zombies[0].mode, Avoiding) << step;
        ASSERT_EQ(state.zombies[0].rotation, 0.f) << step;
    }
    t.step();
    EXPECT_EQ(state.zombies[0].mode, Chasing);
    EXPECT_GT(state.zombies[0].rotation, 0.f);
}

TEST_F(WallBounce, AZombieWalkingIntoAWallTurnsAway)
{
    state.zombies = {creatureAt(Zombie, 39.f, 300.f, 180.f)};
    for (int i = 0; i < 30; ++i)
        t.step();
    // With nothing around, its next decision makes it idle again; the new heading stays.
    EXPECT_EQ(state.zombies[0].mode, Idle);
    EXPECT_NEAR(state.zombies[0].rotation, 0.f, 1e-3f);
    EXPECT_GT(state.zombies[0].position.x, 39.f);
}

TEST_F(WallBounce, AnAttackingZombieAgainstAWallAvoidsThenAttacksAgain)
{
    // Tile (1, 10) touches the left border wall; the barricade stands in reach.
    state.zombies = {creatureAt(Zombie, 35.f, 315.f, 180.f)};
    state.barricades = {buildingAt<Barricade>(50.f, 315.f, 10)};
    world.updateCreatures(TimeStep);
    EXPECT_EQ(state.zombies[0].mode, Avoiding);
    EXPECT_EQ(state.zombies[0].rotation, 180.f); // speed 0: the bounce changes nothing
    world.updateCreatures(TimeStep);
    EXPECT_EQ(state.zombies[0].mode, Avoiding); // told of the wall again after its decision
    EXPECT_EQ(state.barricades[0].health, 9);
    world.updateCreatures(TimeStep);
    EXPECT_EQ(state.barricades[0].health, 9);
}
} // namespace

TEST_F(WallBounce, WallsBuiltOrClearedBetweenStepsCountFromTheNextStep)
{
    // A human walking right along row 10 of the arena; a wall on (12, 10) turns it back at
    // x = 351, and it walks on once the wall is gone.
    const auto walkRight = [&](int steps)
    {
        state.humans = {creatureAt(Human, 345.f, 315.f, 0.f)};
        for (int i = 0; i < steps; ++i)
            t.step();
        return state.humans[0];
    };
    ASSERT_GT(walkRight(60).position.x, 351.f);
    world.build(12, 10, Wall);
    const Creature stopped = walkRight(60);
    EXPECT_EQ(stopped.mode, Avoiding);
    EXPECT_LT(stopped.position.x, 351.f);
    state.tileMap.at(12, 10) = Floor;
    const Creature passed = walkRight(60);
    EXPECT_EQ(passed.mode, Idle);
    EXPECT_GT(passed.position.x, 351.f);
}

TEST_F(WallBounce, AnEntityBouncesWhereverItsSquareOverlapsAWallBesideItsTile)
{
    // Walls left of, right of and above tile (6, 5), and one off the diagonal of (6, 6). Quarter
    // pixels put the squares' edges exactly on the tiles' edges along every line of the lattice.
    for (const TileCoords wall : {TileCoords{5, 5}, TileCoords{7, 5}, TileCoords{6, 4}, TileCoords{7, 7}})
        state.tileMap.at(wall.column, wall.row) = Wall;
    const int sides[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
    for (float y = 135.f; y < 240.f; y += 0.25f)
    {
        for (float x = 150.f; x < 240.f; x += 0.25f)
        {
            const int column = TileMap::tileIndex(x);
            const int row = TileMap::tileIndex(y);
            if (state.tileMap.codeAt(column, row) == Wall)
                continue;
            // The rule: a wall among the four tiles beside the entity's own that its square
            // overlaps with a positive area.
            const auto overlapsAWall = [&](const Entity& entity)
            {
                bool overlaps = false;
                for (const auto& side : sides)
                {
                    const int c = column + side[0];
                    const int r = row + side[1];
                    overlaps = overlaps || (state.tileMap.codeAt(c, r) == Wall &&
                                            entity.boundingRect().intersects(TileMap::tileRect(c, r)));
                }
                return overlaps;
            };
            // A creature that bounces avoids; a projectile bounced with headings into the walls
            // of every side turns with one of them.
            Creature human(Human, {x, y}, 0.f);
            const bool creatureOverlaps = overlapsAWall(human);
            world.collideWithWalls(human);
            bool projectileTurned = false;
            Projectile projectile;
            projectile.position = {x, y};
            for (const float heading : {45.f, 225.f})
            {
                projectile.rotation = heading;
                world.collideWithWalls(projectile);
                projectileTurned = projectileTurned || projectile.rotation != heading;
            }
            if (creatureOverlaps != (human.mode == Avoiding) || overlapsAWall(projectile) != projectileTurned)
            {
                ADD_FAILURE() << "at (" << x << ", " << y << "): the creature "
                              << (human.mode == Avoiding ? "bounced" : "did not bounce") << ", the projectile "
                              << (projectileTurned ? "bounced" : "did not bounce");
                return;
            }
        }
    }
}
