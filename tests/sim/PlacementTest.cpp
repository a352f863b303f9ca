// SPDX-License-Identifier: GPL-3.0-or-later

#include "sim/PlacementRules.hpp"
#include "sim/TileType.hpp"
#include "support/Arena.hpp"

#include <gtest/gtest.h>

namespace
{
// Covers the three separate steps of placing something: paying, asking whether a tile is free, and
// building. None does the work of another: paying places nothing, and building neither asks for a
// free tile nor takes gold, so a caller has to combine them. The fixture tests work on the arena's
// world and state, while the test of free tiles makes its own small map from text.
class Placement : public Arena
{
};

TEST_F(Placement, GoldPaysForBuildingsOnlyWhenThereIsEnough)
{
    struct Case
    {
        const char* name;
        std::vector<unsigned> costs;
        std::vector<bool> paid;
        unsigned goldLeft;
    };
    // From the starting gold.
    const Case cases[] = {
        {"one mine", {MinePrice}, {true}, 0},
        {"one turret", {TurretPrice}, {true}, 10},
        {"two barricades", {BarricadePrice, BarricadePrice, BarricadePrice}, {true, true, false}, 10},
        {"a turret then a barricade", {TurretPrice, BarricadePrice}, {true, false}, 10},
        {"more than there is", {51}, {false}, 50},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The world is shared by all rows, so both amounts are reset. Starting the spent total at
        // 7 shows that payments are added to it rather than replacing it.
        world.gold = StartingGold;
        state.goldSpent = 7;
        int spent = 7;
        for (std::size_t i = 0; i < c.costs.size(); ++i)
        {
            EXPECT_EQ(world.spend(c.costs[i]), c.paid[i]) << i;
            if (c.paid[i])
                spent += int(c.costs[i]);
        }
        EXPECT_EQ(world.gold, c.goldLeft);
        EXPECT_EQ(state.goldSpent, spent);
    }
}

TEST(WorldPlacement, OnlyPlainFloorIsFree)
{
    // Each digit is a tile type and only 0 is free. The map is not symmetric: (1, 3) is free but
    // (3, 1) is not, so swapping column and row would fail.
    TestWorld t(mapText({"11111", "10231", "14561", "10781", "11111"}));
    const World& world = t.world;
    struct Case
    {
        unsigned column;
        unsigned row;
        bool free;
    };
    const Case cases[] = {{1, 1, true},  {0, 0, false}, {2, 1, false},          {3, 1, false}, {1, 2, false},
                          {2, 2, false}, {3, 2, false}, {1, 3, true},           {2, 3, false}, {3, 3, false},
                          {5, 1, false}, {1, 5, false}, {4294967295u, 1, false}};
    for (const Case& c : cases)
        EXPECT_EQ(world.isFree(c.column, c.row), c.free) << c.column << "," << c.row;
}

TEST_F(Placement, BuildWritesTheTypeAndCreatesWhatItStandsFor)
{
    world.build(2, 3, TurretSite);
    world.build(4, 3, BarricadeSite);
    world.build(6, 3, MineSite);
    world.build(8, 3, HumanStart);
    world.build(10, 3, ZombieStart);
    // Type 7 and the wall are written to the map but add nothing to the lists checked below.
    world.build(12, 3, 7);
    world.build(14, 3, Wall);
    EXPECT_EQ(state.tileMap.at(2, 3), unsigned(TurretSite));
    EXPECT_EQ(state.tileMap.at(12, 3), 7u);
    EXPECT_EQ(state.tileMap.at(14, 3), unsigned(Wall));
    ASSERT_EQ(state.turrets.size(), 1u);
    EXPECT_EQ(state.turrets[0].position, TileMap::tileCentre(2, 3));
    EXPECT_EQ(state.turrets[0].health, 4);
    // The heading is held only to the range from 0 up to but not including 360.
    EXPECT_GE(state.turrets[0].rotation, 0.f);
    EXPECT_LT(state.turrets[0].rotation, 360.f);
    ASSERT_EQ(state.barricades.size(), 1u);
    EXPECT_EQ(state.barricades[0].position, TileMap::tileCentre(4, 3));
    ASSERT_EQ(state.mines.size(), 1u);
    EXPECT_EQ(state.mines[0].position, TileMap::tileCentre(6, 3));
    ASSERT_EQ(state.humans.size(), 1u);
    EXPECT_EQ(state.humans[0].position, TileMap::tileCentre(8, 3));
    ASSERT_EQ(state.zombies.size(), 1u);
    EXPECT_EQ(state.zombies[0].position, TileMap::tileCentre(10, 3));
    EXPECT_EQ(state.goldSpent, 0); // building itself takes no gold

    // Outside the grid nothing is written, built or counted.
    const std::vector<unsigned> tiles = state.tileMap.tiles;
    world.build(20, 3, TurretSite);
    world.build(3, 4294967295u, MineSite);
    EXPECT_EQ(state.tileMap.tiles, tiles);
    EXPECT_EQ(state.turrets.size(), 1u);
    EXPECT_EQ(state.mines.size(), 1u);
    EXPECT_EQ(state.counters.turretsPlaced, 1);
    EXPECT_EQ(state.counters.minesPlaced, 1);
}

TEST_F(Placement, BuildTakesAnyTileOfTheGridAndNoGold)
{
    // A wall and a built tile alike: what to build where is for the caller to check.
    world.build(0, 0, TurretSite);
    world.build(2, 3, TurretSite);
    world.build(2, 3, TurretSite);
    EXPECT_EQ(state.tileMap.at(0, 0), unsigned(TurretSite));
    // Nothing removes or refuses duplicates: one turret at (0, 0) and two on the same tile (2, 3)
    // make three.
    EXPECT_EQ(state.turrets.size(), 3u);
    EXPECT_EQ(world.gold, StartingGold);
    EXPECT_EQ(state.goldSpent, 0);
}

TEST_F(Placement, ABuildingPlacedUnderACreatureLeavesTheCreatureAlone)
{
    // (105, 105) is the centre of tile (3, 3), so the barricade lands exactly on the human.
    state.humans = {creatureAt(Human, 105.f, 105.f, 30.f)};
    const Creature before = state.humans[0];
    world.build(3, 3, BarricadeSite);
    EXPECT_EQ(state.humans[0].position, before.position);
    EXPECT_EQ(state.humans[0].rotation, before.rotation);
    EXPECT_EQ(state.humans[0].health, before.health);
}
} // namespace
