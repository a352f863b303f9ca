// The record book of best results: the ordering of results, the record file's round trip, and
// every way the file can fail (missing, unreadable, corrupt, unwritable), none of which may throw,
// report anything or lose the results of the game being played.

#include "app/RecordBook.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <signal.h>
#include <sstream>
#include <stdexcept>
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

/// True when the process may read and write whatever the permission bits say (root may).
bool ignoresPermissions()
{
    return geteuid() == 0;
}

/// A fresh temporary folder for record files, removed after the test.
struct RecordBookFiles : ::testing::Test
{
    RecordBookFiles()
    {
        std::string pattern = (fs::temp_directory_path() / "quarantide-records-XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            throw std::runtime_error("cannot create a temporary directory");
        root = pattern;
        folder = root / "quarantide";
        recordFile = folder / RecordBook::FileName;
    }

    ~RecordBookFiles() override
    {
        // Give back every permission taken away, so that everything can be removed.
        std::error_code ignored;
        for (auto entry = fs::recursive_directory_iterator(root, ignored); entry != fs::recursive_directory_iterator();
             entry.increment(ignored))
            fs::permissions(entry->path(), fs::perms::owner_all, fs::perm_options::add, ignored);
        fs::remove_all(root, ignored);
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

    fs::path root;       ///< The temporary folder, standing for the data home
    fs::path folder;     ///< The game's data folder within it
    fs::path recordFile; ///< The record file within that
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
    EXPECT_EQ(book.best("First Room"), std::nullopt);
    EXPECT_TRUE(book.offer("First Room", lost(0, 9, 900)));
    EXPECT_FALSE(book.offer("First Room", lost(0, 9, 800)));
    EXPECT_TRUE(book.offer("First Room", won(4, 9, 5000)));
    EXPECT_FALSE(book.offer("First Room", won(4, 9, 5000)));
    EXPECT_FALSE(book.offer("First Room", lost(4, 9, 100)));
    EXPECT_TRUE(book.offer("First Room", won(4, 9, 4999)));
    // Each map has its own best; names differ by case or spacing are different maps.
    EXPECT_TRUE(book.offer("first room", lost(0, 9, 1)));
    EXPECT_TRUE(book.offer("First  Room", lost(0, 9, 1)));

    ASSERT_TRUE(book.best("First Room").has_value());
    const GameResult best = *book.best("First Room");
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
        EXPECT_FALSE(book.offer("First Room", result));
        EXPECT_EQ(book.best("First Room"), std::nullopt);
    }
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
    EXPECT_EQ(book.describeBest("First Room"), "No result yet");
    book.offer("First Room", won(7, 9, 192 * 60));
    EXPECT_EQ(book.describeBest("First Room"), "Best: 7 of 9 saved, won in 3:12");
    EXPECT_EQ(book.describeBest("Second Room"), "No result yet");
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
        book.offer("First Room", won(7, 9, 11520));
        EXPECT_TRUE(book.save());
    }
    if (previous)
        setenv("XDG_DATA_HOME", saved.c_str(), 1);
    else
        unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(RecordBook(folder).best("First Room")->steps, 11520u);
}

