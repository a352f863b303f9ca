// The record book of best results: the ordering of results, the record file's round trip, and
// every way the file can fail (missing, unreadable, corrupt, unwritable, saved by several games at
// once), none of which may throw, lose a record kept on the disk or lose the results of the game
// being played.

#include "progress/RecordBook.hpp"

#include "support/TemporaryFolder.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <signal.h>
#include <sstream>
#include <stdexcept>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace
{
/// A won or lost game.
GameResult won(int saved, int starting, std::uint32_t steps)
{
    return {true, saved, starting, steps};
}
GameResult lost(int saved, int starting, std::uint32_t steps)
{
    return {false, saved, starting, steps};
}

std::string text(const GameResult& result)
{
    return RecordBook::describe(result);
}

/// A map by its name, with a content key of its own for each name: the keys of the tests need not
/// come from map files, any 16 lower-case hex digits do.
MapIdentity map(const std::string& name)
{
    char key[17];
    std::snprintf(key, sizeof key, "%016llx", static_cast<unsigned long long>(std::hash<std::string>()(name)));
    return {name, key};
}

/// True when the process may read and write whatever the permission bits say (root may).
bool ignoresPermissions()
{
    return geteuid() == 0;
}

/// What a record folder holds after a save, and nothing else: the lock file and the record file.
std::vector<std::string> recordAndLock()
{
    return {RecordBook::LockFileName, RecordBook::FileName};
}

/// A fresh temporary folder for record files, removed after the test.
struct RecordBookFiles : ::testing::Test
{
    RecordBookFiles() : root(temporary.path()), folder(root / "quarantide"), recordFile(folder / RecordBook::FileName)
    {
    }

    /// Writes the record file with the given text, creating its folder.
    void writeRecordFile(const std::string& content) const
    {
        fs::create_directories(folder);
        std::ofstream(recordFile, std::ios::binary) << content;
    }

    /// The whole text of a file.
    static std::string readFile(const fs::path& path)
    {
        std::ifstream in(path, std::ios::binary);
        std::stringstream content;
        content << in.rdbuf();
        return content.str();
    }

    /// Names of the entries of the record folder, sorted.
    std::vector<std::string> folderEntries() const
    {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    /// Names of the record files kept aside in the record folder: "records-<date>.txt", sorted.
    std::vector<std::string> keptAside() const
    {
        std::vector<std::string> names;
        for (const std::string& name : folderEntries())
        {
            if (name.rfind("records-", 0) == 0 && name.size() > 12 && name.compare(name.size() - 4, 4, ".txt") == 0)
                names.push_back(name);
        }
        return names;
    }

    TemporaryFolder temporary{"quarantide-records"}; ///< Removed after the test, whatever its permissions
    fs::path root;                                   ///< The temporary folder, standing for the data home
    fs::path folder;                                 ///< The game's data folder within it
    fs::path recordFile;                             ///< The record file within that
};
} // namespace

TEST(GameResult, MoreHumansSavedThenVictoryThenTimeDecide)
{
    struct Case
    {
        GameResult better; ///< Must beat the other
        GameResult worse;  ///< Must not beat the better one
        const char* why;
    };
    const Case cases[] = {
        {lost(7, 9, 9000), won(6, 9, 600), "more humans saved beats a victory"},
        {won(3, 9, 9000), won(2, 9, 600), "more humans saved beats a faster victory"},
        {won(1, 2, 600), won(0, 9, 600), "counts saved, not the share of the map's humans"},
        {won(5, 9, 9000), lost(5, 9, 600), "at equal humans a victory beats a loss"},
        {won(0, 9, 9000), lost(0, 9, 600), "even with no human saved"},
        {won(5, 9, 3000), won(5, 9, 3001), "at equal humans the faster victory"},
        {lost(0, 9, 3001), lost(0, 9, 3000), "at equal humans the loss held out longer"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.why);
        EXPECT_TRUE(c.better.beats(c.worse));
        EXPECT_FALSE(c.worse.beats(c.better));
    }
    // An equal result is no improvement.
    EXPECT_FALSE(won(5, 9, 3000).beats(won(5, 9, 3000)));
    EXPECT_FALSE(lost(0, 9, 3000).beats(lost(0, 9, 3000)));
}

TEST(GameResult, IsANewBestWhenItBeatsThePreviousOneOrIsAFirstResultWorthTheName)
{
    const struct
    {
        GameResult result;
        std::optional<GameResult> previous;
        bool newBest;
        const char* why;
    } cases[] = {
        {lost(0, 9, 900), std::nullopt, false, "a first loss with no human saved"},
        {lost(0, 0, 900), std::nullopt, false, "a first loss on a map without humans"},
        {lost(1, 9, 900), std::nullopt, true, "a first loss that saved a human"},
        {won(0, 9, 900), std::nullopt, true, "a first victory, even with none saved"},
        {won(9, 9, 900), std::nullopt, true, "a first victory"},
        {lost(0, 9, 900), lost(0, 9, 900), false, "a loss as good as the previous one"},
        {lost(0, 9, 800), lost(0, 9, 900), false, "a loss held out less long"},
        {lost(2, 9, 9000), won(3, 9, 900), false, "a loss that saved fewer"},
        {lost(0, 9, 901), lost(0, 9, 900), true, "a loss held out longer"},
        {lost(4, 9, 900), won(3, 9, 900), true, "a loss that saved more"},
        {won(3, 9, 800), won(3, 9, 900), true, "a faster victory"},
        {won(3, 9, 900), won(3, 9, 800), false, "a slower victory"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(c.result.isNewBest(c.previous), c.newBest);
    }
}

TEST(GameResult, StarsForAVictoryThreeQuartersSavedAndAllSaved)
{
    const struct
    {
        GameResult result;
        int stars;
    } cases[] = {
        {lost(0, 9, 5400), 0},  // a loss earns nothing
        {lost(9, 9, 5400), 0},  // not even with every human still counted
        {won(1, 9, 600), 1},    // any victory earns one
        {won(6, 9, 600), 1},    // two thirds are not enough for two
        {won(8, 11, 600), 1},   // 72.7 %: just under three quarters
        {won(3, 4, 600), 2},    // exactly three quarters
        {won(9, 12, 600), 2},   // exactly three quarters of a larger map
        {won(10, 11, 600), 2},  // all but one
        {won(4, 4, 600), 3},    // every human saved
        {won(1, 1, 600), 3},    // a single human, saved
        {won(99, 100, 600), 2}, // one lost is enough to miss the third
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::string(c.result.won ? "won " : "lost ") + std::to_string(c.result.humansSaved) + " of " +
                     std::to_string(c.result.startingHumans));
        EXPECT_EQ(c.result.stars(), c.stars);
    }
}

TEST(RecordBook, KeepsOnlyAnImprovementAndSaysWhenItIsANewBest)
{
    RecordBook book{fs::path()};
    EXPECT_EQ(book.best(map("First Room")), std::nullopt);
    EXPECT_TRUE(book.offer(map("First Room"), lost(0, 9, 900)));
    EXPECT_FALSE(book.offer(map("First Room"), lost(0, 9, 800)));
    EXPECT_TRUE(book.offer(map("First Room"), won(4, 9, 5000)));
    EXPECT_FALSE(book.offer(map("First Room"), won(4, 9, 5000)));
    EXPECT_FALSE(book.offer(map("First Room"), lost(4, 9, 100)));
    EXPECT_TRUE(book.offer(map("First Room"), won(4, 9, 4999)));
    // Each map content has its own best: another map under the same name is another map, and
    // the same map under another name the same one.
    const MapIdentity firstRoom = map("First Room");
    EXPECT_TRUE(book.offer({"First Room", map("other tiles").contentKey}, lost(0, 9, 1)));
    EXPECT_TRUE(book.offer(map("first room"), lost(0, 9, 1)));
    EXPECT_FALSE(book.offer({"First room, renamed", firstRoom.contentKey}, won(4, 9, 5000)));
    EXPECT_EQ(book.best({"First room, renamed", firstRoom.contentKey})->steps, 4999u);

    ASSERT_TRUE(book.best(map("First Room")).has_value());
    const GameResult best = *book.best(map("First Room"));
    EXPECT_TRUE(best.won);
    EXPECT_EQ(best.humansSaved, 4);
    EXPECT_EQ(best.startingHumans, 9);
    EXPECT_EQ(best.steps, 4999u);
    EXPECT_EQ(book.size(), 3u);
}

TEST(RecordBook, RefusesResultsThatCannotHappen)
{
    RecordBook book{fs::path()};
    for (const GameResult& result : {won(10, 9, 60), lost(-1, 9, 60), won(0, -1, 60)})
    {
        SCOPED_TRACE(text(result));
        EXPECT_FALSE(book.offer(map("First Room"), result));
        EXPECT_EQ(book.best(map("First Room")), std::nullopt);
    }
    // Nor a result on a map without a key (its file could not be read), or with a key the record
    // file could not hold.
    for (const char* key : {"", "-", "0123456789ABCDEF", "0123456789abcde", "0123456789abcdef0", "0123456789 bcdef"})
    {
        SCOPED_TRACE(key);
        EXPECT_FALSE(book.offer({"First Room", key}, won(1, 1, 60)));
        EXPECT_EQ(book.best({"First Room", key}), std::nullopt);
    }
    EXPECT_EQ(book.size(), 0u);
}

TEST(RecordBook, DescribesTheBestForTheScreen)
{
    struct Case
    {
        GameResult result;
        const char* text;
    };
    const Case cases[] = {
        {won(7, 9, 192 * 60), "Best: 7 of 9 saved, won in 3:12"},
        {won(7, 9, 192 * 60 + 59), "Best: 7 of 9 saved, won in 3:12"}, // whole seconds, rounded down
        {lost(0, 12, 65 * 60), "Best: 0 of 12 saved, lost after 1:05"},
        {won(1, 1, 59), "Best: 1 of 1 saved, won in 0:00"},
        {won(1, 1, 3599 * 60 + 59), "Best: 1 of 1 saved, won in 59:59"},
        {lost(0, 3, 3600 * 60), "Best: 0 of 3 saved, lost after 1:00:00"},
        {lost(2, 3, (25 * 3600 + 61) * 60), "Best: 2 of 3 saved, lost after 25:01:01"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RecordBook::describe(c.result), c.text);

    RecordBook book{fs::path()};
    EXPECT_EQ(book.describeBest(map("First Room")), "No result yet");
    book.offer(map("First Room"), won(7, 9, 192 * 60));
    EXPECT_EQ(book.describeBest(map("First Room")), "Best: 7 of 9 saved, won in 3:12");
    EXPECT_EQ(book.describeBest(map("Second Room")), "No result yet");
}

TEST(RecordBook, FindsThePlayersDataFolderFromTheEnvironment)
{
    struct Case
    {
        const char* xdgDataHome;
        const char* home;
        const char* folder; ///< Expected; empty for none
    };
    const Case cases[] = {
        {"/data", "/home/ana", "/data/quarantide"},
        {"/data/", "/home/ana", "/data/quarantide"},
        {"/data with space", nullptr, "/data with space/quarantide"},
        {nullptr, "/home/ana", "/home/ana/.local/share/quarantide"},
        {"", "/home/ana", "/home/ana/.local/share/quarantide"},              // set but empty
        {"relative/data", "/home/ana", "/home/ana/.local/share/quarantide"}, // not absolute
        {nullptr, nullptr, ""},
        {"", "", ""},
        {"relative/data", "relative/home", ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.xdgDataHome ? c.xdgDataHome : "(unset)") + ", " + (c.home ? c.home : "(unset)"));
        EXPECT_EQ(RecordBook::playerFolder(c.xdgDataHome, c.home), fs::path(c.folder));
    }
}

TEST_F(RecordBookFiles, ThePlayersBookLivesInTheDataHomeOfTheEnvironment)
{
    const char* previous = std::getenv("XDG_DATA_HOME");
    const std::string saved = previous ? previous : "";
    setenv("XDG_DATA_HOME", root.c_str(), 1);
    {
        RecordBook book;
        EXPECT_EQ(book.file(), recordFile);
        book.offer(map("First Room"), won(7, 9, 11520));
        EXPECT_TRUE(book.save());
    }
    if (previous)
        setenv("XDG_DATA_HOME", saved.c_str(), 1);
    else
        unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(RecordBook(folder).best(map("First Room"))->steps, 11520u);
}

TEST_F(RecordBookFiles, WritesTheRecordFileAsDocumented)
{
    // A record of a file without keys is written back with "-" for its key.
    writeRecordFile("quarantide records 1\n"
                    "lost 0 12 5400 The Long Hall\n");
    RecordBook book(folder);
    book.offer({"Last Room", "c0ffee0000000001"}, lost(1, 3, 600));
    book.offer({"First Room", "3f29a6c01b7d4e85"}, won(7, 9, 11520));
    ASSERT_TRUE(book.save());
    EXPECT_EQ(readFile(recordFile), "quarantide records 2\n"
                                    "won 7 9 11520 3f29a6c01b7d4e85 First Room\n"
                                    "lost 1 3 600 c0ffee0000000001 Last Room\n"
                                    "lost 0 12 5400 - The Long Hall\n");
}

TEST_F(RecordBookFiles, RoundTripsEveryNameAndResult)
{
    const std::pair<std::string, GameResult> records[] = {
        {"First Room", won(7, 9, 11520)},
        {"  spaces around  ", lost(0, 12, 5400)},
        {"tab\tinside", won(1, 1, 0)},
        {"back\\slash \\n not a line break", won(2, 3, 4294967295u)},
        {"line\nbreak and\r\nreturn", lost(2147483647, 2147483647, 1)},
        {"ends with a backslash\\", lost(0, 0, 0)},
        {"Überfall – 僵尸", won(3, 4, 600)},
        {"", won(1, 2, 3)},
    };
    RecordBook book(folder);
    for (const auto& [name, result] : records)
        ASSERT_TRUE(book.offer(map(name), result)) << name;
    ASSERT_TRUE(book.save());

    const RecordBook reloaded(folder);
    EXPECT_EQ(reloaded.size(), std::size(records));
    for (const auto& [name, result] : records)
    {
        SCOPED_TRACE(name);
        const std::optional<GameResult> best = reloaded.best(map(name));
        ASSERT_TRUE(best.has_value());
        EXPECT_EQ(best->won, result.won);
        EXPECT_EQ(best->humansSaved, result.humansSaved);
        EXPECT_EQ(best->startingHumans, result.startingHumans);
        EXPECT_EQ(best->steps, result.steps);
    }
}

TEST_F(RecordBookFiles, AMissingFileOrFolderGivesNoRecordsAndSavingCreatesThem)
{
    folder = root / "data" / "deeper" / "quarantide"; // not there yet
    recordFile = folder / RecordBook::FileName;
    RecordBook book(folder);
    EXPECT_EQ(book.size(), 0u);
    EXPECT_EQ(book.file(), recordFile);
    book.offer(map("First Room"), won(7, 9, 11520));
    ASSERT_TRUE(book.save());
    EXPECT_TRUE(fs::is_regular_file(recordFile));

    fs::remove(recordFile); // the folder stays, the file goes
    book.load();
    EXPECT_EQ(book.size(), 0u);
}

TEST_F(RecordBookFiles, AnUnreadableFileGivesNoRecordsAndIsKeptAsideRatherThanWrittenOver)
{
    enum Outcome
    {
        KeptAside,      ///< Moved aside whole; the session's results go to a fresh file
        WrittenThrough, ///< A link to nothing: the file is made where it points
        Untouched       ///< Nothing a save may move: it fails, and the results stay in memory
    };
    struct Case
    {
        const char* what;
        std::function<void(const fs::path&)> spoil; ///< Makes the record file unreadable
        Outcome outcome;
    };
    const Case cases[] = {
        {"no read permission", [](const fs::path& file) { fs::permissions(file, fs::perms::none); }, KeptAside},
        {"a folder in its place",
         [](const fs::path& file)
         {
             fs::remove(file);
             fs::create_directory(file);
         },
         Untouched},
        {"a link to nowhere",
         [](const fs::path& file)
         {
             fs::remove(file);
             fs::create_symlink("nowhere.txt", file);
         },
         WrittenThrough},
        {"a link to itself",
         [](const fs::path& file)
         {
             fs::remove(file);
             fs::create_symlink(file.filename(), file);
         },
         KeptAside},
        // Opening a pipe for reading waits for a writer: the game must not wait for one.
        {"a named pipe",
         [](const fs::path& file)
         {
             fs::remove(file);
             mkfifo(file.c_str(), 0600);
         },
         KeptAside},
        // Reading this fails with an input/output error, even for root.
        {"a file whose reading fails",
         [](const fs::path& file)
         {
             fs::remove(file);
             fs::create_symlink("/proc/self/mem", file);
         },
         KeptAside},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        if (std::string(c.what) == "no read permission" && ignoresPermissions())
            continue; // root reads it all the same; the test of another user's file stands in for it
        fs::remove_all(folder);
        {
            RecordBook book(folder);
            book.offer(map("First Room"), won(7, 9, 11520));
            ASSERT_TRUE(book.save());
        }
        c.spoil(recordFile);
        const fs::file_type spoiled = fs::symlink_status(recordFile).type();

        std::ostringstream warnings;
        RecordBook book(folder, warnings);
        EXPECT_EQ(book.size(), 0u);
        // The game goes on: its results are kept, and saved unless nothing may be moved.
        EXPECT_TRUE(book.offer(map("Second Room"), lost(0, 3, 600)));
        EXPECT_EQ(book.save(), c.outcome != Untouched);
        EXPECT_EQ(book.best(map("Second Room"))->steps, 600u);

        std::vector<std::string> expected = {RecordBook::LockFileName, RecordBook::FileName};
        const std::vector<std::string> aside = keptAside();
        if (c.outcome == KeptAside)
        {
            // What was there is there still, whole, under a dated name beside the fresh file.
            ASSERT_EQ(aside.size(), 1u);
            EXPECT_EQ(fs::symlink_status(folder / aside[0]).type(), spoiled);
            EXPECT_EQ(warnings.str(), "The record file " + recordFile.string() + " could not be read; it is kept as " +
                                          (folder / aside[0]).string() + " and the new records go to a fresh file.\n");
            EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(recordFile)));
            expected.push_back(aside[0]);
        }
        else
        {
            EXPECT_EQ(aside, std::vector<std::string>());
            EXPECT_EQ(warnings.str(), "");
            EXPECT_EQ(fs::symlink_status(recordFile).type(), spoiled);
        }
        if (c.outcome == WrittenThrough)
            expected.push_back("nowhere.txt");
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(folderEntries(), expected) << "a temporary file was left";
        if (c.outcome != Untouched)
        {
            const RecordBook reloaded(folder);
            EXPECT_EQ(reloaded.size(), 1u);
            EXPECT_EQ(reloaded.best(map("Second Room"))->steps, 600u);
        }
    }
}

