// SPDX-License-Identifier: GPL-3.0-or-later

#include "sim/TileMap.hpp"
#include "sim/TileType.hpp"

#include "support/MapFile.hpp"
#include "support/NamedPipe.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <stdexcept>

namespace
{
// Fixes how reset and loadFromFile fill a tile grid, how pixel positions, tile indices and tile
// squares turn into each other, and which tiles see each other. Tests that need exact codes write
// them to a MapFile and load it; the others start from reset and set single tiles through at.
// Tiles lie row by row, so a tile is found at row * side + column, and each is 30 pixels wide.
TEST(TileMap, ResetGivesFloorInsideAWalledBorder)
{
    TileMap map;
    map.reset(4);
    ASSERT_EQ(map.side, 4u);
    ASSERT_EQ(map.tiles.size(), 16u);
    const unsigned expected[] = {1, 1, 1, 1, 1, 0, 0, 1, 1, 0, 0, 1, 1, 1, 1, 1};
    for (unsigned i = 0; i < 16; ++i)
        EXPECT_EQ(map.tiles[i], expected[i]) << i;

    map.reset(0);
    EXPECT_EQ(map.side, 0u);
    EXPECT_TRUE(map.tiles.empty());
}

TEST(TileMap, UnusableFilesAreRefusedAndLeaveAnEmptyMap)
{
    struct Case
    {
        const char* name;
        const char* text;
    };
    // The limit lies between 256, which a later test loads, and 257. In 32 bits -4294967293 would
    // wrap round to 3, and the nine codes after it would fill a whole 3 x 3 map, so the minus sign
    // itself has to count.
    const Case cases[] = {
        {"empty", ""},
        {"only spaces", "  \n\t "},
        {"side 0", "0"},
        {"side 300", "300"},
        {"side 257", "257"},
        {"negative side", "-3 1 1"},
        // A minus sign never wraps round to a small side.
        {"negative side wrapping round to 1", "-4294967295 1"},
        {"negative side wrapping round to 3", "-4294967293 1 1 1 1 0 1 1 1 1"},
        {"side -1", "-1 1"},
        {"side -0", "-0 1"},
        {"starts with text", "abc 3"},
        {"huge side", "99999999999999"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        MapFile file(c.text);
        TileMap map;
        // The map starts with 25 tiles, so a refused load must clear what was there; an untouched
        // map would fail the checks below.
        map.reset(5);
        EXPECT_FALSE(map.loadFromFile(file.path));
        EXPECT_EQ(map.side, 0u);
        EXPECT_TRUE(map.tiles.empty());
    }

    TileMap map;
    EXPECT_FALSE(map.loadFromFile("/nonexistent/quarantide/TileMap.txt"));
    EXPECT_EQ(map.side, 0u);
}

TEST(TileMap, OnlyRegularFilesAreRead)
{
    // Each holds, or leads to, a usable map; only the file and a link to it are read.
    namespace fs = std::filesystem;
    const std::string map = "3 1 1 1 1 3 1 1 1 1\n";
    MapFile file(map);
    const fs::path folder = fs::path(file.path + "-folder");
    fs::create_directory(folder);
    // A pipe gives its text once: the link leads to a second one.
    const NamedPipe pipe(file.path + "-pipe", map);
    const NamedPipe linkedPipe(file.path + "-linked-pipe", map);
    fs::create_symlink(file.path, file.path + "-file-link");
    fs::create_symlink(folder, file.path + "-folder-link");
    fs::create_symlink(linkedPipe.path(), file.path + "-pipe-link");

    const struct
    {
        const char* what;
        std::string path;
        bool read;
    } cases[] = {{"the file", file.path, true},        {"a link to the file", file.path + "-file-link", true},
                 {"a folder", folder.string(), false}, {"a link to a folder", file.path + "-folder-link", false},
                 {"a pipe", pipe.path(), false},       {"a link to a pipe", file.path + "-pipe-link", false}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        TileMap map;
        EXPECT_EQ(map.loadFromFile(c.path), c.read);
        EXPECT_EQ(map.side, c.read ? 3u : 0u);
    }
    // Removing a link leaves what it leads to, and the folder can go because nothing was put in
    // it.
    for (const char* suffix : {"-file-link", "-folder-link", "-pipe-link", "-folder"})
        fs::remove(file.path + suffix);
}

TEST(TileMap, FilesFillTheGridRowByRowAndReadingStopsAtTheFirstNonNumber)
{
    struct Case
    {
        const char* name;
        const char* text;
        std::vector<unsigned> tiles;
    };
    // Codes overwrite a freshly reset grid from its first tile on, and tiles not reached keep
    // their reset value: "3 2 2.5 3" gives side 3 and the codes 2 and 2, stops at the point, and
    // leaves the last seven tiles alone. A code of -1 is stored as 4294967295, while a negative
    // side is refused.
    const Case cases[] = {
        {"side only", "3", {1, 1, 1, 1, 0, 1, 1, 1, 1}},
        {"full, line breaks anywhere", "3\n0 2 0\n3 4\n5 6 1 7", {0, 2, 0, 3, 4, 5, 6, 1, 7}},
        {"fewer codes keep the reset", "3 0 0 0 5", {0, 0, 0, 5, 0, 1, 1, 1, 1}},
        {"text in the middle", "3 0 0 x 5 5 5", {0, 0, 1, 1, 0, 1, 1, 1, 1}},
        {"a decimal point ends the reading", "3 2 2.5 3", {2, 2, 1, 1, 0, 1, 1, 1, 1}},
        {"too many codes are ignored", "2 3 3 3 3 5 5 5 5 5", {3, 3, 3, 3}},
        {"negative codes are other codes", "2 -1 0 0 0", {4294967295u, 0, 0, 0}},
        {"largest side", "256", {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        MapFile file(c.text);
        TileMap map;
        ASSERT_TRUE(map.loadFromFile(file.path));
        // No listed tiles marks the largest side, where only the side and the number of tiles,
        // 65536, are checked.
        if (c.tiles.empty())
        {
            EXPECT_EQ(map.side, 256u);
            EXPECT_EQ(map.tiles.size(), 256u * 256u);
            continue;
        }
        EXPECT_EQ(map.side * map.side, c.tiles.size());
        EXPECT_EQ(map.tiles, c.tiles);
    }
}

TEST(TileMap, TilesOutsideTheGridReadAsWalls)
{
    MapFile file("3 0 0 0 0 0 0 0 0 0");
    TileMap map;
    ASSERT_TRUE(map.loadFromFile(file.path));
    // The const reference picks the const at, which answers Wall outside the grid; the other at,
    // used for writing, throws there.
    const TileMap& constMap = map;
    EXPECT_EQ(constMap.at(0, 0), Floor);
    EXPECT_EQ(constMap.at(2, 2), Floor);
    // Column 3 of row 0 would be index 3, which is tile (0, 1) and floor here, so column and row
    // must each be checked against the side; a check of the index alone would let it through.
    EXPECT_EQ(constMap.at(3, 0), Wall);
    EXPECT_EQ(constMap.at(0, 3), Wall);
    EXPECT_EQ(constMap.at(4294967295u, 0), Wall);
    EXPECT_EQ(map.codeAt(-1, 0), Wall);
    EXPECT_EQ(map.codeAt(0, -1), Wall);
    EXPECT_EQ(map.codeAt(1, 1), Floor);
    EXPECT_EQ(map.codeAt(3, 1), Wall);

    // Writing outside the grid is refused rather than landing on another tile.
    EXPECT_THROW(map.at(3, 0) = Wall, std::out_of_range);
    EXPECT_THROW(map.at(0, 3) = Wall, std::out_of_range);
    map.at(2, 1) = TurretSite;
    EXPECT_EQ(map.tiles[5], unsigned(TurretSite));

    TileMap empty;
    EXPECT_EQ(empty.codeAt(0, 0), Wall);
}

TEST(TileMap, PositionsTruncateToTilesAndOnlyTheMapHasTiles)
{
    TileMap map;
    map.reset(10);
    struct Case
    {
        sf::Vector2f position;
        bool onMap;
        unsigned column;
        unsigned row;
    };
    // Ten tiles of 30 pixels end just before 300. -0.01 would truncate to tile 0, so the sign has
    // to be tested before truncating, and a not-a-number must be turned away too. Column and row
    // are not compared for positions off the map.
    const Case cases[] = {
        {{0.f, 0.f}, true, 0, 0},      {{29.99f, 59.99f}, true, 0, 1},
        {{30.f, 60.f}, true, 1, 2},    {{299.99f, 5.f}, true, 9, 0},
        {{300.f, 5.f}, false, 0, 0},   {{5.f, 300.f}, false, 0, 0},
        {{-0.01f, 5.f}, false, 0, 0},  {{5.f, -0.01f}, false, 0, 0},
        {{-1e9f, -1e9f}, false, 0, 0}, {{std::nanf(""), 5.f}, false, 0, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.position.x << ", " << c.position.y);
        const std::optional<TileCoords> tile = map.tileAtPosition(c.position);
        ASSERT_EQ(tile.has_value(), c.onMap);
        if (tile)
        {
            EXPECT_EQ(tile->column, c.column);
            EXPECT_EQ(tile->row, c.row);
        }
    }
}

TEST(TileMap, TileSquaresAndCentres)
{
    struct Case
    {
        int column;
        int row;
        float left;
        float top;
    };
    // Tiles left of or above the grid have squares too: the wall bounce looks at them.
    for (const Case& c : {Case{2, 3, 60.f, 90.f}, Case{0, 0, 0.f, 0.f}, Case{-1, 4, -30.f, 120.f},
                          Case{5, -2, 150.f, -60.f}, Case{255, 22, 7650.f, 660.f}})
    {
        SCOPED_TRACE(testing::Message() << c.column << ", " << c.row);
        const Rect rect = TileMap::tileRect(c.column, c.row);
        EXPECT_EQ(rect.left, c.left);
        EXPECT_EQ(rect.top, c.top);
        EXPECT_EQ(rect.width, 30.f);
        EXPECT_EQ(rect.height, 30.f);
    }

    struct CentreCase
    {
        unsigned column;
        unsigned row;
        sf::Vector2f centre;
    };
    for (const CentreCase& c : {CentreCase{0, 0, {15.f, 15.f}}, CentreCase{3, 4, {105.f, 135.f}},
                                CentreCase{22, 1, {675.f, 45.f}}, CentreCase{255, 255, {7665.f, 7665.f}}})
        EXPECT_EQ(TileMap::tileCentre(c.column, c.row), c.centre) << c.column << ", " << c.row;
}

TEST(TileMap, TileIndicesTruncateTowardsZeroAndNeverOverflow)
{
    struct Case
    {
        float coordinate;
        int index;
    };
    // -5 / 30 and -29.99 / 30 both truncate to 0, so index 0 alone does not show that a coordinate
    // is on the map; -61 / 30 = -2.03 gives -2.
    for (const Case& c : {Case{0.f, 0}, Case{29.99f, 0}, Case{30.f, 1}, Case{-5.f, 0}, Case{-29.99f, 0},
                          Case{-30.f, -1}, Case{-61.f, -2}, Case{689.f, 22}})
        EXPECT_EQ(TileMap::tileIndex(c.coordinate), c.index) << c.coordinate;

    // Casting a float to an int that cannot hold it is undefined in C++, so such values must be
    // caught first. The checks ask only for an index far beyond the largest side, with
    // not-a-number on the negative end.
    EXPECT_LT(TileMap::tileIndex(-std::numeric_limits<float>::infinity()), -1000000);
    EXPECT_GT(TileMap::tileIndex(std::numeric_limits<float>::infinity()), 1000000);
    EXPECT_GT(TileMap::tileIndex(3e38f), 1000000);
    EXPECT_LT(TileMap::tileIndex(std::nanf("")), -1000000);
}

// Sight from tile (1, 1) to tile (4, 2) on an open 7 x 7 map with one wall added. The corridor is
// sampled at the centres of (1, 1), (2, 1.33) and (3, 1.67), 3 pixels to each side, 9 pixels
// behind and ahead.
TEST(TileMap, LineOfSightLooksAtSixPointsPerStepOfTheCorridor)
{
    struct Case
    {
        const char* name;
        unsigned wallColumn;
        unsigned wallRow;
        bool sight;
    };
    // The three centres lie at pixels (45, 45), (75, 55) and (105, 65). Ahead of the second,
    // samples get down to about y 61, just into row 2, so wall (2, 2) blocks; behind the third
    // they get up to about y 59, just into row 1, so wall (3, 1) blocks. The last ones end near x
    // 114, short of column 4 at 120, so walls there do not matter.
    const Case cases[] = {
        {"no wall in the way", 6, 6, true},
        {"wall on the line", 2, 1, false},
        {"wall on the line after the turn", 3, 2, false},
        {"wall touching the line at a corner, below", 2, 2, false},
        {"wall touching the line at a corner, above", 3, 1, false},
        {"wall beside the start, out of reach of the samples", 1, 2, true},
        {"wall in the target tile", 4, 2, true},
        {"wall beside the target tile", 4, 1, true},
        {"wall behind the start", 0, 1, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        TileMap map;
        map.reset(7);
        // Opening the border leaves the added wall as the only one on the map.
        for (unsigned i = 0; i < 7; ++i)
        {
            map.at(i, 0) = Floor;
            map.at(i, 6) = Floor;
            map.at(0, i) = Floor;
            map.at(6, i) = Floor;
        }
        map.at(c.wallColumn, c.wallRow) = Wall;
        EXPECT_EQ(map.lineOfSight(1, 1, 4, 2), c.sight);
    }
}

TEST(TileMap, LineOfSightBetweenNeighboursAndAlongDiagonals)
{
    TileMap map;
    map.reset(7);
    // A tile always sees itself, even a wall tile.
    EXPECT_TRUE(map.lineOfSight(0, 0, 0, 0));
    // Horizontal neighbours: only the start tile's centre is sampled, so a wall target is seen.
    map.at(3, 3) = Wall;
    EXPECT_TRUE(map.lineOfSight(2, 3, 3, 3));
    EXPECT_FALSE(map.lineOfSight(1, 3, 4, 3));
    map.at(3, 3) = Floor;

    // Exactly diagonal: walls on both sides of a corner do not block.
    map.at(2, 1) = Wall;
    map.at(1, 2) = Wall;
    // A sample lies at most 9 + 3 = 12 pixels from a centre, less than the 15 to the tile's edge,
    // so on a true diagonal the samples stay inside the tiles of the diagonal itself.
    EXPECT_TRUE(map.lineOfSight(1, 1, 3, 3));
    EXPECT_TRUE(map.lineOfSight(3, 3, 1, 1));
    map.at(2, 2) = Wall;
    EXPECT_FALSE(map.lineOfSight(1, 1, 3, 3));

    // A border wall is seen like any target tile; tiles beyond the grid see and are seen by nothing.
    EXPECT_TRUE(map.lineOfSight(5, 5, 5, 0));
    EXPECT_FALSE(map.lineOfSight(5, 5, 5, 7));
    EXPECT_FALSE(map.lineOfSight(5, 5, 9, 5));
    EXPECT_FALSE(map.lineOfSight(100000, 5, 5, 5));
}

TEST(TileMap, SightRunsAlongAnOpenEdge)
{
    MapFile file("4 0 0 0 0  0 0 0 0  0 0 0 0  0 0 0 0");
    TileMap map;
    ASSERT_TRUE(map.loadFromFile(file.path));
    // Centres of the edge row lie 15 pixels inside the map and the samples only 3 to the side, so
    // none falls outside, where it would read as a wall.
    EXPECT_TRUE(map.lineOfSight(0, 0, 3, 0));
    EXPECT_TRUE(map.lineOfSight(0, 3, 0, 0));
    EXPECT_TRUE(map.lineOfSight(0, 0, 3, 3));
}
} // namespace
