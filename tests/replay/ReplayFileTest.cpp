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

// The replay file: what the writer writes the reader reads back whole, and every file that is
// not a whole, untouched replay a game could have recorded is refused with its reason.

namespace
{
/// A small recorded game: a 4 x 4 room, one action of each kind.
Replay smallReplay()
{
    Replay replay;
    replay.mapName = "Small room";
    std::istringstream map("4\n1 1 1 1\n1 2 3 1\n1 0 0 1\n1 1 1 1\n");
    replay.map.loadFromStream(map);
    replay.random = {4000000000u, 7u};
    replay.playRandom = {12u, 3u};
    replay.speed = 2;
    replay.result = {true, 1, 1, 900};
    replay.actions = {{10, ReplayAction::Kind::Build, TurretSite, 1, 2, 0},
                      {10, ReplayAction::Kind::Pause, 0, 0, 0, 0},
                      {10, ReplayAction::Kind::Pause, 0, 0, 0, 0},
                      {400, ReplayAction::Kind::Jump, 0, 0, 0, 1},
                      {500, ReplayAction::Kind::Speed, 0, 0, 0, 0}};
    return replay;
}

/// The content of the small replay's file, without its checksum line.
std::string smallContent()
{
    const std::string text = ReplayWriter::text(smallReplay());
    return text.substr(0, text.rfind("checksum"));
}

/// The content with its checksum line: a file whose checksum holds whatever else is wrong.
std::string withChecksum(const std::string& content)
{
    char line[40];
    std::snprintf(line, sizeof line, "checksum %016llx\n", static_cast<unsigned long long>(replayChecksum(content)));
    return content + line;
}

/// The small replay's content with one piece of text replaced.
std::string replaced(const std::string& from, const std::string& to)
{
    std::string content = smallContent();
    const std::size_t at = content.find(from);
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
    EXPECT_EQ(ReplayWriter::text(written).rfind("quarantide replay 1\nmap Small room\n", 0), 0u);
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
        ReplayReader::read(GetParam().text);
        FAIL() << "read";
    }
    catch (const ReplayError& error)
    {
        EXPECT_NE(std::string(error.what()).find(GetParam().reason), std::string::npos) << error.what();
    }
}

const std::string Whole = ReplayWriter::text(smallReplay());

INSTANTIATE_TEST_SUITE_P(
    BadFiles, ReplayFileRefused,
    ::testing::Values(
        BadFile{"Empty", "", "not a Quarantide replay"},
        BadFile{"Foreign", "\x89PNG\r\n\x1a\n", "not a Quarantide replay"},
        BadFile{"RecordFile", "quarantide records 1\nwon 1 1 900 Small room\n", "not a Quarantide replay"},
        BadFile{"OtherVersion", withChecksum(replaced("replay 1", "replay 2")), "another version"},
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
        BadFile{"MissingLine", withChecksum(replaced("speed 2\n", "")), "'speed' line"}),
    CaseName());

TEST(ReplayFile, AFileThatIsNoReplayFileIsRefused)
{
    const GameDirectory directory(GameDirectory::defaultMap(), GameDirectory::Assets::None);
    EXPECT_THROW(ReplayReader::readFile("missing.qrp"), ReplayError);
    std::filesystem::create_directory("folder.qrp");
    EXPECT_THROW(ReplayReader::readFile("folder.qrp"), ReplayError);
    std::ofstream("good.qrp") << Whole;
    EXPECT_EQ(ReplayReader::readFile("good.qrp").actions, smallReplay().actions);
}

/// The replay files of a folder, by name.
std::vector<std::string> filesIn(const std::filesystem::path& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

TEST(ReplayShelf, KeepsEachMapsTenNewestAndItsBest)
{
    const GameDirectory directory(GameDirectory::defaultMap(), GameDirectory::Assets::None);
    const ReplayShelf shelf(directory.path() / "replays");
    // Another map whose name starts the same: never removed with this map's replays.
    Replay other = smallReplay();
    other.mapName = "Small";
    ASSERT_TRUE(shelf.save(other, 1000));

    // A day apart each, the second the best of all; the last two in the same second.
    const std::time_t day = 24 * 60 * 60;
    std::vector<std::filesystem::path> saved;
    for (int game = 0; game < 13; ++game)
    {
        Replay replay = smallReplay();
        replay.result = {game == 1, game == 1 ? 1 : 0, 1, static_cast<std::uint32_t>(100 + game)};
        const std::optional<std::filesystem::path> path = shelf.save(replay, 2000 + std::min(game, 11) * day);
        ASSERT_TRUE(path);
        saved.push_back(*path);
        EXPECT_EQ(ReplayReader::readFile(path->string()).result.steps, 100u + game);
    }
    EXPECT_NE(saved[11], saved[12]);
    EXPECT_EQ(saved[12].filename().string().substr(0, 11), "small-room-");
    EXPECT_NE(saved[12].filename().string().find("-lost-2.qrp"), std::string::npos) << saved[12];

    // Of the thirteen, the ten newest and the best (the second).
    std::vector<std::string> expected;
    for (std::size_t game = 0; game < saved.size(); ++game)
    {
        if (game == 1 || game >= 3)
            expected.push_back(saved[game].filename().string());
    }
    const std::vector<std::string> files = filesIn(directory.path() / "replays");
    std::vector<std::string> ours;
    for (const std::string& file : files)
    {
        if (file.rfind("small-room-", 0) == 0)
            ours.push_back(file);
    }
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(ours, expected);
    EXPECT_EQ(files.size(), ours.size() + 1) << "the other map's replay stays";
}

TEST(ReplayShelf, AFolderThatCannotBeWrittenLosesTheReplayOnly)
{
    const GameDirectory directory(GameDirectory::defaultMap(), GameDirectory::Assets::None);
    std::ofstream("replays") << "a file where the folder should be";
    EXPECT_FALSE(ReplayShelf(directory.path() / "replays").save(smallReplay()));
    EXPECT_FALSE(ReplayShelf("").save(smallReplay()));
}

TEST(ReplayShelf, FileStemsAreTheMapsNameInLowerCaseAndHyphens)
{
    EXPECT_EQ(ReplayShelf::fileStem("Open halls"), "open-halls");
    EXPECT_EQ(ReplayShelf::fileStem("  City  blocks (30 x 30)!"), "city-blocks-30-x-30");
    EXPECT_EQ(ReplayShelf::fileStem("../../etc"), "etc");
    EXPECT_EQ(ReplayShelf::fileStem("Ünïcode"), "n-code");
    EXPECT_EQ(ReplayShelf::fileStem("***"), "map");
}
} // namespace
