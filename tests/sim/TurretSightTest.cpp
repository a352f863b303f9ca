// SPDX-License-Identifier: GPL-3.0-or-later

// The tiles a turret would cover from a tile, as the placement preview shows them: every one of
// them is where the turret's own target search takes a zombie, and no other.

#include "sim/TileType.hpp"
#include "support/Arena.hpp"

#include <gtest/gtest.h>

#include <algorithm>

namespace
{
/// The 20 x 20 arena with a wall in column 8 from row 2 to row 9 and a pillar at tile (4, 10),
/// and a turret's tile at (5, 6): the wall hides tiles within reach, and sight slips past the
/// pillar's corners.
class TurretSight : public Arena
{
protected:
    static constexpr TileCoords Turret{5, 6};

    TurretSight()
    {
        for (unsigned row = 2; row <= 9; ++row)
            state.tileMap.at(8, row) = Wall;
        state.tileMap.at(4, 10) = Wall;
        world.build(Turret.column, Turret.row, TurretSite);
    }

    bool shown(const std::vector<TileCoords>& sight, TileCoords tile) const
    {
        return std::any_of(sight.begin(), sight.end(),
                           [tile](const TileCoords& seen)
                           { return seen.column == tile.column && seen.row == tile.row; });
    }

    /// True when the turret takes a lone zombie standing at the tile's centre as its target.
    bool targets(TileCoords tile)
    {
        state.zombies = {creatureAt(Zombie, TileMap::tileCentre(tile.column, tile.row).x,
                                    TileMap::tileCentre(tile.column, tile.row).y)};
        return world.findTarget(state.turrets.at(0)) != nullptr;
    }
};

TEST_F(TurretSight, ShowsExactlyTheFloorTilesWhereTheTurretWouldTakeAZombie)
{
    const std::vector<TileCoords> sight = world.turretSight(Turret);
    unsigned hiddenInReach = 0;
    for (unsigned row = 0; row < state.tileMap.side; ++row)
    {
        for (unsigned column = 0; column < state.tileMap.side; ++column)
        {
            const TileCoords tile{column, row};
            SCOPED_TRACE(testing::Message() << "tile (" << column << ", " << row << ")");
            if (state.tileMap.at(column, row) == Wall)
            {
                EXPECT_FALSE(shown(sight, tile)) << "a wall is shown";
                continue;
            }
            const bool target = targets(tile);
            EXPECT_EQ(shown(sight, tile), target);
            const sf::Vector2f offset =
                TileMap::tileCentre(column, row) - TileMap::tileCentre(Turret.column, Turret.row);
            if (!target && offset.x * offset.x + offset.y * offset.y < 200.f * 200.f)
                ++hiddenInReach;
        }
    }
    EXPECT_GT(hiddenInReach, 5u) << "the fixture's walls hide nothing within reach";
}

TEST_F(TurretSight, TheWallHidesWhatLiesBehindItAndTheReachEndsAtTwoHundredPixels)
{
    const std::vector<TileCoords> sight = world.turretSight(Turret);
    const struct
    {
        const char* name;
        TileCoords tile;
        bool shown;
    } cases[] = {
        {"the turret's own tile", Turret, true},
        {"right behind the wall, 90 pixels off", {9, 6}, false},
        {"six tiles down in the open, 180 pixels off", {5, 12}, true},
        {"seven tiles down, 210 pixels off", {5, 13}, false},
        {"six tiles left, up to the border wall, 120 pixels off", {1, 6}, true},
        {"five tiles up is the border wall", {5, 0}, false},
        {"beside the pillar", {3, 10}, true},
        {"straight behind the pillar", {4, 11}, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(shown(sight, c.tile), c.shown) << c.name;
}

TEST_F(TurretSight, ATileOffTheMapSeesNothing)
{
    EXPECT_TRUE(world.turretSight({20, 3}).empty());
    EXPECT_TRUE(world.turretSight({3, 400}).empty());
}
} // namespace
