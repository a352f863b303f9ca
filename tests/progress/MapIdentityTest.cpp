// SPDX-License-Identifier: GPL-3.0-or-later

// The content key that tells maps apart for their records: the same tiles give the same key
// however the file is laid out, any other tiles another key, and the chooser gives every map
// the key of its file.

#include "progress/MapIdentity.hpp"
#include "progress/MapCatalog.hpp"
#include "sim/TileMap.hpp"

#include "support/GameDirectory.hpp"
#include "support/MapFile.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace
{
/// A walled 3 x 3 room with a human in the middle.
const char* const SmallRoom = "3\n1 1 1\n1 3 1\n1 1 1\n";

std::string keyOfText(const std::string& text)
{
    const MapFile file(text);
    return mapFileContentKey(file.path);
}
} // namespace

TEST(MapContentKey, IsTheHashOfTheSideAndTheTilesAsRecordFilesKeepIt)
{
    // Record files keep these keys between versions of the game: a key must never change. The
    // values are the 64-bit FNV-1a of the side and the codes, four bytes each, least significant
    // first, worked out apart from the game.
    EXPECT_EQ(keyOfText(SmallRoom), "a66bc14a70f12815");
    EXPECT_EQ(keyOfText("2\n1 1\n1 1\n"), "da24c59918b98db7");
}

TEST(MapContentKey, DependsOnTheTilesAsReadNotOnTheFilesLayout)
{
    const std::string plain = keyOfText(SmallRoom);
    ASSERT_EQ(plain.size(), 16u);
    const std::pair<const char*, std::string> sameMap[] = {
        {"one line", "3 1 1 1 1 3 1 1 1 1"},
        {"carriage returns", "3\r\n1 1 1\r\n1 3 1\r\n1 1 1\r\n"},
        {"tabs and blank lines", "\t3\n\n1\t1\t1\n1   3 1\n\n1 1 1"},
        {"codes beyond the grid, which the reader ignores", "3\n1 1 1\n1 3 1\n1 1 1\n2 2 2\n"},
        {"a text after the codes, where the reader stops", "3\n1 1 1\n1 3 1\n1 1 1\nend of map\n"},
        {"the last codes missing, where the reader walls the border", "3\n1 1 1\n1 3\n"},
    };
    for (const auto& [what, text] : sameMap)
        EXPECT_EQ(keyOfText(text), plain) << what;

    const std::pair<const char*, std::string> otherMaps[] = {
        {"one tile changed", "3\n1 1 1\n1 2 1\n1 1 1\n"},
        {"another side", "4\n1 1 1 1\n1 3 1 1\n1 1 1 1\n1 1 1 1\n"},
    };
    for (const auto& [what, text] : otherMaps)
        EXPECT_NE(keyOfText(text), plain) << what;
}

TEST(MapContentKey, IsTakenFromTheMapAsLoadedNotAsBuiltOn)
{
    const MapFile file(SmallRoom);
    TileMap map;
    ASSERT_TRUE(map.loadFromFile(file.path));
    EXPECT_EQ(mapContentKey(map), mapFileContentKey(file.path));
    map.at(1, 1) = 4; // a turret built on the map
    EXPECT_NE(mapContentKey(map), mapFileContentKey(file.path));
}

TEST(MapContentKey, IsEmptyForAFileTheReaderRefuses)
{
    EXPECT_EQ(keyOfText(""), "");
    EXPECT_EQ(keyOfText("0\n"), "");
    EXPECT_EQ(keyOfText("not a map\n"), "");
    EXPECT_EQ(mapFileContentKey("/nonexistent/TileMap.txt"), "");
    EXPECT_EQ(mapFileContentKey(std::filesystem::temp_directory_path().string()), "");
}

TEST(MapContentKey, TheChooserKeysEveryMapByItsFileSoAMapUnderAShippedNameIsAnotherMap)
{
    GameDirectory directory{SmallRoom, GameDirectory::Assets::None};
    const std::filesystem::path shipped = GameDirectory::sourceDir() / "maps" / "01-open-halls.txt";
    ASSERT_TRUE(std::filesystem::is_regular_file(shipped));
    std::filesystem::create_directory("maps");
    std::filesystem::copy_file(shipped, "maps/01-open-halls.txt");
    // Another map saved under the shipped map's name.
    std::ofstream("maps/02-zombie-rooms.txt") << "4\n1 1 1 1\n1 2 3 1\n1 0 0 1\n1 1 1 1\n";
    std::ostringstream warnings;
    const MapCatalog catalog("TileMap.txt", "maps/", warnings);

    ASSERT_EQ(catalog.maps().size(), 3u);
    EXPECT_EQ(catalog.maps()[0].contentKey, keyOfText(SmallRoom));
    EXPECT_EQ(catalog.maps()[1].contentKey, mapFileContentKey(shipped.string()));
    EXPECT_EQ(catalog.maps()[2].name, "Zombie rooms");
    EXPECT_NE(catalog.maps()[2].contentKey,
              mapFileContentKey((GameDirectory::sourceDir() / "maps" / "02-zombie-rooms.txt").string()));
    EXPECT_NE(catalog.maps()[2].contentKey, "");

    // An unusable default map is still offered, without a key: it stops the game when loaded.
    directory.removeMap();
    EXPECT_EQ(MapCatalog("TileMap.txt", "maps/", warnings).maps()[0].contentKey, "");
}
