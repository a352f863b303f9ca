// SPDX-License-Identifier: GPL-3.0-or-later

// Where a building may go and what it costs: the one rule the click and the placement preview
// share.

#include "sim/PlacementRules.hpp"
#include "sim/TileType.hpp"
#include "support/SameState.hpp"
#include "support/TestSession.hpp"

#include <gtest/gtest.h>

namespace
{
/// A room of floor with a zombie start at (2, 1) and a human start at (3, 1).
const std::string roomMap = mapText({"111111", "102301", "100001", "100001", "100001", "111111"});

// Every case gets a session of its own, because an allowed placement changes both the map and the
// gold.
TEST(Placement, IsAllowedOnlyOnFreeFloorThatTheGoldPaysFor)
{
    struct Case
    {
        const char* name;
        TileCoords tile;
        int type;
        unsigned gold;
        PlacementCheck expected;
    };
    // The cases also fix which refusal wins when two apply: a wall or a start tile is reported as
    // such even with no gold at all. The room is six columns wide, so column 6 is the first one
    // outside. Column 4294967295 is the largest 32-bit unsigned value, what -1 wraps to, and must
    // be refused without an overflow bringing it back onto the map.
    const Case cases[] = {
        {"turret on floor", {1, 2}, TurretSite, StartingGold, PlacementCheck::Allowed},
        {"barricade on floor", {4, 4}, BarricadeSite, StartingGold, PlacementCheck::Allowed},
        {"mine with exactly its price", {1, 3}, MineSite, buildingPrice(MineSite), PlacementCheck::Allowed},
        {"mine one gold short", {1, 3}, MineSite, buildingPrice(MineSite) - 1, PlacementCheck::NotEnoughGold},
        {"zombie start tile", {2, 1}, BarricadeSite, StartingGold, PlacementCheck::StartTile},
        {"human start tile", {3, 1}, BarricadeSite, StartingGold, PlacementCheck::StartTile},
        {"start tile without gold", {3, 1}, TurretSite, 0, PlacementCheck::StartTile},
        {"wall", {0, 2}, BarricadeSite, StartingGold, PlacementCheck::NotFree},
        {"wall without gold", {0, 2}, TurretSite, 0, PlacementCheck::NotFree},
        {"beside the map", {6, 2}, BarricadeSite, StartingGold, PlacementCheck::NotFree},
        {"far beside the map", {4294967295u, 2}, BarricadeSite, StartingGold, PlacementCheck::NotFree},
        {"a start code as a building", {1, 2}, HumanStart, StartingGold, PlacementCheck::NoBuilding},
        {"no building chosen", {1, 2}, NoBuildType, StartingGold, PlacementCheck::NoBuilding},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        TestSession game(roomMap);
        World& world = game.world();
        world.gold = c.gold;
        // A copy, not a reference: it has to keep the state from before the placement for the
        // comparisons below.
        const WorldState before = world.state;

        EXPECT_EQ(game.session.checkPlacement(c.tile, c.type), c.expected);
        const bool placed = game.session.place(c.tile, c.type);

        EXPECT_EQ(placed, c.expected == PlacementCheck::Allowed);
        // A refusal must change nothing, neither the gold nor any part of the state.
        if (!placed)
        {
            EXPECT_EQ(world.gold, c.gold);
            EXPECT_TRUE(sameState(world.state, before));
            continue;
        }
        EXPECT_EQ(world.gold, c.gold - buildingPrice(c.type));
        EXPECT_EQ(world.state.goldSpent, before.goldSpent + static_cast<int>(buildingPrice(c.type)));
        EXPECT_EQ(world.state.tileMap.at(c.tile.column, c.tile.row), static_cast<unsigned>(c.type));
        // The three lists are summed so that one check serves every type: whichever list the
        // building goes into, the total rises by exactly one.
        const std::size_t buildings =
            world.state.turrets.size() + world.state.barricades.size() + world.state.mines.size();
        EXPECT_EQ(buildings, before.turrets.size() + before.barricades.size() + before.mines.size() + 1);
        // Placed and the tile is taken: the same click again builds nothing more.
        world.gold = StartingGold;
        // The gold was filled up again so that the refusal can only come from the tile; the mine
        // bought with exactly its price would otherwise leave nothing to pay with.
        EXPECT_EQ(game.session.checkPlacement(c.tile, c.type), PlacementCheck::NotFree);
        EXPECT_FALSE(game.session.place(c.tile, c.type));
        EXPECT_EQ(world.gold, StartingGold);
    }
}

// Unequal numbers of each type, 1, 2 and 1, would show a barricade counted as something else. The
// second mine goes to a tile already taken and is refused, so it must not raise the count to 2.
TEST(Placement, CountsEveryBuildingThePlayerPlaces)
{
    TestSession game(roomMap);
    World& world = game.world();
    // Enough for all the buildings, so the last placement fails for its tile and not for want of
    // gold.
    world.gold = 1000;
    ASSERT_TRUE(game.session.place({1, 2}, TurretSite));
    ASSERT_TRUE(game.session.place({1, 3}, BarricadeSite));
    ASSERT_TRUE(game.session.place({1, 4}, BarricadeSite));
    ASSERT_TRUE(game.session.place({2, 2}, MineSite));
    ASSERT_FALSE(game.session.place({2, 2}, MineSite));

    const PlayCounters& counters = world.state.counters;
    EXPECT_EQ(counters.turretsPlaced, 1);
    EXPECT_EQ(counters.barricadesPlaced, 2);
    EXPECT_EQ(counters.minesPlaced, 1);
}
} // namespace
