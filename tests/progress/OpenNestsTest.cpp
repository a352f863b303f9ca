// SPDX-License-Identifier: GPL-3.0-or-later

#include "support/DefenceGame.hpp"
#include "support/GameDirectory.hpp"
#include "support/MapFile.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

// No shipped map can become a game that never ends: a zombie left standing in a nest must
// always be within a turret's reach and sight from somewhere the player can still build. Every
// zombie start tile is seen, in reach, from at least two free floor tiles that are not neighbours,
// so that no single building (a mine in the only doorway, say) takes away the last place to
// shoot from.

namespace
{
/// The free tiles from which a turret would reach and see a zombie standing on the tile.
std::vector<TileCoords> shootingTiles(const DefenceGame& game, TileCoords target)
{
    std::vector<TileCoords> tiles;
    const unsigned side = game.state().tileMap.side;
    for (unsigned row = 0; row < side; ++row)
    {
        for (unsigned column = 0; column < side; ++column)
        {
            if (game.isFree({column, row}) &&
                game.turretWouldHit({column, row}, TileMap::tileCentre(target.column, target.row)))
                tiles.push_back({column, row});
        }
    }
    return tiles;
}

/// True when two of the tiles are neither the same nor neighbours, diagonals included.
bool twoApart(const std::vector<TileCoords>& tiles)
{
    for (const TileCoords a : tiles)
    {
        for (const TileCoords b : tiles)
        {
            const unsigned across = a.column > b.column ? a.column - b.column : b.column - a.column;
            const unsigned along = a.row > b.row ? a.row - b.row : b.row - a.row;
            if (across > 1 || along > 1)
                return true;
        }
    }
    return false;
}

/// The zombie start tiles of the map that fewer than two apart free tiles can shoot at.
std::vector<TileCoords> sealedStarts(const std::string& mapPath)
{
    const DefenceGame game(mapPath, 1);
    std::vector<TileCoords> sealed;
    const TileMap& map = game.state().tileMap;
    for (unsigned row = 0; row < map.side; ++row)
    {
        for (unsigned column = 0; column < map.side; ++column)
        {
            if (map.at(column, row) == ZombieStart && !twoApart(shootingTiles(game, {column, row})))
                sealed.push_back({column, row});
        }
    }
    return sealed;
}

std::string listed(const std::vector<TileCoords>& tiles)
{
    std::string text;
    for (const TileCoords tile : tiles)
        text += " " + std::to_string(tile.column) + "," + std::to_string(tile.row);
    return text;
}

} // namespace

TEST(OpenNests, EveryZombieStartOfEveryShippedMapCanBeShotFromTwoTilesApart)
{
    std::set<std::filesystem::path> maps{GameDirectory::sourceDir() / "TileMap.txt"};
    for (const auto& entry : std::filesystem::directory_iterator(GameDirectory::sourceDir() / "maps"))
    {
        if (entry.path().extension() == ".txt")
            maps.insert(entry.path());
    }
    ASSERT_GT(maps.size(), 8u);
    for (const std::filesystem::path& map : maps)
        EXPECT_EQ(listed(sealedStarts(map.string())), "") << map.filename() << " has zombie starts no turret can shoot";
}

TEST(OpenNests, AZombieStartSeenFromFewerThanTwoTilesApartIsFound)
{
    struct Case
    {
        const char* what;
        std::string map;
        std::string sealed; ///< The start tiles reported
    };
    const Case cases[] = {
        // Walled in: nothing sees it.
        {"walled in", mapText({"11111", "12101", "11101", "10301", "11111"}), " 1,1"},
        // One tile in front of it: a mine there and it can never be shot.
        {"one tile", mapText({"111111", "120111", "111111", "100301", "111111", "111111"}), " 1,1"},
        // Two tiles, but side by side: still one building from sealed off, with the other on them.
        {"two neighbours", mapText({"111111", "122011", "111111", "100301", "111111", "111111"}), " 1,1 2,1"},
        // Two tiles apart in a corridor: one building cannot take both.
        {"two apart", mapText({"111111", "120001", "111111", "100301", "111111", "111111"}), ""},
        // Open floor all round.
        {"open", mapText({"1111111", "1000001", "1002001", "1000001", "1003001", "1000001", "1111111"}), ""},
    };
    for (const Case& c : cases)
    {
        const MapFile file(c.map);
        EXPECT_EQ(listed(sealedStarts(file.path)), c.sealed) << c.what;
    }
}
