// SPDX-License-Identifier: GPL-3.0-or-later

// The chooser opens where the player's progression stands: on the first map not won yet.

#include "progress/Progression.hpp"
#include "progress/MapIdentity.hpp"
#include "sim/TileMap.hpp"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace
{
/// The content key of a small map whose one free tile is the given one of four.
std::string keyOfMap(unsigned freeTile)
{
    // For free tile 1 the text is "2", a line feed, then "1 0 1 1 ", so each position gives
    // different content to hash.
    std::string text = "2\n";
    for (unsigned tile = 0; tile < 4; ++tile)
        text += tile == freeTile ? "0 " : "1 ";
    std::istringstream in(text);
    TileMap map;
    map.loadFromStream(in);
    return mapContentKey(map);
}

/// Three maps told apart by name and content.
std::vector<MapChoice> threeMaps()
{
    std::vector<MapChoice> maps(3);
    for (unsigned i = 0; i < maps.size(); ++i)
    {
        maps[i].name = "Map " + std::to_string(i + 1);
        // Takes free tiles 0 to 2, which leaves tile 3 for a key that none of these maps has.
        maps[i].contentKey = keyOfMap(i);
    }
    return maps;
}

constexpr GameResult Won{true, 3, 4, 9000};
// Still a result the book keeps as a first record, so a map can have a best without counting as
// won.
constexpr GameResult Lost{false, 0, 4, 9000};
} // namespace

TEST(Progression, TheFirstMapNotWonIsTheOneToPlay)
{
    const std::vector<MapChoice> maps = threeMaps();
    const struct
    {
        const char* name;
        // Pairs of an index into maps and the result offered for it, in order.
        std::vector<std::pair<std::size_t, GameResult>> results;
        std::size_t expected;
    } cases[] = {
        {"no record", {}, 0},
        {"the first won", {{0, Won}}, 1},
        {"the first two won", {{0, Won}, {1, Won}}, 2},
        {"the first won, the second lost", {{0, Won}, {1, Lost}}, 1},
        {"a later map won, the first not", {{1, Won}, {2, Won}}, 0},
        {"the first lost only", {{0, Lost}}, 0},
        {"every map won: back to the first", {{0, Won}, {1, Won}, {2, Won}}, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // An empty path keeps the book in memory only, and a new one for each case stops wins
        // carrying over.
        RecordBook records{std::filesystem::path()};
        for (const auto& [index, result] : c.results)
            records.offer({maps[index].name, maps[index].contentKey}, result);
        EXPECT_EQ(firstMapNotWon(maps, records), c.expected);
    }
}

TEST(Progression, AWinOnAMapOfTheSameNameButOtherTilesDoesNotCount)
{
    std::vector<MapChoice> maps = threeMaps();
    RecordBook records{std::filesystem::path()};
    // The name matches the first map but the key does not, so the answer stays 0 until the win
    // under its own key below.
    records.offer({maps[0].name, keyOfMap(3)}, Won);
    EXPECT_EQ(firstMapNotWon(maps, records), 0u);
    records.offer({maps[0].name, maps[0].contentKey}, Won);
    EXPECT_EQ(firstMapNotWon(maps, records), 1u);
}

TEST(Progression, NoMapsGiveTheFirstPlace)
{
    // Here 0 is no valid index, so a caller must check for an empty list before using it.
    EXPECT_EQ(firstMapNotWon({}, RecordBook{std::filesystem::path()}), 0u);
}
