#include "app/MapCatalog.hpp"

#include "support/GameDirectory.hpp"
#include "support/NamedPipe.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace
{
/// A working directory with a usable "TileMap.txt" and an empty "maps/" folder.
class MapFolder : public ::testing::Test
{
protected:
    MapFolder() { std::filesystem::create_directory("maps"); }

    /// Writes a file of the maps folder.
    static void write(const std::string& name, const std::string& text) { std::ofstream("maps/" + name) << text; }

    GameDirectory directory{GameDirectory::defaultMap(), GameDirectory::Assets::None};
    std::ostringstream warnings;
};

std::vector<std::string> namesOf(const MapCatalog& catalog)
{
    std::vector<std::string> names;
    for (const MapChoice& map : catalog.maps())
        names.push_back(map.name);
    return names;
}
} // namespace

TEST(MapCatalogNames, ComeFromTheFileName)
{
    const struct
    {
        const char* file;
        const char* shown;
    } cases[] = {
        {"03-long-corridors.txt", "Long corridors"},
        {"01-open-halls.txt", "Open halls"},
        {"12-a.txt", "A"},
        {"7-Up-and-down.txt", "Up and down"},
        {"old-town.txt", "Old town"},  // no number to drop
        {"2049.txt", "2049"},          // a number alone is the name
        {"05-3-doors.txt", "3 doors"}, // only the leading number goes
        {"10-already Spaced.txt", "Already Spaced"},
        {"maps/04-open-ground.txt", "Open ground"}, // the folder is not part of the name
        {".hidden.txt", "Hidden"},                  // leading dots and hyphens are no part of it
        {"-odd.txt", "Odd"},
        {"08--.-dashes-.txt", "Dashes "},
        {"---.txt", "   "},                 // a name of nothing else keeps them, as spaces
        {"two\nlines.txt", "Two\\nlines"},  // control characters are written as escapes
        {"caf\xe9.txt", "Caf\\xe9"},        // so is a byte that is not UTF-8
        {"caf\xc3\xa9.txt", "Caf\xc3\xa9"}, // UTF-8 stays as it is
    };
    for (const auto& c : cases)
        EXPECT_EQ(MapCatalog::shownName(c.file), c.shown) << c.file;
}

TEST_F(MapFolder, OffersTheDefaultFirstThenTheFolderInFileNameOrder)
{
    const std::string map = GameDirectory::defaultMap();
    write("10-last.txt", map);
    write("02-second.txt", map);
    write("01-first.txt", map);
    write("notes.md", map); // not a map file
    write("README", map);   // not a map file

    const MapCatalog catalog("TileMap.txt", "maps/", warnings);
    EXPECT_EQ(namesOf(catalog), (std::vector<std::string>{"Quarantine", "First", "Second", "Last"}));
    ASSERT_EQ(catalog.maps().size(), 4u);
    EXPECT_EQ(catalog.maps()[0].path, "TileMap.txt");
    EXPECT_EQ(std::filesystem::path(catalog.maps()[1].path), std::filesystem::path("maps/01-first.txt"));
    EXPECT_EQ(std::filesystem::path(catalog.maps()[3].path), std::filesystem::path("maps/10-last.txt"));
    EXPECT_EQ(warnings.str(), "");
}

TEST_F(MapFolder, LeavesOutUnusableMapsWithOneWarningLineEach)
{
    write("01-good.txt", GameDirectory::defaultMap());
    write("02-words.txt", "a map\n");
    write("03-empty.txt", "");
    write("04-zero.txt", "0\n");
    write("05-huge.txt", "100000\n1 1 1\n");
    // Neither a folder nor a pipe is a map file, whatever it holds; the pipe is never waited on.
    std::filesystem::create_directory("maps/06-folder.txt");
    write("06-folder.txt/01-inside.txt", GameDirectory::defaultMap());
    const NamedPipe pipe("maps/07-pipe.txt", GameDirectory::defaultMap());
    std::filesystem::create_directory_symlink("06-folder.txt", "maps/08-folder-link.txt");

    const MapCatalog catalog("TileMap.txt", "maps/", warnings);
    EXPECT_EQ(namesOf(catalog), (std::vector<std::string>{"Quarantine", "Good"}));

    std::istringstream lines(warnings.str());
    std::vector<std::string> warned;
    for (std::string line; std::getline(lines, line);)
        warned.push_back(line);
    ASSERT_EQ(warned.size(), 7u) << warnings.str();
    const char* files[] = {"02-words.txt",  "03-empty.txt", "04-zero.txt",       "05-huge.txt",
                           "06-folder.txt", "07-pipe.txt",  "08-folder-link.txt"};
    for (std::size_t i = 0; i < warned.size(); ++i)
        EXPECT_NE(warned[i].find(files[i]), std::string::npos) << warned[i];
}

TEST_F(MapFolder, AMissingFolderOffersOnlyTheDefault)
{
    const MapCatalog catalog("TileMap.txt", "no-such-folder/", warnings);
    ASSERT_EQ(catalog.maps().size(), 1u);
    EXPECT_EQ(catalog.maps()[0].path, "TileMap.txt");
    EXPECT_EQ(catalog.maps()[0].name, "Quarantine");
    EXPECT_EQ(warnings.str(), "");
}

TEST_F(MapFolder, TheDefaultIsOfferedEvenWhenMissingSoThatLoadingItStopsTheGame)
{
    directory.removeMap();
    write("01-good.txt", GameDirectory::defaultMap());
    const MapCatalog catalog("TileMap.txt", "maps/", warnings);
    EXPECT_EQ(namesOf(catalog), (std::vector<std::string>{"Quarantine", "Good"}));
    EXPECT_EQ(warnings.str(), "");
}
