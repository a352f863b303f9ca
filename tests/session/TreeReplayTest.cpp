// SPDX-License-Identifier: GPL-3.0-or-later

// A replay holds the jumps and the futures entered with every other command: watching it applies
// them through the same path, so it builds the same tree of futures.

#include "support/BranchingGame.hpp"
#include "support/BranchingScript.hpp"
#include "support/SameState.hpp"
#include "support/TestSession.hpp"

#include <gtest/gtest.h>

namespace
{
/// Names the first field in which two trees of futures differ, if any.
::testing::AssertionResult sameTree(const FutureTree& a, const FutureTree& b)
{
    // With both ends given, std::equal also returns false when the lengths differ and never reads
    // past the shorter list.
    const auto samePoints = [](const std::vector<FuturePoint>& x, const std::vector<FuturePoint>& y)
    {
        return std::equal(x.begin(), x.end(), y.begin(), y.end(),
                          [](const FuturePoint& p, const FuturePoint& q)
                          {
                              return p.entry == q.entry && p.step == q.step && p.humans == q.humans &&
                                     p.zombies == q.zombies && p.corpses == q.corpses;
                          });
    };
    const auto sameStart = [](const LineStart& x, const LineStart& y)
    { return x.tick == y.tick && x.index == y.index && x.counters == y.counters; };
    if (!samePoints(a.livePoints(), b.livePoints()))
        return ::testing::AssertionFailure() << "the points of the line being played";
    if (a.jumpsBack() != b.jumpsBack())
        return ::testing::AssertionFailure() << "jumps back " << a.jumpsBack() << " vs " << b.jumpsBack();
    // Must come before the loop, which indexes the branches of b by the count of a.
    if (a.branches().size() != b.branches().size())
        return ::testing::AssertionFailure() << a.branches().size() << " vs " << b.branches().size() << " branches";
    for (std::size_t i = 0; i < a.branches().size(); ++i)
    {
        const FutureBranch& x = a.branches()[i];
        const FutureBranch& y = b.branches()[i];
        const std::string name = "branch " + std::to_string(x.id);
        if (x.id != y.id || x.parent != y.parent || x.forkEntry != y.forkEntry || x.forkStep != y.forkStep)
            return ::testing::AssertionFailure() << name << ": id, parent or fork";
        if (!samePoints(x.points, y.points) || x.end.kind != y.end.kind || x.end.entry != y.end.entry)
            return ::testing::AssertionFailure() << name << ": points or end";
        // goesOn is compared in order, so the same starts in another order count as a difference.
        if (!sameStart(x.start, y.start) ||
            !std::equal(x.goesOn.begin(), x.goesOn.end(), y.goesOn.begin(), y.goesOn.end(), sameStart))
            return ::testing::AssertionFailure() << name << ": how play went on";
        const auto sameBuild = [](const LineBuild& p, const LineBuild& q)
        {
            return p.tick == q.tick && p.step == q.step && p.tile.column == q.tile.column && p.tile.row == q.tile.row &&
                   p.type == q.type && p.heading == q.heading;
        };
        if (!std::equal(x.builds.begin(), x.builds.end(), y.builds.begin(), y.builds.end(), sameBuild))
            return ::testing::AssertionFailure() << name << ": buildings";
        // Each element pairs a key with its list of bites. Both must agree, so a key present on
        // one side only is a difference even if its list is empty.
        const auto sameBites = [](const auto& p, const auto& q)
        {
            return p.first == q.first && std::equal(p.second.begin(), p.second.end(), q.second.begin(), q.second.end(),
                                                    [](const Bite& u, const Bite& v)
                                                    { return u.step == v.step && u.position == v.position; });
        };
        if (!std::equal(x.bites.begin(), x.bites.end(), y.bites.begin(), y.bites.end(), sameBites))
            return ::testing::AssertionFailure() << name << ": bites";
    }
    return ::testing::AssertionSuccess();
}

TEST(TreeReplay, WatchingTheCommandsAgainBuildsTheSameTreeAndWorld)
{
    TestSession played(fileText("TileMap.txt"), 7);
    // A fatal assertion inside a helper returns only from that helper, so the check after the call
    // is what stops this test when the script failed.
    playBranchingScript(played.session);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    const std::vector<TimedCommand>& actions = played.session.commandLog().commands();
    const std::uint32_t steps = played.session.commandLog().steps();
    // Makes sure the script really entered futures; without such commands the comparison below
    // would say nothing about replaying them.
    ASSERT_EQ(std::count_if(actions.begin(), actions.end(),
                            [](const TimedCommand& action)
                            { return action.command.kind == Command::Kind::EnterBranch; }),
              5);

    // Watched as a replay is: each command before the step it came before, the gold of the script too.
    TestSession watched(fileText("TileMap.txt"), 7);
    GameSession& session = watched.session;
    // Set directly on the world and not through a command, so applying the log would not bring it.
    // It has to be there before the first command, since buildings are bought with it.
    session.world().gold = 100000;
    std::size_t next = 0;
    for (;;)
    {
        // Several commands may share a step, so all that are due are applied before the game moves
        // on. With commands at steps 0, 0 and 5, the first pass applies two and the third waits
        // until the log counts 5 steps. The place is taken from the log's count and not from
        // tickCount(), which a jump moves.
        for (; next < actions.size() && actions[next].step == session.commandLog().steps(); ++next)
            ASSERT_TRUE(session.apply(actions[next].command)) << "action " << next;
        // Tested after the commands and before the step, so commands given after the last step of
        // the played game are still applied, and no step is played beyond it.
        if (session.commandLog().steps() == steps)
            break;
        session.step();
    }
    // A command whose step was passed over would hold up all those after it without failing in the
    // loop; it shows here as a count that falls short.
    EXPECT_EQ(next, actions.size());
    EXPECT_TRUE(sameTree(session.futures(), played.session.futures()));
    EXPECT_TRUE(sameState(session.world().state, played.session.world().state));
    EXPECT_EQ(session.timeline().current(), played.session.timeline().current());
    // The watched session keeps a log of its own while commands are applied to it, and that log
    // must equal the one it was fed, so a replay can itself be replayed.
    EXPECT_EQ(session.commandLog().commands(), actions);
}
} // namespace
