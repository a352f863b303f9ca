// SPDX-License-Identifier: GPL-3.0-or-later

#include "replay/ReplayChecksum.hpp"
#include "replay/ReplayReader.hpp"
#include "replay/ReplayShelf.hpp"
#include "replay/ReplayWriter.hpp"
#include "support/CaseName.hpp"
#include "support/GameDirectory.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/stat.h>

// The replay file: what the writer writes the reader reads back whole, and every file that is
// not a whole, untouched replay a game could have recorded is refused with its reason.

namespace
{
/// A small recorded game: a 4 x 4 room, one action of each kind.
Replay smallReplay()
{
    Replay replay;
    replay.mapName = "Small room";
    // The leading 4 is the side, followed by four rows of four tile codes. In row 1 the 2 is the
    // one zombie and the 3 the one human: the NoZombies and NoHumans cases further down each put a
    // 0 in place of one of them.
    std::istringstream map("4\n1 1 1 1\n1 2 3 1\n1 0 0 1\n1 1 1 1\n");
    replay.map.loadFromStream(map);
    // 4000000000 is above the largest signed 32-bit value, 2147483647, so a writer or reader that
    // went through a signed int would show here.
    replay.random = {4000000000u, 7u};
    replay.playRandom = {12u, 3u};
    replay.speed = 2;
    // Won, humans saved, humans at the start, steps. One of one is saved, so raising the first
    // count to 2, as the MoreSavedThanThere case does, already breaks the rule between them.
    replay.result = {true, 1, 1, 900};
    // Three actions share step 10, so equal steps have to be accepted and their order kept. The
    // cases below lean on these numbers: five actions in all, a jump at 400 before the last
    // action, and that last action at 500.
    replay.actions = {{10, Command::build({1, 2}, TurretSite)},
                      {10, Command::of(Command::Kind::Pause)},
                      {10, Command::of(Command::Kind::Pause)},
                      {400, Command::jump(1)},
                      {500, Command::of(Command::Kind::Speed)}};
    return replay;
}

/// The content of the small replay's file, without its checksum line.
std::string smallContent()
{
    const std::string text = ReplayWriter::text(smallReplay());
    // The checksum line is the last one, so searching from the end finds it even if a map's name
    // held the same word. The line feed before it stays, as part of what the checksum covers.
    return text.substr(0, text.rfind("checksum"));
}

/// The content with its checksum line: a file whose checksum holds whatever else is wrong.
std::string withChecksum(const std::string& content)
{
    // The line takes 9 characters for the word and its space, 16 hex digits padded with zeros, a
    // line feed and the closing null: 27 of the 40 bytes.
    char line[40];
    std::snprintf(line, sizeof line, "checksum %016llx\n", static_cast<unsigned long long>(replayChecksum(content)));
    return content + line;
}

/// The small replay's content with one piece of text replaced.
std::string replaced(const std::string& from, const std::string& to)
{
    std::string content = smallContent();
    const std::size_t at = content.find(from);
    // Without this check a case whose text had gone out of step with the writer would fail with a
    // bare range error from replace, not with the piece that was missing. Just the first match is
    // changed, so the piece must be long enough to pick out its place.
    if (at == std::string::npos)
        throw std::runtime_error("no '" + from + "' in the small replay");
    return content.replace(at, from.size(), to);
}

TEST(ReplayFile, WhatIsWrittenIsReadBackWhole)
{
    const Replay written = smallReplay();
    const Replay read = ReplayReader::read(ReplayWriter::text(written));
    EXPECT_EQ(read.mapName, written.mapName);
    EXPECT_EQ(read.map.side, written.map.side);
    EXPECT_EQ(read.map.tiles, written.map.tiles);
    EXPECT_EQ(read.random, written.random);
    EXPECT_EQ(read.playRandom, written.playRandom);
    EXPECT_EQ(read.speed, written.speed);
    EXPECT_EQ(read.result.won, written.result.won);
    EXPECT_EQ(read.result.humansSaved, written.result.humansSaved);
    EXPECT_EQ(read.result.startingHumans, written.result.startingHumans);
    EXPECT_EQ(read.result.steps, written.result.steps);
    EXPECT_EQ(read.actions, written.actions);
    // Searching backwards from position 0 can match only at the very start, so a result of 0 means
    // that the text begins with these two lines.
    EXPECT_EQ(ReplayWriter::text(written).rfind("quarantide replay 1\nmap Small room\n", 0), 0u);
    // A finished game's replay says nothing of steps played.
    EXPECT_FALSE(read.playedSteps);
    EXPECT_EQ(ReplayWriter::text(written).find("played"), std::string::npos);
}

TEST(ReplayFile, AGameInPlayIsReadBackWithTheStepsPlayedAfterItsLastAction)
{
    // The last action is at step 500, so 500 itself is the least number allowed, a game left right
    // at that action. The PlayedLessFarThanItsLastAction case holds the other side of the limit,
    // 499.
    for (const std::uint32_t played : {500u, 501u, 86400u})
    {
        Replay written = smallReplay();
        written.playedSteps = played;
        const std::string text = ReplayWriter::text(written);
        // The line has a fixed place, between the last action and the checksum, so that the
        // checksum covers it too.
        EXPECT_NE(text.find("500 speed\nplayed " + std::to_string(played) + "\nchecksum "), std::string::npos) << text;
        const Replay read = ReplayReader::read(text);
        EXPECT_EQ(read.playedSteps, std::optional<std::uint32_t>(played));
        EXPECT_EQ(read.actions, written.actions);
    }
}

struct BadFile
{
    std::string name;
    std::string text;
    std::string reason; ///< Words the refusal says
};

class ReplayFileRefused : public ::testing::TestWithParam<BadFile>
{
};

TEST_P(ReplayFileRefused, WithItsReason)
{
    try
    {
        // A file that is read without complaint falls through to FAIL. An exception of another
        // type passes the handler below, and the test framework reports it as a failure, so the
        // refusal has to be a ReplayError.
        ReplayReader::read(GetParam().text);
        FAIL() << "read";
    }
    catch (const ReplayError& error)
    {
        const std::string message = error.what();
        EXPECT_NE(message.find(GetParam().reason), std::string::npos) << message;
        // Said on the terminal in one short line: no byte of the file reaches it raw.
        EXPECT_LE(message.size(), 200u) << message;
        // Where char is signed, bytes from 0x80 up are negative and fail the comparison with a
        // space as well, so there the message has to be plain printable ASCII. The escape sequence
        // cases feed control bytes in to try this.
        for (const char c : message)
            EXPECT_TRUE(c >= ' ' && c != '\x7f')
                << "a raw byte " << int(static_cast<unsigned char>(c)) << " in: " << message;
    }
}

// Built before main runs, from the same game that replaced() edits. Its part after
// smallContent().size() is therefore the checksum line of the unchanged game, which the Tampered
// cases put behind changed content.
const std::string Whole = ReplayWriter::text(smallReplay());

// Most edited cases get a fresh checksum, so that the rule they break is what refuses them; the
// Tampered ones keep the old line to fail on the checksum itself. The huge numbers sit just past a
// type's range: in 32 bits 4294967297 would wrap to 1 and 4294967296 to 0, both of which look
// valid. The expected reasons are fragments, chosen so that a refusal for some other fault does
// not pass.
INSTANTIATE_TEST_SUITE_P(
    BadFiles, ReplayFileRefused,
    ::testing::Values(
        BadFile{"Empty", "", "not a Quarantide replay"},
        BadFile{"Foreign", "\x89PNG\r\n\x1a\n", "not a Quarantide replay"},
        BadFile{"RecordFile", "quarantide records 1\nwon 1 1 900 Small room\n", "not a Quarantide replay"},
        BadFile{"OtherVersion", withChecksum(replaced("replay 1", "replay 3")), "another version"},
        BadFile{"CutInTheMiddle", Whole.substr(0, Whole.size() / 2), "cut short"},
        BadFile{"CutBeforeItsChecksum", smallContent(), "cut short"},
        BadFile{"CutInItsChecksum", Whole.substr(0, Whole.size() - 5), "cut short"},
        BadFile{"LastLineFeedMissing", Whole.substr(0, Whole.size() - 1), "cut short"},
        BadFile{"TamperedStep", replaced("400 jump", "401 jump") + Whole.substr(smallContent().size()),
                "checksum does not match"},
        BadFile{"TamperedMap", replaced("1 2 3 1", "1 3 3 1") + Whole.substr(smallContent().size()),
                "checksum does not match"},
        BadFile{"ActionsMissing", withChecksum(replaced("actions 5", "actions 6")), "ends before"},
        BadFile{"ActionTooMany", withChecksum(replaced("actions 5", "actions 4")), "follows its last action"},
        BadFile{"StepsOutOfOrder", withChecksum(replaced("500 speed", "399 speed")), "order"},
        BadFile{"HugeStep", withChecksum(replaced("500 speed", "99999999999999999999 speed")), "action step"},
        BadFile{"HugeActionCount", withChecksum(replaced("actions 5", "actions 4294967297")), "action count"},
        BadFile{"HugeSide", withChecksum(replaced("tiles 4", "tiles 100000")), "map side"},
        BadFile{"NoTiles", withChecksum(replaced("tiles 4", "tiles 0")), "no tiles"},
        BadFile{"NegativeCode", withChecksum(replaced("1 2 3 1", "1 -2 3 1")), "tile code"},
        BadFile{"UnknownCode", withChecksum(replaced("1 2 3 1", "1 7 3 1")), "tile code"},
        BadFile{"ShortRow", withChecksum(replaced("1 2 3 1", "1 2 3")), "row 1"},
        BadFile{"BuildingOffTheMap", withChecksum(replaced("build 4 1 2", "build 4 4 2")), "building column"},
        BadFile{"NoBuilding", withChecksum(replaced("build 4 1 2", "build 1 1 2")), "no building"},
        BadFile{"UnknownAction", withChecksum(replaced("500 speed", "500 fly")), "no action"},
        BadFile{"HugeRandom", withChecksum(replaced("random 4000000000", "random 4294967296")), "random value"},
        BadFile{"OddSpeed", withChecksum(replaced("speed 2", "speed 3")), "speed 3"},
        BadFile{"MoreSavedThanThere", withChecksum(replaced("won 1 1", "won 2 1")), "more humans"},
        BadFile{"NoMapName", withChecksum(replaced("map Small room", "map ")), "map's name"},
        BadFile{"MissingLine", withChecksum(replaced("speed 2\n", "")), "'speed' line"},
        BadFile{"MapNameTooLong", withChecksum(replaced("map Small room", "map " + std::string(20000, 'x'))),
                "its map's name is 20000 characters long, more than 1024"},
        BadFile{"EscapeSequenceInAnAction", withChecksum(replaced("500 speed", "500 \x1b[2J\x1b]0;title\x07")),
                "'500 \\x1b[2J\\x1b]0;title\\x07' is no action"},
        BadFile{"LongAction", withChecksum(replaced("500 speed", "500 " + std::string(100000, 'y'))),
                "...' (100004 characters) is no action"},
        BadFile{"EscapeSequenceInANumber", withChecksum(replaced("speed 2", "speed \x1b[31m")),
                "its speed '\\x1b[31m' is not a number"},
        BadFile{"DamagedFirstLine", withChecksum(replaced("replay 1", "replay 1 ")),
                "its first line 'quarantide replay 1 ' is damaged"},
        BadFile{"EscapeSequenceInTheFirstLine", "quarantide replay \x1b]0;title\x07\n",
                "its first line 'quarantide replay \\x1b]0;title\\x07' is damaged"},
        BadFile{"NoHumans", withChecksum(replaced("1 2 3 1", "1 2 0 1")),
                "its map has no humans, so there is no game to play"},
        BadFile{"NoZombies", withChecksum(replaced("1 2 3 1", "1 0 3 1")),
                "its map has no zombies, so there is no game to play"},
        BadFile{"NeitherHumansNorZombies", withChecksum(replaced("1 2 3 1", "1 0 0 1")),
                "its map has neither humans nor zombies, so there is no game to play"},
        BadFile{"PlayedLessFarThanItsLastAction", withChecksum(smallContent() + "played 499\n"), "played less far"},
        BadFile{"PlayedTwice", withChecksum(smallContent() + "played 600\nplayed 700\n"), "follows its last action"},
        BadFile{"PlayedNoNumber", withChecksum(smallContent() + "played many\n"), "steps played 'many'"},
        BadFile{"PlayedBeforeTheActions", withChecksum(replaced("actions 5", "played 600\nactions 5")),
                "'actions' line"},
        BadFile{"OtherLineEndsAndChanged",
                []
                {
                    // Both changes at once: accepting other line ends must not let a changed step
                    // through. The step is altered first, with the old checksum line behind it,
                    // and then each line feed becomes a carriage return and a line feed.
                    std::string text;
                    for (const char c : replaced("400 jump", "401 jump") + Whole.substr(smallContent().size()))
                        text += c == '\n' ? std::string("\r\n") : std::string(1, c);
                    return text;
                }(),
                "checksum does not match"}),
    CaseName());

TEST(ReplayFile, AFileWithAnotherSystemsLineEndsIsReadAsTheGameWroteIt)
{
    std::string text;
    // The checksum inside was made over plain line feeds, so the text matches it only if the
    // reader leaves the added carriage returns out of the sum.
    for (const char c : Whole)
        text += c == '\n' ? std::string("\r\n") : std::string(1, c);
    const Replay read = ReplayReader::read(text);
    EXPECT_EQ(read.mapName, "Small room");
    EXPECT_EQ(read.actions, smallReplay().actions);
    EXPECT_EQ(read.map.tiles, smallReplay().map.tiles);
}

TEST(ReplayFile, AMapNameLongerThanAReplayHoldsIsCutWhenWritten)
{
    Replay replay = smallReplay();
    // Two-byte characters, so that the cut falls between the two bytes of one of them.
    replay.mapName = "a";
    // The name grows to 2001 bytes, with the two-byte characters starting at odd offsets. The
    // limit of 1024 falls after the first byte of the one that starts at 1023, so that whole
    // character has to go and 1023 bytes remain: the "a" and 511 characters.
    for (int i = 0; i < 1000; ++i)
        replay.mapName += "\xc3\xa9";
    const Replay read = ReplayReader::read(ReplayWriter::text(replay));
    EXPECT_EQ(read.mapName, replay.mapName.substr(0, Replay::MaxMapNameBytes - 1));
}

TEST(ReplayFile, AFileThatIsNoReplayFileIsRefused)
{
    const GameDirectory directory(GameDirectory::defaultMap(), GameDirectory::Assets::None);
    EXPECT_THROW(ReplayReader::readFile("missing.qrp"), ReplayError);
    // On Linux a folder can be opened for reading like a file and fails only at the first read, so
    // checking that the opening worked is not enough to refuse it.
    std::filesystem::create_directory("folder.qrp");
    EXPECT_THROW(ReplayReader::readFile("folder.qrp"), ReplayError);
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before the next line reads it.
    std::ofstream("good.qrp") << Whole;
    EXPECT_EQ(ReplayReader::readFile("good.qrp").actions, smallReplay().actions);
}

/// The replay files of a folder, by name.
std::vector<std::string> filesIn(const std::filesystem::path& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    // A directory iterator gives its entries in no particular order; sorted names can be compared
    // with an expected list directly.
    std::sort(names.begin(), names.end());
    return names;
}

TEST(ReplayShelf, KeepsEachMapsTenNewestAndItsBest)
{
    const GameDirectory directory(GameDirectory::defaultMap(), GameDirectory::Assets::None);
    const ReplayShelf shelf(directory.path() / "replays");
    // Another map whose name starts the same: never removed with this map's replays.
    Replay other = smallReplay();
    // Its stem "small" is the beginning of "small-room". It is also saved first and dated
    // earliest, so it would be among the first to go if the two maps were counted together.
    other.mapName = "Small";
    ASSERT_TRUE(shelf.save(other, 1000));

    // A day apart each, the second the best of all; the last two in the same second.
    const std::time_t day = 24 * 60 * 60;
    std::vector<std::filesystem::path> saved;
    for (int game = 0; game < 13; ++game)
    {
        Replay replay = smallReplay();
        // Game 1 is the single win and the single one to save its human, which makes it the best.
        // The step counts, 100 to 112, tell the files apart when they are read back.
        replay.result = {game == 1, game == 1 ? 1 : 0, 1, static_cast<std::uint32_t>(100 + game)};
        // Games 11 and 12 both get day 11, hence the same date, time and outcome in their names.
        // The second must take a number instead of overwriting the first.
        const std::optional<std::filesystem::path> path = shelf.save(replay, 2000 + std::min(game, 11) * day);
        ASSERT_TRUE(path);
        saved.push_back(*path);
        // Read right after its save, since the games that follow may prune it.
        EXPECT_EQ(ReplayReader::readFile(path->string()).result.steps, 100u + game);
    }
    EXPECT_NE(saved[11], saved[12]);
    EXPECT_EQ(saved[12].filename().string().substr(0, 11), "small-room-");
    EXPECT_NE(saved[12].filename().string().find("-lost-2.qrp"), std::string::npos) << saved[12];

    // Of the thirteen, the ten newest and the best (the second).
    std::vector<std::string> expected;
    for (std::size_t game = 0; game < saved.size(); ++game)
    {
        // Games 3 to 12 are the ten newest and game 1 stays as the best, which leaves eleven
        // files; games 0 and 2 are gone.
        if (game == 1 || game >= 3)
            expected.push_back(saved[game].filename().string());
    }
    const std::vector<std::string> files = filesIn(directory.path() / "replays");
    std::vector<std::string> ours;
    for (const std::string& file : files)
    {
        // The stem is matched with its closing hyphen, so the file of the map named "Small" is not
        // counted here.
        if (file.rfind("small-room-", 0) == 0)
            ours.push_back(file);
    }
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(ours, expected);
    EXPECT_EQ(files.size(), ours.size() + 1) << "the other map's replay stays";
}

/// When the file system last changed the file.
timespec changeTime(const std::filesystem::path& path)
{
    // The word struct is needed because a function named stat hides the type. lstat looks at the
    // entry itself, so a symbolic link would give its own time and not its target's.
    struct stat info;
    if (::lstat(path.c_str(), &info) != 0)
        throw std::runtime_error("no " + path.string());
    // The change time is set by the system at each write and cannot be set to a chosen value as
    // the modification time can.
    return info.st_ctim;
}

/// Waits until the file system's clock has moved past the change times of every file in the
/// folder: whatever is written next is written after them.
void waitUntilWrittenAfter(const std::filesystem::path& folder)
{
    timespec latest{};
    for (const auto& entry : std::filesystem::directory_iterator(folder))
    {
        const timespec time = changeTime(entry.path());
        if (time.tv_sec > latest.tv_sec || (time.tv_sec == latest.tv_sec && time.tv_nsec > latest.tv_nsec))
            latest = time;
    }
    // The probe lies beside the folder, so it does not become one of the files being counted, yet
    // close enough to share their file system and its clock.
    const std::filesystem::path probe = folder.parent_path() / "clock-probe";
    // File times move in coarse ticks, so a file written straight away can carry the same time as
    // the latest one. The probe is rewritten until its time is strictly later, with seconds
    // compared before nanoseconds: 11 s and 5 ns is later than 10 s and 900 ns.
    for (;;)
    {
        std::ofstream(probe) << "probe";
        const timespec now = changeTime(probe);
        if (now.tv_sec > latest.tv_sec || (now.tv_sec == latest.tv_sec && now.tv_nsec > latest.tv_nsec))
            break;
    }
    std::filesystem::remove(probe);
}

/// Bytes this process has read from files so far.
std::uint64_t bytesRead()
{
    std::ifstream io("/proc/self/io");
    std::string key;
    std::uint64_t value = 0;
    // Each line is a name with its colon and a number, so the extraction yields "rchar:" with the
    // colon attached. That counter includes reads served from the cache, so a file just written is
    // counted as well.
    while (io >> key >> value)
    {
        if (key == "rchar:")
            return value;
    }
    throw std::runtime_error("no rchar in /proc/self/io");
}

TEST(ReplayShelf, NamesDatedInTheFutureDoNotPruneTheReplaysWrittenAfterThem)
{
    const GameDirectory directory(GameDirectory::defaultMap(), GameDirectory::Assets::None);
    const std::filesystem::path folder = directory.path() / "replays";
    std::filesystem::create_directories(folder);
    // Ten replays someone named as if saved in the year 2999.
    for (int copy = 1; copy <= 10; ++copy)
        std::ofstream(folder / ("small-room-29991231-235959-won-" + std::to_string(copy + 1) + ".qrp")) << Whole;
    // The saves below must have strictly later change times than these ten, or nothing but the
    // dates in the names would tell which are newer.
    waitUntilWrittenAfter(folder);

    const ReplayShelf shelf(folder);
    std::vector<std::filesystem::path> saved;
    for (int game = 0; game < 3; ++game)
    {
        Replay replay = smallReplay();
        replay.result = {false, 0, 1, static_cast<std::uint32_t>(100 + game)};
        // The times given are in 1970, so by name these are the oldest files in the folder. They
        // are also lost games with nobody saved, so being written last is what has to keep them.
        const std::optional<std::filesystem::path> path = shelf.save(replay, 1000 + game);
        ASSERT_TRUE(path);
        EXPECT_TRUE(std::filesystem::exists(*path)) << "pruned at once: " << *path;
        saved.push_back(*path);
    }
    for (const std::filesystem::path& path : saved)
        EXPECT_TRUE(std::filesystem::exists(path)) << path;
    // Thirteen files were written and three pruned, all from the ten dated 2999. The best, a won
    // game, is among the seven of them that remain.
    EXPECT_EQ(filesIn(folder).size(), 10u);
}

TEST(ReplayShelf, AMapNameTooLongForTheFileSystemIsCutInTheFileName)
{
    const GameDirectory directory(GameDirectory::defaultMap(), GameDirectory::Assets::None);
    const ReplayShelf shelf(directory.path() / "replays");
    Replay replay = smallReplay();
    // The date, time, outcome and extension add 24 characters, as in "-19700101-001640-won.qrp",
    // which makes 264 where Linux file systems commonly allow 255. The stem has to give way, and
    // further still once a number is added for games of the same second.
    replay.mapName = std::string(240, 'a');
    std::vector<std::filesystem::path> saved;
    for (std::size_t game = 0; game < ReplayShelf::KeptPerMap + 2; ++game)
    {
        const std::optional<std::filesystem::path> path = shelf.save(replay, 1000);
        ASSERT_TRUE(path) << "game " << game;
        EXPECT_LE(path->filename().string().size(), 255u);
        // The cut concerns the file's name alone; inside the file the map keeps its full 240
        // characters.
        EXPECT_EQ(ReplayReader::readFile(path->string()).mapName, replay.mapName);
        saved.push_back(*path);
    }
    // Pruned as any map's: the newest ten, the best the first of them all alike.
    EXPECT_EQ(filesIn(directory.path() / "replays").size(), ReplayShelf::KeptPerMap);
    EXPECT_TRUE(std::filesystem::exists(saved.back()));
}

TEST(ReplayShelf, FilesNamedLikeReplaysThatAreNoneAreNotReadAndDamagedOnesOfOursGo)
{
    const GameDirectory directory(GameDirectory::defaultMap(), GameDirectory::Assets::None);
    const std::filesystem::path folder = directory.path() / "replays";
    std::filesystem::create_directories(folder);
    // Large files of nothing, named like old replays of the map: someone else's.
    constexpr int Strangers = 12;
    constexpr std::uintmax_t Large = 64u * 1024u * 1024u;
    std::vector<std::string> strangers;
    for (int file = 0; file < Strangers; ++file)
    {
        // Starting from 10 keeps the seconds at two digits, 10 to 21, so that the names have the
        // form of a real time.
        strangers.push_back("small-room-20000101-0000" + std::to_string(10 + file) + "-won.qrp");
        std::ofstream(folder / strangers.back());
        // Extending an empty file fills it with zeros, which most Linux file systems store without
        // using disk space, so twelve files of 64 MiB cost little. Zeros do not begin with a
        // replay's first line.
        std::filesystem::resize_file(folder / strangers.back(), Large);
    }
    // Replays of this game's, cut short.
    constexpr int Damaged = 12;
    // Half a replay still has the first line that marks it as this game's, so these count towards
    // the map's limit although they cannot be read whole.
    for (int file = 0; file < Damaged; ++file)
        std::ofstream(folder / ("small-room-20000102-0000" + std::to_string(10 + file) + "-lost.qrp"))
            << Whole.substr(0, Whole.size() / 2);
    waitUntilWrittenAfter(folder);

    const std::uint64_t before = bytesRead();
    const std::optional<std::filesystem::path> saved = ReplayShelf(folder).save(smallReplay(), 1000);
    // Reading even one of the large files to its end would add 64 MiB to the counter, so staying
    // below that shows that each was judged by a small part at most.
    const std::uint64_t read = bytesRead() - before;
    ASSERT_TRUE(saved);
    EXPECT_LT(read, Large) << "the large files were read";

    // The strangers' files stay; of ours the ten written last, the new one first.
    std::size_t ours = 0;
    for (const std::string& name : filesIn(folder))
    {
        if (std::find(strangers.begin(), strangers.end(), name) == strangers.end())
            ++ours;
    }
    // Twelve damaged replays and the new one make thirteen, of which three go. The strangers take
    // up none of the ten places.
    EXPECT_EQ(ours, ReplayShelf::KeptPerMap);
    EXPECT_TRUE(std::filesystem::exists(*saved));
    // Asking for the size throws if the file is gone, so this checks both that each one is still
    // there and that it was not cut.
    for (const std::string& name : strangers)
        EXPECT_EQ(std::filesystem::file_size(folder / name), Large) << name;
}

TEST(ReplayShelf, AFolderThatCannotBeWrittenLosesTheReplayOnly)
{
    const GameDirectory directory(GameDirectory::defaultMap(), GameDirectory::Assets::None);
    // The name is relative, so the file blocks the shelf's folder only while the working directory
    // is directory.path().
    std::ofstream("replays") << "a file where the folder should be";
    EXPECT_FALSE(ReplayShelf(directory.path() / "replays").save(smallReplay()));
    // An empty path means no folder at all; save then returns no path, as it does above, and does
    // not throw.
    EXPECT_FALSE(ReplayShelf("").save(smallReplay()));
}

TEST(ReplayShelf, FileStemsAreTheMapsNameInLowerCaseAndHyphens)
{
    // Each run of other characters turns into one hyphen, and none is left at either end: the two
    // bytes of "ï" give the single hyphen in "n-code", while "Ü" at the front gives none. Slashes
    // and dots vanish the same way, so a map's name cannot lead out of the folder. If nothing
    // remains, "map" stands in.
    EXPECT_EQ(ReplayShelf::fileStem("Open halls"), "open-halls");
    EXPECT_EQ(ReplayShelf::fileStem("  City  blocks (30 x 30)!"), "city-blocks-30-x-30");
    EXPECT_EQ(ReplayShelf::fileStem("../../etc"), "etc");
    EXPECT_EQ(ReplayShelf::fileStem("Ünïcode"), "n-code");
    EXPECT_EQ(ReplayShelf::fileStem("***"), "map");
    // Cut to a length, never ending in a hyphen.
    EXPECT_EQ(ReplayShelf::fileStem("Open halls", 5), "open");
    // Seven characters end inside a word and are kept as they are; a cut at five would end in
    // "open-", whose hyphen is dropped.
    EXPECT_EQ(ReplayShelf::fileStem("Open halls", 7), "open-ha");
}
} // namespace
