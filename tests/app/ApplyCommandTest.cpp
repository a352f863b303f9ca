// SPDX-License-Identifier: GPL-3.0-or-later

// Every command goes through the Application's one apply, whichever screen shows and wherever
// it came from: what each screen carries out or refuses, what a game played through apply alone
// keeps for its replay, and that a watched replay takes its own commands but not the player's.

#include "app/ApplicationFixture.hpp"
#include "sim/TileType.hpp"
#include "support/TestSession.hpp"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace
{
using Kind = Command::Kind;

/// Humans and zombies walled up in rooms of their own: the game goes on as long as the test.
const std::string Map = calmMap();
} // namespace

TEST_F(ApplicationFixture, EachScreenCarriesOutOnlyItsOwnCommands)
{
    start(Map);
    app->world().gold = 1000;
    // The title screen: no game command, only its own.
    EXPECT_FALSE(app->apply(Command::build({4, 4}, TurretSite)));
    EXPECT_FALSE(app->apply(Command::of(Kind::Pause)));
    EXPECT_FALSE(app->apply(Command::of(Kind::PlayAgain)));
    EXPECT_FALSE(app->apply(Command::chooseBuilding(TurretSite)));
    EXPECT_TRUE(app->apply(Command::of(Kind::Start)));
    ASSERT_EQ(app->gameState(), Playing);

    // Play: the game's commands, not the title's nor the end screens'.
    EXPECT_FALSE(app->apply(Command::of(Kind::Start)));
    EXPECT_FALSE(app->apply(Command::of(Kind::PlayAgain)));
    EXPECT_FALSE(app->apply(Command::of(Kind::BackToMaps)));
    EXPECT_FALSE(app->apply(Command::of(Kind::NextEntry)));
    EXPECT_TRUE(app->apply(Command::chooseBuilding(TurretSite)));
    EXPECT_EQ(app->selectedBuildType(), TurretSite);
    EXPECT_TRUE(app->apply(Command::build({4, 4}, TurretSite)));
    EXPECT_FALSE(app->apply(Command::build({4, 4}, TurretSite))) << "the tile is taken now";
    EXPECT_TRUE(app->apply(Command::of(Kind::Pause)));
    EXPECT_TRUE(app->session().paused());
    for (int i = 0; i < 5; ++i)
        app->advance();
    EXPECT_EQ(app->tickCount(), 0u) << "a paused game does not move";
    EXPECT_TRUE(app->apply(Command::of(Kind::Pause)));
    EXPECT_FALSE(app->apply(Command::of(Kind::GiveUp))) << "the human lives";
    EXPECT_EQ(app->world().state.turrets.size(), 1u);
}

TEST_F(ApplicationFixture, AWatchedReplayTakesItsOwnCommandsAndNotThePlayersGame)
{
    start(Map);
    clickAt({500.f, 500.f});
    app->world().gold = 1000;
    ASSERT_TRUE(app->apply(Command::build({4, 4}, TurretSite)));
    playUntilTick(StepsPerEntry * 2);
    ASSERT_TRUE(app->apply(Command::jump(1)));
    playUntilTick(StepsPerEntry * 2);
    ASSERT_TRUE(app->apply(Command::of(Kind::Speed)));
    steps(10);
    const std::vector<TimedCommand> played = app->session().commandLog().commands();
    ASSERT_EQ(played.size(), 3u);
    EXPECT_EQ(played[0], (TimedCommand{1, Command::build({4, 4}, TurretSite)}));
    EXPECT_EQ(played[1].command, Command::jump(1));
    EXPECT_EQ(played[2].command, Command::of(Kind::Speed));

    Replay replay;
    replay.mapName = app->title().mapName();
    std::istringstream map(Map);
    replay.map.loadFromStream(map);
    replay.actions = played;
    app->watchReplay(replay);
    ASSERT_TRUE(app->replays().watching());
    app->world().gold = 1000;
    // The player's own game is ignored; the replay's commands and the player's pause are not.
    EXPECT_FALSE(app->apply(Command::build({5, 4}, BarricadeSite)));
    EXPECT_FALSE(app->apply(Command::chooseBuilding(MineSite)));
    EXPECT_TRUE(app->apply(Command::build({5, 4}, BarricadeSite), Application::CommandSource::Replay));
    EXPECT_TRUE(app->apply(Command::of(Kind::Pause)));
    EXPECT_TRUE(app->apply(Command::of(Kind::Pause)));
    EXPECT_EQ(app->world().state.barricades.size(), 1u);
    EXPECT_EQ(app->selectedBuildType(), NoBuildType);
}
