// SPDX-License-Identifier: GPL-3.0-or-later

#include "replay/SavedGames.hpp"
#include "progress/MapIdentity.hpp"
#include "replay/ReplayChecksum.hpp"
#include "replay/ReplayReader.hpp"
#include "replay/ReplayWriter.hpp"
#include "support/CaseName.hpp"
#include "support/TemporaryFolder.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

// The games left in play, one per map: kept whole, found again for the map as it is, and a file
// that cannot be continued is set aside with one line, or refused when a newer game wrote it.

namespace
{
/// A game in play on a 4 x 4 room.
Replay gameInPlay()
{
    Replay game;
    game.mapName = "Small room";
    std::istringstream map("4\n1 1 1 1\n1 2 3 1\n1 0 0 1\n1 1 1 1\n");
    game.map.loadFromStream(map);
    game.random = {99u, 1u};
    game.playRandom = {12u, 3u};
    game.result = {false, 1, 1, 700};
    game.actions = {{10, Command::build({1, 2}, TurretSite)}, {400, Command::jump(1)}};
    game.playedSteps = 540;
    return game;
}

MapIdentity identityOf(const Replay& game)
{
    return {game.mapName, mapContentKey(game.map)};
}

std::string withChecksum(const std::string& content)
{
    char line[40];
    std::snprintf(line, sizeof line, "checksum %016llx\n", static_cast<unsigned long long>(replayChecksum(content)));
    return content + line;
}

void write(const std::filesystem::path& file, const std::string& text)
{
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
}
} // namespace

TEST(SavedGames, AGameKeptIsFoundForItsMapAndForgottenOnce)
{
    TemporaryFolder folder;
    std::ostringstream said;
    SavedGames games(folder.path() / "data", said);
    const Replay game = gameInPlay();
    EXPECT_FALSE(games.find(identityOf(game)));
    ASSERT_TRUE(games.keep(game));
    EXPECT_EQ(games.fileOf("Small room"), folder.path() / "data" / "saved-small-room.replay");

    const std::optional<Replay> found = games.find(identityOf(game));
    ASSERT_TRUE(found);
    EXPECT_EQ(found->actions, game.actions);
    EXPECT_EQ(found->playedSteps, game.playedSteps);
    EXPECT_EQ(found->playRandom, game.playRandom);
    EXPECT_EQ(found->result.steps, 700u);
    // Another map's name has no saved game.
    EXPECT_FALSE(games.find({"Other room", mapContentKey(game.map)}));

    // A later keep replaces it whole; nothing else is left in the folder.
    Replay later = game;
    later.playedSteps = 900;
    ASSERT_TRUE(games.keep(later));
    EXPECT_EQ(games.find(identityOf(game))->playedSteps, std::optional<std::uint32_t>(900));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path() / "data"), {}), 1);

    games.forget("Small room");
    EXPECT_FALSE(games.find(identityOf(game)));
    EXPECT_TRUE(said.str().empty()) << said.str();
}

TEST(SavedGames, NoFolderKeepsNothing)
{
    SavedGames games{std::filesystem::path()};
    EXPECT_FALSE(games.keep(gameInPlay()));
    EXPECT_FALSE(games.find(identityOf(gameInPlay())));
}

struct UnusableSave
{
    std::string name;
    std::string text;   ///< The saved game's file
    bool setAside;      ///< Renamed aside, or left for the game that wrote it
    std::string reason; ///< Words of the one line said
};

class SavedGameRefused : public ::testing::TestWithParam<UnusableSave>
{
};

TEST_P(SavedGameRefused, IsNotOfferedAndSaidOnce)
{
    TemporaryFolder folder;
    std::ostringstream said;
    SavedGames games(folder.path(), said);
    const std::filesystem::path file = games.fileOf("Small room");
    write(file, GetParam().text);
    const MapIdentity map = identityOf(gameInPlay());
    EXPECT_FALSE(games.find(map));
    EXPECT_FALSE(games.find(map));
    const std::string line = said.str();
    EXPECT_NE(line.find(GetParam().reason), std::string::npos) << line;
    EXPECT_EQ(std::count(line.begin(), line.end(), '\n'), 1) << line;
    std::filesystem::path aside = file;
    aside += SavedGames::SetAsideExtension;
    EXPECT_EQ(std::filesystem::exists(file), !GetParam().setAside);
    EXPECT_EQ(std::filesystem::exists(aside), GetParam().setAside);
    if (GetParam().setAside)
    {
        // Set aside as it was, to be looked at: never deleted.
        std::ifstream kept(aside, std::ios::binary);
        std::ostringstream text;
        text << kept.rdbuf();
        EXPECT_EQ(text.str(), GetParam().text);
    }
}

const std::string Whole = ReplayWriter::text(gameInPlay());

std::string otherMap()
{
    std::string text = Whole.substr(0, Whole.rfind("checksum"));
    text.replace(text.find("1 0 0 1"), 7, "1 0 1 1");
    return withChecksum(text);
}

std::string newerVersion()
{
    std::string text = Whole.substr(0, Whole.rfind("checksum"));
    text.replace(text.find("replay 1"), 8, "replay 3");
    return withChecksum(text);
}

std::string finished()
{
    Replay game = gameInPlay();
    game.playedSteps.reset();
    return ReplayWriter::text(game);
}

INSTANTIATE_TEST_SUITE_P(
    Files, SavedGameRefused,
    ::testing::Values(UnusableSave{"Damaged", Whole.substr(0, Whole.size() / 2), true, "cut short"},
                      UnusableSave{"ChangedByHand", Whole.substr(0, 30) + "x" + Whole.substr(31), true, "checksum"},
                      UnusableSave{"NotAReplay", "hello\n", true, "not a Quarantide replay"},
                      UnusableSave{"MapChangedSince", otherMap(), true, "its map has changed since"},
                      UnusableSave{"AFinishedGamesReplay", finished(), true, "finished game's replay"},
                      UnusableSave{"NewerVersion", newerVersion(), false, "newer version of the game"}),
    CaseName());
