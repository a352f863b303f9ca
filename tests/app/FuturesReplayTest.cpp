// SPDX-License-Identifier: GPL-3.0-or-later

// The futures left behind in the real game: entering one goes through the Application's apply
// like any command, and a watched replay of the game enters them again through the same path,
// so it builds the same tree of futures.

#include "sim/TileType.hpp"
#include "support/ApplicationDriver.hpp"
#include "support/SameState.hpp"
#include "support/TestSession.hpp"

#include <gtest/gtest.h>

#include <sstream>

namespace
{
using Kind = Command::Kind;

class FuturesReplay : public ::testing::Test, protected ApplicationDriver
{
};

/// The ids, forks, parents and entries of the tree's branches, and the entries played.
std::string treeShape(const FutureTree& tree)
{
    std::ostringstream shape;
    for (const FutureBranch& branch : tree.branches())
    {
        shape << branch.id << " off " << branch.parent << " at " << branch.forkEntry << ":";
        for (const FuturePoint& point : branch.points)
            shape << ' ' << point.entry << '/' << point.humans << '/' << point.zombies;
        shape << " builds " << branch.builds.size() << '\n';
    }
    shape << "played:";
    for (const FuturePoint& point : tree.livePoints())
        shape << ' ' << point.entry;
    return shape.str();
}

TEST_F(FuturesReplay, AWatchedGameEntersItsFuturesAgainAndBuildsTheSameTree)
{
    start(busyRoomsMap(), 11);
    stepWith({click(500.f, 500.f)});
    ASSERT_EQ(app->gameState(), Playing);
    const RandomState playRandom = randomState();
    app->world().gold = 1000;
    playUntilTick(StepsPerEntry * 2);
    ASSERT_TRUE(app->apply(Command::build({11, 10}, TurretSite)));
    playUntilTick(StepsPerEntry * 5 + 30);
    ASSERT_TRUE(app->apply(Command::jump(2)));
    ASSERT_TRUE(app->apply(Command::build({5, 14}, BarricadeSite)));
    playUntilTick(StepsPerEntry * 4);
    ASSERT_TRUE(app->apply(Command::enterBranch(0, 5)));
    EXPECT_EQ(app->session().lastEntering().kind, EnteringOutcome::Kind::Entered);
    EXPECT_EQ(app->timeline().current(), 5);
    steps(100);
    ASSERT_EQ(app->gameState(), Playing);

    const std::string played = treeShape(app->session().futures());
    const WorldState world = app->world().state;
    const std::uint32_t stepsPlayed = app->session().commandLog().steps();
    Replay replay;
    replay.mapName = app->title().mapName();
    replay.map = app->world().loadedMap();
    replay.random = app->world().startingRandom();
    replay.playRandom = playRandom;
    replay.actions = app->session().commandLog().commands();
    ASSERT_EQ(replay.actions.back().command.kind, Kind::EnterBranch);

    app->watchReplay(replay);
    ASSERT_TRUE(app->replays().watching());
    app->world().gold = 1000;
    // The player's own entering is ignored while a replay is watched, once there is a future to enter.
    while (app->session().commandLog().commands().size() < 3 && app->gameState() == Playing)
        stepWith({});
    ASSERT_NE(app->session().futures().branch(0), nullptr);
    EXPECT_FALSE(app->apply(Command::enterBranch(0, 5)));
    while (app->session().commandLog().steps() < stepsPlayed && app->gameState() == Playing)
        stepWith({});
    EXPECT_EQ(treeShape(app->session().futures()), played);
    EXPECT_TRUE(sameState(app->world().state, world));
}
} // namespace
