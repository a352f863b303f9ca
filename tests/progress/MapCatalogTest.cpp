// SPDX-License-Identifier: GPL-3.0-or-later

#include "progress/MapCatalog.hpp"

#include "support/GameDirectory.hpp"
#include "support/NamedPipe.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <unistd.h>

namespace
{
/// A working directory with a usable "TileMap.txt" and an empty "maps/" folder.
class MapFolder : public ::testing::Test
{
protected:
    // Members are constructed before this body runs, so directory has already set up the working
    // directory and the relative "maps" lands inside it.
    MapFolder() { std::filesystem::create_directory("maps"); }

    /// Writes a file of the maps folder.
    static void write(const std::string& name, const std::string& text) { std::ofstream("maps/" + name) << text; }

    // Declared first and so destroyed last among the fixture's members. GoogleTest builds a new
    // fixture for each test, so files written by one test are not carried over into the next.
    GameDirectory directory{GameDirectory::defaultMap(), GameDirectory::Assets::None};
    // Handed to the catalogue as its output for warnings, so a test can check the exact text or
    // that nothing was said.
    std::ostringstream warnings;
};

// The names in the order offered, the default map included, so one comparison checks which maps
// are present, their order and that there are no extras.
std::vector<std::string> namesOf(const MapCatalog& catalog)
{
    std::vector<std::string> names;
    for (const MapChoice& map : catalog.maps())
        names.push_back(map.name);
    return names;
}
} // namespace

// Works on the name alone: none of these files exists. Tracing "08--.-dashes-.txt": the extension
// and the leading number go, then the run "--.-", the last hyphen becomes a space and the first
// letter a capital, which gives "Dashes " with its trailing blank.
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
    // Written out of order on purpose, so the sorted result cannot come from the order of
    // creation. A directory listing promises no order of its own.
    write("10-last.txt", map);
    write("02-second.txt", map);
    write("01-first.txt", map);
    write("notes.md", map); // not a map file
    write("README", map);   // not a map file

    const MapCatalog catalog("TileMap.txt", "maps/", warnings);
    EXPECT_EQ(namesOf(catalog), (std::vector<std::string>{"Quarantine", "First", "Second", "Last"}));
    // An assertion rather than an expectation, because the lines below index up to maps()[3] and
    // would read past the end of a shorter list.
    ASSERT_EQ(catalog.maps().size(), 4u);
    EXPECT_EQ(catalog.maps()[0].path, "TileMap.txt");
    // Compared as paths, not as text, so a doubled separator between the folder and the file name
    // would make no difference.
    EXPECT_EQ(std::filesystem::path(catalog.maps()[1].path), std::filesystem::path("maps/01-first.txt"));
    EXPECT_EQ(std::filesystem::path(catalog.maps()[3].path), std::filesystem::path("maps/10-last.txt"));
    EXPECT_EQ(warnings.str(), "");
}

TEST_F(MapFolder, LeavesOutUnusableMapsWithOneWarningLineEach)
{
    // The one usable map, which shows that the bad entries after it do not stop the folder from
    // being offered.
    write("01-good.txt", GameDirectory::defaultMap());
    write("02-words.txt", "a map\n");
    write("03-empty.txt", "");
    write("04-zero.txt", "0\n");
    // The first number is the side, so this file announces 100000 tiles a side and then supplies
    // three codes.
    write("05-huge.txt", "100000\n1 1 1\n");
    // Neither a folder nor a pipe is a map file, whatever it holds; the pipe is never waited on.
    std::filesystem::create_directory("maps/06-folder.txt");
    // A valid map inside the folder: if the catalogue looked into subfolders, "Inside" would turn
    // up among the names.
    write("06-folder.txt/01-inside.txt", GameDirectory::defaultMap());
    // The pipe carries a valid map too, so it can only be left out for what it is, not for what it
    // holds.
    const NamedPipe pipe("maps/07-pipe.txt", GameDirectory::defaultMap());
    // A relative link target is resolved from the folder holding the link, so this points to
    // maps/06-folder.txt although the working directory is one level up.
    std::filesystem::create_directory_symlink("06-folder.txt", "maps/08-folder-link.txt");

    const MapCatalog catalog("TileMap.txt", "maps/", warnings);
    EXPECT_EQ(namesOf(catalog), (std::vector<std::string>{"Quarantine", "Good"}));

    std::istringstream lines(warnings.str());
    std::vector<std::string> warned;
    for (std::string line; std::getline(lines, line);)
        warned.push_back(line);
    // Stops here on a wrong count, since the loop below uses each warning's index to look into the
    // seven names of files.
    ASSERT_EQ(warned.size(), 7u) << warnings.str();
    const char* files[] = {"02-words.txt",  "03-empty.txt", "04-zero.txt",       "05-huge.txt",
                           "06-folder.txt", "07-pipe.txt",  "08-folder-link.txt"};
    // Matching the i-th warning with the i-th file also fixes the order: warnings come in file
    // name order, like the maps.
    for (std::size_t i = 0; i < warned.size(); ++i)
        EXPECT_NE(warned[i].find(files[i]), std::string::npos) << warned[i];
}