TEST_F(RecordBookFiles, ACorruptLineIsSkippedAndTheGoodLinesKept)
{
    const char* badLines[] = {
        "draw 1 2 3 Bad Map",                  // unknown outcome
        "WON 1 2 3 Bad Map",                   // outcome words are lower case
        "won -1 2 3 Bad Map",                  // negative count
        "won +1 2 3 Bad Map",                  // signs are not digits
        "won 5 4 3 Bad Map",                   // more saved than there were
        "won a 2 3 Bad Map",                   // not a number
        "won 1 2 3.5 Bad Map",                 // not a whole number
        "won 1 2 4294967296 Bad Map",          // game time beyond its range
        "won 2147483648 2147483648 3 Bad Map", // counts beyond their range
        "won 1 2 3",                           // no name
        "won  1 2 3 Bad Map",                  // an empty field
        "won 1 2 Bad Map",                     // a field missing
        "won 1 2 3 Bad\\qMap",                 // unknown escape
        "won 1 2 3 Bad Map\\",                 // cut-off escape
        "",                                    // empty line
        "\x01\xff\xfe garbage \x7f",           // stray bytes
    };
    // The same lines in a file with keys, where the key comes before the name; and what is
    // wrong with a key.
    const std::string key = " " + map("Bad Map").contentKey;
    std::vector<std::string> badLinesWithKeys;
    for (const char* bad : badLines)
    {
        std::string line = bad;
        const std::size_t name = line.find(" Bad");
        badLinesWithKeys.push_back(name == std::string::npos ? line : line.insert(name, key));
    }
    for (const char* badKey :
         {"0123456789ABCDEF", "0123456789abcde", "0123456789abcdef0", "0123456789abcdeg", "--", "", "0x0123456789abcd"})
        badLinesWithKeys.push_back(std::string("won 1 2 3 ") + badKey + " Bad Map");
    badLinesWithKeys.push_back("won 1 2 3 Bad Map"); // no key: "Bad" is not one

    const struct
    {
        const char* firstLine;
        std::string firstRoom, longHall; ///< Two good lines
        std::vector<std::string> bad;
    } files[] = {
        {"quarantide records 1", "won 7 9 11520 First Room", "lost 0 12 5400 The Long Hall",
         std::vector<std::string>(std::begin(badLines), std::end(badLines))},
        {"quarantide records 2", "won 7 9 11520 " + map("First Room").contentKey + " First Room",
         "lost 0 12 5400 - The Long Hall", badLinesWithKeys},
    };
    for (const auto& file : files)
    {
        for (const std::string& bad : file.bad)
        {
            SCOPED_TRACE(std::string(file.firstLine) + ": " + bad);
            // The last line needs no line feed.
            writeRecordFile(std::string(file.firstLine) + "\n" + file.firstRoom + "\n" + bad + "\n" + file.longHall);
            RecordBook book(folder);
            EXPECT_EQ(book.size(), 2u);
            EXPECT_EQ(book.best(map("Bad Map")), std::nullopt);
            ASSERT_TRUE(book.best(map("First Room")).has_value());
            EXPECT_EQ(book.best(map("First Room"))->steps, 11520u);
            ASSERT_TRUE(book.best(map("The Long Hall")).has_value());
            EXPECT_EQ(book.best(map("The Long Hall"))->startingHumans, 12);
        }
    }
}