TEST_F(RecordBookFiles, WritesTheRecordFileAsDocumented)
{
    RecordBook book(folder);
    book.offer("The Long Hall", lost(0, 12, 5400));
    book.offer("First Room", won(7, 9, 11520));
    ASSERT_TRUE(book.save());
    EXPECT_EQ(readFile(recordFile), "quarantide records 1\n"
                                    "won 7 9 11520 First Room\n"
                                    "lost 0 12 5400 The Long Hall\n");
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
        ASSERT_TRUE(book.offer(name, result)) << name;
    ASSERT_TRUE(book.save());

    const RecordBook reloaded(folder);
    EXPECT_EQ(reloaded.size(), std::size(records));
    for (const auto& [name, result] : records)
    {
        SCOPED_TRACE(name);
        const std::optional<GameResult> best = reloaded.best(name);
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
    book.offer("First Room", won(7, 9, 11520));
    ASSERT_TRUE(book.save());
    EXPECT_TRUE(fs::is_regular_file(recordFile));

    fs::remove(recordFile); // the folder stays, the file goes
    book.load();
    EXPECT_EQ(book.size(), 0u);
}

TEST_F(RecordBookFiles, AnUnreadableFileGivesNoRecords)
{
    struct Case
    {
        const char* what;
        std::function<void(const fs::path&)> spoil; ///< Makes the record file unreadable
        bool replaceable;                           ///< Whether a save can put a good file there
    };
    const Case cases[] = {
        {"no read permission", [](const fs::path& file) { fs::permissions(file, fs::perms::none); }, true},
        {"a folder in its place",
         [](const fs::path& file)
         {
             fs::remove(file);
             fs::create_directory(file);
         },
         false},
        {"a link to nowhere",
         [](const fs::path& file)
         {
             fs::remove(file);
             fs::create_symlink("nowhere.txt", file);
         },
         true},
        {"a link to itself",
         [](const fs::path& file)
         {
             fs::remove(file);
             fs::create_symlink(file.filename(), file);
         },
         true},
        // Opening a pipe for reading waits for a writer: the game must not even open it.
        {"a named pipe",
         [](const fs::path& file)
         {
             fs::remove(file);
             mkfifo(file.c_str(), 0600);
         },
         true},
        // Reading this fails with an input/output error, even for root.
        {"a file whose reading fails",
         [](const fs::path& file)
         {
             fs::remove(file);
             fs::create_symlink("/proc/self/mem", file);
         },
         true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        if (std::string(c.what) == "no read permission" && ignoresPermissions())
            continue; // root reads it all the same; the other cases stand in for it
        fs::remove_all(folder);
        {
            RecordBook book(folder);
            book.offer("First Room", won(7, 9, 11520));
            ASSERT_TRUE(book.save());
        }
        c.spoil(recordFile);

        RecordBook book(folder);
        EXPECT_EQ(book.size(), 0u);
        // The game goes on: its results are kept, and saved where the file can be replaced.
        EXPECT_TRUE(book.offer("Second Room", lost(0, 3, 600)));
        EXPECT_EQ(book.save(), c.replaceable);
        EXPECT_EQ(book.best("Second Room")->steps, 600u);
        EXPECT_EQ(folderEntries(), std::vector<std::string>{RecordBook::FileName}) << "a temporary file was left";
        if (c.replaceable)
        {
            EXPECT_EQ(RecordBook(folder).best("Second Room")->steps, 600u);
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
    for (const char* bad : badLines)
    {
        SCOPED_TRACE(bad);
        writeRecordFile(std::string("quarantide records 1\n"
                                    "won 7 9 11520 First Room\n") +
                        bad +
                        "\n"
                        "lost 0 12 5400 The Long Hall"); // the last line needs no line feed
        RecordBook book(folder);
        EXPECT_EQ(book.size(), 2u);
        EXPECT_EQ(book.best("Bad Map"), std::nullopt);
        ASSERT_TRUE(book.best("First Room").has_value());
        EXPECT_EQ(book.best("First Room")->steps, 11520u);
        ASSERT_TRUE(book.best("The Long Hall").has_value());
        EXPECT_EQ(book.best("The Long Hall")->startingHumans, 12);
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
        {"a later format", "quarantide records 2\nwon 7 9 11520 First Room\n"},
        {"a first line with a carriage return", "quarantide records 1\r\nwon 7 9 11520 First Room\r\n"},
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
    EXPECT_EQ(book.describeBest("First Room"), "Best: 5 of 9 saved, won in 2:30");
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
        EXPECT_TRUE(book.offer("First Room", won(7, 9, 11520)));
        EXPECT_FALSE(book.save());
        EXPECT_EQ(book.describeBest("First Room"), "Best: 7 of 9 saved, won in 3:12");
        EXPECT_FALSE(book.offer("First Room", won(7, 9, 11521)));
    }
}

TEST_F(RecordBookFiles, ABookInMemoryOnlyNeverTouchesTheDisk)
{
    RecordBook book{fs::path()};
    EXPECT_EQ(book.file(), fs::path());
    EXPECT_TRUE(book.offer("First Room", won(7, 9, 11520)));
    EXPECT_FALSE(book.save());
    EXPECT_EQ(book.best("First Room")->steps, 11520u);
    EXPECT_TRUE(fs::is_empty(root));
}

TEST_F(RecordBookFiles, ARenameThatCannotHappenLeavesNoTemporaryFile)
{
    // A non-empty folder in the record file's place: the new file is written whole, but cannot
    // take the place.
    fs::create_directories(recordFile / "inside");
    RecordBook book(folder);
    book.offer("First Room", won(7, 9, 11520));
    EXPECT_FALSE(book.save());
    EXPECT_EQ(folderEntries(), std::vector<std::string>{RecordBook::FileName});
    EXPECT_TRUE(fs::is_directory(recordFile / "inside"));
}

TEST_F(RecordBookFiles, AWriteCutShortLeavesTheOldFileWhole)
{
    {
        RecordBook book(folder);
        book.offer("First Room", won(7, 9, 11520));
        book.offer("The Long Hall", lost(0, 12, 5400));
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
        book.offer("Third Room With A Long Name", won(3, 3, 600));
        _exit(book.save() ? 1 : 0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "the child ended on signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0) << "save() claimed success";

    EXPECT_EQ(readFile(recordFile), before);
    EXPECT_EQ(folderEntries(), std::vector<std::string>{RecordBook::FileName});
}

TEST_F(RecordBookFiles, SavingLeavesOnlyTheRecordFileAndKeepsWhatAnotherGameSavedMeanwhile)
{
    // Two games open at once, each with the book as it was at its start.
    RecordBook first(folder);
    RecordBook second(folder);
    first.offer("First Room", won(7, 9, 11520));
    second.offer("The Long Hall", lost(0, 12, 5400));
    second.offer("First Room", won(6, 9, 600));
    ASSERT_TRUE(first.save());
    ASSERT_TRUE(second.save());
    EXPECT_EQ(folderEntries(), std::vector<std::string>{RecordBook::FileName});

    const RecordBook reloaded(folder);
    EXPECT_EQ(reloaded.size(), 2u);
    EXPECT_EQ(reloaded.best("First Room")->humansSaved, 7);
    EXPECT_EQ(reloaded.best("The Long Hall")->steps, 5400u);
    // The later game's book learnt the earlier one's best too.
    EXPECT_EQ(second.best("First Room")->humansSaved, 7);
}