// The fixture has already made "maps", so another folder name is needed here. A missing folder is
// a normal case and gives no warning.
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
    // Must come before the catalogue is built, as the constructor is what reads the files. No
    // warning is expected either, unlike for an unusable map in the folder.
    directory.removeMap();
    write("01-good.txt", GameDirectory::defaultMap());
    const MapCatalog catalog("TileMap.txt", "maps/", warnings);
    EXPECT_EQ(namesOf(catalog), (std::vector<std::string>{"Quarantine", "Good"}));
    EXPECT_EQ(warnings.str(), "");
}

namespace
{
/// A map of five tiles a side with the given codes inside its walls, row by row (nine codes).
std::string smallMap(const std::string& inside)
{
    // Extraction skips any run of blanks, so the double spaces that callers put between rows are
    // only for the reader. "2 0 0  0 0 0  0 0 3" becomes the inner rows "1 2 0 0 1", "1 0 0 0 1"
    // and "1 0 0 3 1", with a zombie (2) in one corner and a human (3) in the opposite one.
    std::istringstream codes(inside);
    std::string text = "5\n1 1 1 1 1\n";
    for (int row = 0; row < 3; ++row)
    {
        text += "1";
        for (int column = 0; column < 3; ++column)
        {
            // Fresh for each tile: with fewer than nine codes it stays empty and the row comes out
            // short, so callers must pass all nine.
            std::string code;
            codes >> code;
            text += " " + code;
        }
        text += " 1\n";
    }
    return text + "1 1 1 1 1\n";
}
} // namespace

TEST_F(MapFolder, NumbersTheOfferedFolderMapsFromOneAndLeavesTheDefaultUnnumbered)
{
    const std::string map = GameDirectory::defaultMap();
    write("01-first.txt", map);
    // Placed between two good maps, so the number of the one after it tells whether a gap is left:
    // "Third" must be 2, not 3.
    write("02-broken.txt", "not a map");
    write("03-third.txt", map);

    const MapCatalog catalog("TileMap.txt", "maps/", warnings);
    ASSERT_EQ(namesOf(catalog), (std::vector<std::string>{"Quarantine", "First", "Third"}));
    // A map left out takes no place in the progression.
    EXPECT_EQ(catalog.maps()[0].number, 0);
    EXPECT_EQ(catalog.maps()[1].number, 1);
    EXPECT_EQ(catalog.maps()[2].number, 2);
    EXPECT_EQ(catalog.maps()[0].difficulty, MapCatalog::DefaultMapLabel);
    EXPECT_EQ(catalog.maps()[0].hint, "");
}