TEST_F(RecordBookFiles, AFileThatIsNotARecordFileGivesNoRecords)
{
    std::string huge = "quarantide records 1\nwon 7 9 11520 First Room\n";
    while (huge.size() <= 1024 * 1024)
        huge += "lost 0 1 1 padding map\n";
    const std::pair<const char*, std::string> files[] = {
        {"empty", ""},
        {"only a line feed", "\n"},
        {"no first line", "won 7 9 11520 First Room\n"},
        {"a later format", "quarantide records 3\nwon 7 9 11520 0123456789abcdef First Room\n"},
        {"a first line with more after it", "quarantide records 2 \nwon 7 9 11520 0123456789abcdef First Room\n"},
        {"binary", std::string("\x89PNG\r\n\x1a\n\0\0\0", 11) + "won 7 9 11520 First Room\n"},
        {"larger than any record file", huge},
    };
    for (const auto& [what, content] : files)
    {
        SCOPED_TRACE(what);
        writeRecordFile(content);
        EXPECT_EQ(RecordBook(folder).size(), 0u);
    }
}

TEST_F(RecordBookFiles, TheBetterOfTwoLinesForOneMapIsKept)
{
    writeRecordFile("quarantide records 1\n"
                    "won 4 9 3000 First Room\n"
                    "won 5 9 9000 First Room\n"
                    "lost 5 9 100 First Room\n");
    const RecordBook book(folder);
    EXPECT_EQ(book.size(), 1u);
    EXPECT_EQ(book.describeBest(map("First Room")), "Best: 5 of 9 saved, won in 2:30");
}