TEST_F(MapFolder, ReadsEachMapsLabelAndHintFromTheDescriptionBesideIt)
{
    // The cases with zero bytes pass an explicit length, because a string built from a plain
    // literal would end at the first zero. A control character inside a value turns into a blank,
    // as in "bell  and", while those at its end are trimmed, as in "Easy".
    const struct
    {
        // No value means no file at all, while an empty string means an empty file. Both must end
        // in "Custom" and no hint.
        std::optional<std::string> description; ///< Text of "01-room.info", if there is one
        const char* difficulty;
        const char* hint;
    } cases[] = {
        {std::nullopt, "Custom", ""},
        {"difficulty Tutorial\nhint Turrets shoot what they can see: guard the door.\n", "Tutorial",
         "Turrets shoot what they can see: guard the door."},
        {"hint Only a hint\n", "Custom", "Only a hint"},
        {"colour red\ndifficulty Hard\nauthor someone\n", "Hard", ""},          // unknown keys ignored
        {"difficulty Hard\r\nhint Windows lines\r\n", "Hard", "Windows lines"}, // carriage returns dropped
        {"difficulty   Very hard  \n\thint\tTabs and blanks \n", "Very hard", "Tabs and blanks"},
        {"difficulty\nhint \n", "Custom", ""},                                    // keys without values
        {"Difficulty Hard\nHINT loud\n", "Custom", ""},                           // keys are lower case
        {"difficulty Easy\nhint bell\a and\x01 null", "Easy", "bell  and  null"}, // control characters
        {"", "Custom", ""},
        {std::string("\xff\xfe\0\x01 binary\x9c\n", 13), "Custom", ""},
        {std::string("difficulty Easy\0\0\n", 18), "Easy", ""},
        {"difficulty Easy", "Easy", ""}, // no line feed at the end
    };
    const std::string map = GameDirectory::defaultMap();
    write("01-room.txt", map);
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.description.value_or("(no description)"));
        // Each case starts without the description of the one before, so a case with no
        // description holds wherever it stands in the table. Removing a file that is not there is
        // no error.
        std::filesystem::remove("maps/01-room.info");
        if (c.description)
            std::ofstream("maps/01-room.info", std::ios::binary) << *c.description;
        const MapCatalog catalog("TileMap.txt", "maps/", warnings);
        ASSERT_EQ(catalog.maps().size(), 2u);
        EXPECT_EQ(catalog.maps()[1].difficulty, c.difficulty);
        EXPECT_EQ(catalog.maps()[1].hint, c.hint);
    }
    // The stream is shared by all the cases, so this one check covers every catalogue built in the
    // loop.
    EXPECT_EQ(warnings.str(), "");
}

TEST_F(MapFolder, ADamagedDescriptionOnlyLosesTheLabelAndHint)
{
    const std::string map = GameDirectory::defaultMap();
    write("01-folder.txt", map);
    // A folder where the description file would be, so the name exists but there is no text to
    // read.
    std::filesystem::create_directory("maps/01-folder.info");
    write("02-pipe.txt", map);
    // A pipe that never ends: a description read to its end would hang the game.
    const NamedPipe pipe("maps/02-pipe.info", "difficulty Easy\n");
    write("03-huge.txt", map);
    {
        // The inner block closes the stream, so the whole file is written out before the catalogue
        // reads it. The hint comes after 1 << 20 = 1048576 filler characters, far beyond the part
        // that is read.
        std::ofstream huge("maps/03-huge.info", std::ios::binary);
        huge << "difficulty Huge\n" << std::string(1 << 20, 'x') << "\nhint Far down\n";
    }
    write("04-unreadable.txt", map);
    write("04-unreadable.info", "difficulty Secret\n");
    std::filesystem::permissions("maps/04-unreadable.info", std::filesystem::perms::none);

    const MapCatalog catalog("TileMap.txt", "maps/", warnings);
    ASSERT_EQ(namesOf(catalog), (std::vector<std::string>{"Quarantine", "Folder", "Pipe", "Huge", "Unreadable"}));
    EXPECT_EQ(catalog.maps()[1].difficulty, "Custom");
    EXPECT_EQ(catalog.maps()[2].difficulty, "Custom");
    // Only the start of a large description is read.
    EXPECT_EQ(catalog.maps()[3].difficulty, "Huge");
    EXPECT_EQ(catalog.maps()[3].hint, "");
    // Only the label depends on who runs the test: root would get "Secret". That the map itself is
    // offered is checked for every user above.
    if (getuid() != 0) // root reads whatever the permissions say
    {
        EXPECT_EQ(catalog.maps()[4].difficulty, "Custom");
    }
    EXPECT_EQ(warnings.str(), "");
}

TEST_F(MapFolder, LeavesOutMapsWithoutHumansOrZombiesWithOneWarningLineEach)
{
    // Only codes 2 and 3 count as zombies and humans. The 4, 5 and 6 in the maps below are there
    // to show that other codes do not stand in for either.
    write("01-both.txt", smallMap("2 0 0  0 0 0  0 0 3"));
    write("02-no-zombies.txt", smallMap("3 0 0  0 4 0  0 0 3"));
    write("03-no-humans.txt", smallMap("2 0 0  0 6 0  0 0 2"));
    write("04-empty.txt", smallMap("0 0 0  0 5 0  0 0 0"));
    write("05-also-both.txt", smallMap("0 3 0  0 2 0  0 0 0"));

    const MapCatalog catalog("TileMap.txt", "maps/", warnings);
    EXPECT_EQ(namesOf(catalog), (std::vector<std::string>{"Quarantine", "Both", "Also both"}));
    // "Also both" is the fifth file but the second map offered from the folder, so its number is
    // 2.
    EXPECT_EQ(catalog.maps()[2].number, 2);
    EXPECT_EQ(warnings.str(), "Map maps/02-no-zombies.txt has no zombies; it is left out of the choice.\n"
                              "Map maps/03-no-humans.txt has no humans; it is left out of the choice.\n"
                              "Map maps/04-empty.txt has neither humans nor zombies; it is left out of the choice.\n");
}

TEST_F(MapFolder, TheDefaultMapIsOfferedEvenWithoutZombies)
{
    // Humans only, which would get a map in the folder left out with a warning. The default is
    // exempt from that check.
    directory.writeMap(smallMap("3 0 0  0 0 0  0 0 3"));
    const MapCatalog catalog("TileMap.txt", "maps/", warnings);
    EXPECT_EQ(namesOf(catalog), (std::vector<std::string>{"Quarantine"}));
    EXPECT_EQ(warnings.str(), "");
}

TEST_F(MapFolder, AMapNamedOnTheCommandLineIsRefusedOnlyWhenItIsNoGame)
{
    const struct
    {
        const char* file;
        std::string text; ///< Empty: no such file
        // Null when the map must be accepted, in which case no message may come back.
        const char* refusal;
    } cases[] = {
        {"game.txt", smallMap("2 0 0  0 0 0  0 0 3"), nullptr},
        {"calm.txt", smallMap("3 0 0  0 0 0  0 0 3"),
         "quarantide: map 'calm.txt' has no zombies, so there is no game to play"},
        {"lost.txt", smallMap("2 0 0  0 0 0  0 0 0"),
         "quarantide: map 'lost.txt' has no humans, so there is no game to play"},
        {"walls.txt", smallMap("1 1 1  1 1 1  1 1 1"),
         "quarantide: map 'walls.txt' has neither humans nor zombies, so there is no game to play"},
        // A map that cannot be read is not refused here: loading it stops the game with its message.
        {"words.txt", "no map here", nullptr},
        {"missing.txt", "", nullptr},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.file);
        // The stream is a temporary that closes at the end of the statement, so the text is on
        // disk before the map is examined.
        if (!c.text.empty())
            std::ofstream(c.file) << c.text;
        const std::optional<std::string> refusal = MapCatalog::refusal(c.file);
        // The null case needs its own branch, since a std::string must not be built from a null
        // pointer.
        if (c.refusal)
            EXPECT_EQ(refusal, std::string(c.refusal));
        else
            EXPECT_EQ(refusal, std::nullopt);
    }
}

TEST_F(MapFolder, AMapNamedOnTheCommandLineIsUnnumberedWithItsDescription)
{
    // A folder other than "maps", with a blank in its name: the description is found beside the
    // map itself, and the shown name drops both folder and number.
    std::filesystem::create_directory("my maps");
    std::ofstream("my maps/05-river.txt") << GameDirectory::defaultMap();
    std::ofstream("my maps/05-river.info") << "difficulty Hard\nhint Hold the bridge.\n";
    const MapChoice described = MapCatalog::choiceOf("my maps/05-river.txt");
    EXPECT_EQ(described.name, "River");
    EXPECT_EQ(described.number, 0);
    EXPECT_EQ(described.difficulty, "Hard");
    EXPECT_EQ(described.hint, "Hold the bridge.");

    // A map without a description, and one whose name has no extension.
    std::ofstream("plain") << GameDirectory::defaultMap();
    // TileMap.txt gets the custom label here, although the catalogue gives the same file
    // DefaultMapLabel when it offers it as the default: the label depends on how the map was
    // chosen.
    for (const char* file : {"TileMap.txt", "plain"})
    {
        const MapChoice own = MapCatalog::choiceOf(file);
        EXPECT_EQ(own.difficulty, MapCatalog::CustomLabel) << file;
        EXPECT_EQ(own.hint, "") << file;
    }
}