TEST_F(RecordBookFiles, AnUnwritableFolderSavesNothingAndKeepsTheResultsInMemory)
{
    struct Case
    {
        const char* what;
        std::function<fs::path(const fs::path& root)> folder; ///< Makes the folder, gives its path
    };
    const Case cases[] = {
        {"a folder without write permission",
         [](const fs::path& root)
         {
             fs::create_directories(root / "locked" / "quarantide");
             fs::permissions(root / "locked" / "quarantide", fs::perms::owner_read | fs::perms::owner_exec);
             return root / "locked" / "quarantide";
         }},
        {"a parent without write permission",
         [](const fs::path& root)
         {
             fs::create_directories(root / "closed");
             fs::permissions(root / "closed", fs::perms::owner_read | fs::perms::owner_exec);
             return root / "closed" / "quarantide";
         }},
        {"a file where the folder should be",
         [](const fs::path& root)
         {
             std::ofstream(root / "plain-file") << "not a folder\n";
             return root / "plain-file";
         }},
        {"a file where a parent folder should be",
         [](const fs::path& root)
         {
             std::ofstream(root / "plain-file-2") << "not a folder\n";
             return root / "plain-file-2" / "quarantide";
         }},
        {"a name too long for the system",
         [](const fs::path& root) { return root / std::string(300, 'x') / "quarantide"; }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        if (std::string(c.what).find("permission") != std::string::npos && ignoresPermissions())
            continue; // root writes there all the same; the other cases stand in for it
        RecordBook book(c.folder(root));
        EXPECT_EQ(book.size(), 0u);
        EXPECT_TRUE(book.offer(map("First Room"), won(7, 9, 11520)));
        EXPECT_FALSE(book.save());
        EXPECT_EQ(book.describeBest(map("First Room")), "Best: 7 of 9 saved, won in 3:12");
        EXPECT_FALSE(book.offer(map("First Room"), won(7, 9, 11521)));
    }
}

TEST_F(RecordBookFiles, ABookInMemoryOnlyNeverTouchesTheDisk)
{
    RecordBook book{fs::path()};
    EXPECT_EQ(book.file(), fs::path());
    EXPECT_TRUE(book.offer(map("First Room"), won(7, 9, 11520)));
    EXPECT_FALSE(book.save());
    EXPECT_EQ(book.best(map("First Room"))->steps, 11520u);
    EXPECT_TRUE(fs::is_empty(root));
}

TEST_F(RecordBookFiles, ARenameThatCannotHappenLeavesNoTemporaryFile)
{
    // A non-empty folder in the record file's place: the new file is written whole, but cannot
    // take the place.
    fs::create_directories(recordFile / "inside");
    RecordBook book(folder);
    book.offer(map("First Room"), won(7, 9, 11520));
    EXPECT_FALSE(book.save());
    EXPECT_EQ(folderEntries(), recordAndLock());
    EXPECT_TRUE(fs::is_directory(recordFile / "inside"));
}

TEST_F(RecordBookFiles, AWriteCutShortLeavesTheOldFileWhole)
{
    {
        RecordBook book(folder);
        book.offer(map("First Room"), won(7, 9, 11520));
        book.offer(map("The Long Hall"), lost(0, 12, 5400));
        ASSERT_TRUE(book.save());
    }
    const std::string before = readFile(recordFile);

    // A child process whose files may not grow past 16 bytes (which stops root too): the new
    // record file cannot be written whole. Its exit status tells what save() answered.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0)
    {
        signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{16, 16};
        setrlimit(RLIMIT_FSIZE, &limit);
        RecordBook book(folder);
        book.offer(map("Third Room With A Long Name"), won(3, 3, 600));
        _exit(book.save() ? 1 : 0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "the child ended on signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0) << "save() claimed success";

    EXPECT_EQ(readFile(recordFile), before);
    EXPECT_EQ(folderEntries(), recordAndLock());
}

TEST_F(RecordBookFiles, SavingLeavesOnlyTheRecordFileAndKeepsWhatAnotherGameSavedMeanwhile)
{
    // Two games open at once, each with the book as it was at its start.
    RecordBook first(folder);
    RecordBook second(folder);
    first.offer(map("First Room"), won(7, 9, 11520));
    second.offer(map("The Long Hall"), lost(0, 12, 5400));
    second.offer(map("First Room"), won(6, 9, 600));
    ASSERT_TRUE(first.save());
    ASSERT_TRUE(second.save());
    EXPECT_EQ(folderEntries(), recordAndLock());

    const RecordBook reloaded(folder);
    EXPECT_EQ(reloaded.size(), 2u);
    EXPECT_EQ(reloaded.best(map("First Room"))->humansSaved, 7);
    EXPECT_EQ(reloaded.best(map("The Long Hall"))->steps, 5400u);
    // The later game's book learnt the earlier one's best too.
    EXPECT_EQ(second.best(map("First Room"))->humansSaved, 7);
}

TEST_F(RecordBookFiles, CarriageReturnsAndAByteOrderMarkReadAsThePlainFile)
{
    const std::string firstRoomKey = map("First Room").contentKey;
    // Each plain file, and what a save writes back from it.
    const std::pair<std::string, std::string> plainFiles[] = {
        {"quarantide records 1\nwon 7 9 11520 First Room\nlost 0 12 5400 The Long Hall\n",
         "quarantide records 2\nwon 7 9 11520 - First Room\nlost 0 12 5400 - The Long Hall\n"},
        {"quarantide records 2\nwon 7 9 11520 " + firstRoomKey + " First Room\nlost 0 12 5400 - The Long Hall\n",
         "quarantide records 2\nwon 7 9 11520 " + firstRoomKey + " First Room\nlost 0 12 5400 - The Long Hall\n"},
    };
    for (const auto& [plain, saved] : plainFiles)
    {
        std::string crlf;
        for (const char c : plain)
            crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
        const std::string bom = "\xEF\xBB\xBF";
        const std::pair<const char*, std::string> variants[] = {
            {"carriage returns", crlf},
            {"a byte-order mark", bom + plain},
            {"both", bom + crlf},
            {"both, the last line without its line end", bom + crlf.substr(0, crlf.size() - 2)},
        };
        for (const auto& [what, content] : variants)
        {
            SCOPED_TRACE(plain.substr(0, 20) + what);
            writeRecordFile(content);
            RecordBook book(folder);
            EXPECT_EQ(book.size(), 2u);
            ASSERT_TRUE(book.best(map("First Room")));
            EXPECT_EQ(book.best(map("First Room"))->steps, 11520u);
            ASSERT_TRUE(book.best(map("The Long Hall")));
            EXPECT_EQ(book.best(map("The Long Hall"))->steps, 5400u);
            // A carriage return is no part of a name: the name is written back as it was.
            std::ostringstream warnings;
            RecordBook saving(folder, warnings);
            ASSERT_TRUE(saving.save());
            EXPECT_EQ(warnings.str(), "");
            EXPECT_EQ(readFile(recordFile), saved);
        }
    }
}

TEST_F(RecordBookFiles, AFileTooLargeToReadIsKeptAsideAndNeverWrittenOver)
{
    // One line with a name of a mebibyte: too large for the reader, but a file whose records
    // must not be lost.
    const std::string huge =
        "quarantide records 2\nwon 7 9 11520 0123456789abcdef " + std::string(1024 * 1024, 'x') + "\n";
    writeRecordFile(huge);
    std::ostringstream warnings;
    RecordBook book(folder, warnings);
    EXPECT_EQ(book.size(), 0u);
    EXPECT_EQ(readFile(recordFile), huge) << "loading changed the file";

    ASSERT_TRUE(book.offer(map("First Room"), won(3, 9, 600)));
    ASSERT_TRUE(book.save());
    const std::vector<std::string> aside = keptAside();
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(readFile(folder / aside[0]), huge);
    EXPECT_EQ(warnings.str(), "The record file " + recordFile.string() + " could not be read; it is kept as " +
                                  (folder / aside[0]).string() + " and the new records go to a fresh file.\n");
    const RecordBook fresh(folder);
    EXPECT_EQ(fresh.size(), 1u);
    EXPECT_EQ(fresh.best(map("First Room"))->steps, 600u);

    // The fresh file is read from then on: the next save says nothing and keeps what it had.
    ASSERT_TRUE(book.offer(map("Second Room"), won(1, 1, 60)));
    ASSERT_TRUE(book.save());
    EXPECT_EQ(keptAside(), aside);
    const std::string said = warnings.str();
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1);
    EXPECT_EQ(RecordBook(folder).size(), 2u);

    // Kept aside again a second later or the same second, a file never takes the place of another.
    writeRecordFile(huge + "lost 0 1 1 - more\n");
    ASSERT_TRUE(book.save());
    ASSERT_EQ(keptAside().size(), 2u);
    EXPECT_EQ(readFile(folder / aside[0]), huge);
}

TEST_F(RecordBookFiles, AnotherUsersUnreadableFileIsKeptAsideNotWrittenOver)
{
    // The record file belongs to another user and only they may read it: mode 0600, made here
    // and read by a child process that, when the test runs as root, becomes the user "nobody".
    // Run as another user, the file's mode alone keeps the child out.
    const std::string before = "quarantide records 2\nwon 7 9 11520 " + map("First Room").contentKey + " First Room\n";
    writeRecordFile(before);
    fs::permissions(recordFile,
                    ignoresPermissions() ? fs::perms::owner_read | fs::perms::owner_write : fs::perms::none);
    fs::permissions(root, fs::perms::all);
    fs::permissions(folder, fs::perms::all);

    int report[2];
    ASSERT_EQ(pipe(report), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0)
    {
        close(report[0]);
        if (ignoresPermissions() && (setgid(65534) != 0 || setuid(65534) != 0))
            _exit(3);
        std::ostringstream warnings;
        RecordBook book(folder, warnings);
        if (book.size() != 0)
            _exit(4);
        book.offer(map("Second Room"), lost(0, 3, 600));
        const bool saved = book.save();
        const std::string said = warnings.str();
        if (write(report[1], said.data(), said.size()) != static_cast<ssize_t>(said.size()))
            _exit(5);
        _exit(saved ? 0 : 1);
    }
    close(report[1]);
    std::string said;
    char buffer[256];
    for (ssize_t count; (count = read(report[0], buffer, sizeof buffer)) > 0;)
        said.append(buffer, static_cast<std::size_t>(count));
    close(report[0]);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_NE(WEXITSTATUS(status), 3) << "could not become the user nobody";
    ASSERT_NE(WEXITSTATUS(status), 4) << "the other user's file was read";
    EXPECT_EQ(WEXITSTATUS(status), 0) << "save() failed";

    const std::vector<std::string> aside = keptAside();
    ASSERT_EQ(aside.size(), 1u);
    fs::permissions(folder / aside[0], fs::perms::owner_read, fs::perm_options::add);
    EXPECT_EQ(readFile(folder / aside[0]), before);
    EXPECT_EQ(said, "The record file " + recordFile.string() + " could not be read; it is kept as " +
                        (folder / aside[0]).string() + " and the new records go to a fresh file.\n");
    const RecordBook fresh(folder);
    EXPECT_EQ(fresh.size(), 1u);
    EXPECT_EQ(fresh.best(map("Second Room"))->steps, 600u);
}

TEST_F(RecordBookFiles, GamesSavingAtTheSameTimeLoseNoResult)
{
    // Several games, each a process of its own, save one result after another at the same moment:
    // each of them must end in the file. A save that times out keeps its result in memory, and
    // the next save writes it, so each game saves until its save succeeds.
    constexpr int Games = 6;
    constexpr int ResultsPerGame = 25;
    fs::create_directories(folder);
    int start[2];
    ASSERT_EQ(pipe(start), 0);
    std::vector<pid_t> games;
    for (int game = 0; game < Games; ++game)
    {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0)
        {
            close(start[1]);
            char go;
            if (read(start[0], &go, 1) != 0) // the end of the pipe: all start at once
                _exit(2);
            RecordBook book(folder);
            for (int result = 0; result < ResultsPerGame; ++result)
            {
                book.offer(map("Room " + std::to_string(game) + "-" + std::to_string(result)),
                           won(1, 2, static_cast<std::uint32_t>(result)));
                for (int tries = 1; !book.save(); ++tries)
                {
                    if (tries == 20)
                        _exit(3);
                }
            }
            _exit(0);
        }
        games.push_back(child);
    }
    close(start[0]);
    close(start[1]);
    for (const pid_t game : games)
    {
        int status = 0;
        ASSERT_EQ(waitpid(game, &status, 0), game);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }

    const RecordBook book(folder);
    EXPECT_EQ(book.size(), static_cast<std::size_t>(Games * ResultsPerGame));
    for (int game = 0; game < Games; ++game)
    {
        for (int result = 0; result < ResultsPerGame; ++result)
        {
            const std::string name = "Room " + std::to_string(game) + "-" + std::to_string(result);
            EXPECT_TRUE(book.best(map(name))) << name << " was lost";
        }
    }
    EXPECT_EQ(folderEntries(), recordAndLock());
}

TEST_F(RecordBookFiles, ASaveWaitsForAnotherGamesSaveAndGivesUpWithoutLosingTheResult)
{
    {
        RecordBook book(folder);
        book.offer(map("First Room"), won(7, 9, 11520));
        ASSERT_TRUE(book.save());
    }
    const std::string before = readFile(recordFile);

    // Another game holds the lock and does not let it go.
    const int held = open((folder / RecordBook::LockFileName).c_str(), O_RDONLY);
    ASSERT_GE(held, 0);
    ASSERT_EQ(flock(held, LOCK_EX), 0);
    RecordBook book(folder);
    book.offer(map("Second Room"), lost(0, 3, 600));
    EXPECT_FALSE(book.save());
    EXPECT_EQ(readFile(recordFile), before);
    EXPECT_EQ(book.best(map("Second Room"))->steps, 600u);
    EXPECT_TRUE(book.hasUnsaved());

    // Once it lets go, the result is saved with the other game's.
    close(held);
    EXPECT_TRUE(book.save());
    EXPECT_FALSE(book.hasUnsaved());
    const RecordBook reloaded(folder);
    EXPECT_EQ(reloaded.size(), 2u);
    EXPECT_EQ(reloaded.best(map("Second Room"))->steps, 600u);
}

TEST_F(RecordBookFiles, TheTemporaryFilesOfAKilledSaveGoAtTheNextSave)
{
    // A game killed half-way through a save leaves its temporary file behind.
    writeRecordFile("quarantide records 2\n");
    for (const char* stale : {"records.txt.a1B2c3", "records.txt.ZZZZZZ"})
        std::ofstream(folder / stale) << "quarantide records 2\nwon 1 1 60 0123456789abcdef Cut sh";
    // Names that are not those of a temporary file stay.
    const std::vector<std::string> others = {"records.txt.a1B2c", "records.txt.a1B2c34", "records.txt.a1-2c3",
                                             "other.txt.a1B2c3"};
    for (const std::string& other : others)
        std::ofstream(folder / other) << "not ours\n";

    RecordBook book(folder);
    book.offer(map("First Room"), won(7, 9, 11520));
    ASSERT_TRUE(book.save());
    std::vector<std::string> expected = others;
    expected.insert(expected.end(), {RecordBook::LockFileName, RecordBook::FileName});
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(folderEntries(), expected);
    EXPECT_EQ(RecordBook(folder).size(), 1u);
}

TEST_F(RecordBookFiles, ASymbolicLinkIsWrittenThroughToItsTarget)
{
    // The player keeps the records elsewhere, linked from the data folder by a relative link.
    const fs::path elsewhere = root / "synced" / "quarantide-records.txt";
    fs::create_directories(elsewhere.parent_path());
    std::ofstream(elsewhere) << "quarantide records 2\nwon 7 9 11520 " + map("First Room").contentKey + " First Room\n";
    fs::create_directories(folder);
    fs::create_symlink("../synced/quarantide-records.txt", recordFile);
    std::ofstream(elsewhere.parent_path() / "quarantide-records.txt.Xy12Z9") << "a save killed half-way";

    RecordBook book(folder);
    EXPECT_EQ(book.size(), 1u);
    book.offer(map("Second Room"), lost(0, 3, 600));
    ASSERT_TRUE(book.save());

    EXPECT_TRUE(fs::is_symlink(recordFile));
    EXPECT_EQ(fs::read_symlink(recordFile), "../synced/quarantide-records.txt");
    EXPECT_EQ(folderEntries(), recordAndLock());
    std::vector<std::string> synced;
    for (const auto& entry : fs::directory_iterator(elsewhere.parent_path()))
        synced.push_back(entry.path().filename().string());
    EXPECT_EQ(synced, std::vector<std::string>{"quarantide-records.txt"});
    const RecordBook reloaded(folder);
    EXPECT_EQ(reloaded.size(), 2u);
    EXPECT_EQ(reloaded.best(map("Second Room"))->steps, 600u);
}

TEST_F(RecordBookFiles, TheFileKeepsItsPermissions)
{
    const auto modeOf = [](const fs::path& file) { return fs::status(file).permissions() & fs::perms::mask; };
    // A new file can be read by all, whatever the process's file creation mask.
    const mode_t previousMask = umask(077);
    {
        RecordBook book(folder);
        book.offer(map("First Room"), won(7, 9, 11520));
        ASSERT_TRUE(book.save());
    }
    umask(previousMask);
    EXPECT_EQ(modeOf(recordFile), static_cast<fs::perms>(0644));

    // Permissions the player gave it stay through saves.
    for (const auto mode : {static_cast<fs::perms>(0600), static_cast<fs::perms>(0640), static_cast<fs::perms>(0664)})
    {
        fs::permissions(recordFile, mode);
        RecordBook book(folder);
        book.offer(map("Room " + std::to_string(static_cast<int>(mode))), won(1, 1, 60));
        ASSERT_TRUE(book.save());
        EXPECT_EQ(modeOf(recordFile), mode);
    }
    EXPECT_EQ(RecordBook(folder).size(), 4u);
}

TEST_F(RecordBookFiles, AFileWithoutKeysKeepsItsRecordsByNameUntilAResultReplacesThem)
{
    writeRecordFile("quarantide records 1\n"
                    "won 5 9 9000 First Room\n"
                    "lost 0 12 5400 The Long Hall\n");
    const MapIdentity firstRoom = {"First Room", "aaaa000000000001"};
    const MapIdentity secondRoom = {"Second Room", "bbbb000000000002"};
    const MapIdentity otherFirstRoom = {"First Room", "cccc000000000003"};
    // Two games started on it: its records count for any map of their name.
    RecordBook first(folder);
    RecordBook second(folder);
    EXPECT_EQ(first.describeBest(firstRoom), "Best: 5 of 9 saved, won in 2:30");
    EXPECT_EQ(first.describeBest(otherFirstRoom), "Best: 5 of 9 saved, won in 2:30");
    EXPECT_EQ(first.describeBest(secondRoom), "No result yet");

    // A result that does not beat the record is no new best; saved, the file gets keys, and the
    // records without one keep "-".
    EXPECT_FALSE(first.offer(firstRoom, won(4, 9, 100)));
    ASSERT_TRUE(first.save());
    EXPECT_EQ(readFile(recordFile), "quarantide records 2\n"
                                    "won 5 9 9000 - First Room\n"
                                    "lost 0 12 5400 - The Long Hall\n");
    EXPECT_EQ(RecordBook(folder).describeBest(firstRoom), "Best: 5 of 9 saved, won in 2:30");

    // A result that beats it takes its place, also in the book of the other game, which still
    // had the old record when it saved.
    EXPECT_TRUE(first.offer(firstRoom, won(5, 9, 8000)));
    ASSERT_TRUE(first.save());
    ASSERT_TRUE(second.offer(secondRoom, lost(0, 3, 600)));
    ASSERT_TRUE(second.save());
    EXPECT_EQ(readFile(recordFile), "quarantide records 2\n"
                                    "won 5 9 8000 aaaa000000000001 First Room\n"
                                    "lost 0 3 600 bbbb000000000002 Second Room\n"
                                    "lost 0 12 5400 - The Long Hall\n");
    EXPECT_EQ(second.describeBest(firstRoom), "Best: 5 of 9 saved, won in 2:13");
    // Another map of that name has no record now: the one without a key was taken by this map.
    EXPECT_EQ(second.describeBest(otherFirstRoom), "No result yet");
}

TEST_F(RecordBookFiles, AnotherMapUnderTheSameNameKeepsARecordOfItsOwn)
{
    const MapIdentity shipped = {"Open halls", "1111111111111111"};
    const MapIdentity replaced = {"Open halls", "2222222222222222"};
    {
        RecordBook book(folder);
        ASSERT_TRUE(book.offer(shipped, won(9, 9, 6000)));
        ASSERT_TRUE(book.save());
    }
    RecordBook book(folder);
    EXPECT_EQ(book.describeBest(replaced), "No result yet");
    EXPECT_TRUE(book.offer(replaced, lost(0, 4, 600)));
    ASSERT_TRUE(book.save());

    const RecordBook reloaded(folder);
    EXPECT_EQ(reloaded.size(), 2u);
    EXPECT_EQ(reloaded.describeBest(shipped), "Best: 9 of 9 saved, won in 1:40");
    EXPECT_EQ(reloaded.describeBest(replaced), "Best: 0 of 4 saved, lost after 0:10");
}
