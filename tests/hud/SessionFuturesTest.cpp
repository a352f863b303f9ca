// SPDX-License-Identifier: GPL-3.0-or-later

// The lines of play of a session as the plot of futures shows them: the line played from the
// start of the game, each future left behind from its fork, and a miniature only for a moment
// whose own world the timeline holds, however alike two lines' figures are.

#include "hud/SessionFutures.hpp"
#include "sim/PlacementRules.hpp"
#include "support/BranchingGame.hpp"
#include "support/SameState.hpp"
#include "support/TestSession.hpp"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>

namespace
{
/// A moment of the plot by the line it is drawn on (the branch's id, or Live for the line
/// being played) and its entry.
using MomentKey = std::pair<int, int>;

const int Live = FutureBranch::Live;

/// The moments of the plot that have a miniature, by line and entry; a fork moment is drawn
/// on the branch that forks there.
std::map<MomentKey, bool> keptMoments(const FuturesPlot& plot)
{
    std::map<MomentKey, bool> kept;
    for (const FuturesLine& line : plot.lines)
    {
        for (const FuturesMoment& moment : line.moments)
        {
            if (moment.entry > 0)
                kept[{line.live ? Live : line.branch, moment.entry}] = moment.kept;
        }
    }
    return kept;
}

/// Every moment with a miniature shows the world its line recorded: the entry the timeline holds
/// is the one the line of the name given kept.
void expectMiniaturesOfTheirLines(const GameSession& session, const BranchingGame& game,
                                  const std::map<MomentKey, std::string>& worldOf)
{
    const std::map<MomentKey, bool> kept = keptMoments(sessionFutures(session));
    for (const auto& [key, isKept] : kept)
    {
        const auto expected = worldOf.find(key);
        EXPECT_EQ(isKept, expected != worldOf.end()) << "line " << key.first << " entry " << key.second;
        if (!isKept || expected == worldOf.end())
            continue;
        const WorldState* shown = session.timeline().find(key.second);
        ASSERT_NE(shown, nullptr);
        // The live world goes by its own index; the timeline's entry by the entry's.
        WorldState recorded = game.kept(expected->second, key.second);
        recorded.index = key.second;
        EXPECT_TRUE(sameState(*shown, recorded)) << "line " << key.first << " entry " << key.second;
    }
}

/// On the calm map nobody is ever bitten: every line counts the same humans, zombies and corpses
/// at every entry, and only the buildings tell them apart. The first line buys a turret as entry 3
/// is recorded and plays to 6; back at 3 the second buys a barricade and plays to 5.
class SessionFuturesTest : public ::testing::Test
{
protected:
    SessionFuturesTest()
    {
        session().world().gold = 1000;
        EXPECT_TRUE(playTwoCalmLines(session(), branching));
    }

    GameSession& session() { return game.session; }

    TestSession game{calmMap()};
    BranchingGame branching{game.session};
};

TEST_F(SessionFuturesTest, AMomentHasAMiniatureOnlyWhereTheTimelineHoldsItsOwnLinesWorld)
{
    // Branch 0's entries 4 and 5 count what the second line's do, but the timeline holds the
    // second's there; its entry 6 is the ghost the jump back left.
    WorldState firstFour = branching.kept("first", 4);
    firstFour.index = 4;
    ASSERT_FALSE(sameState(*session().timeline().find(4), firstFour));
    expectMiniaturesOfTheirLines(session(), branching,
                                 {{{Live, 1}, "first"},
                                  {{Live, 2}, "first"},
                                  {{Live, 3}, "first"},
                                  {{Live, 4}, "second"},
                                  {{Live, 5}, "second"},
                                  {{0, 3}, "first"},
                                  {{0, 6}, "first"}});

    // Back to 2: the second line is branch 1, whose ghosts the timeline holds; branch 0 now forks
    // off it at 3, and its entry 6, from before, is no longer the future last left.
    ASSERT_TRUE(session().apply(Command::jump(2)));
    expectMiniaturesOfTheirLines(session(), branching,
                                 {{{Live, 1}, "first"},
                                  {{Live, 2}, "first"},
                                  {{1, 2}, "first"},
                                  {{1, 3}, "first"},
                                  {{1, 4}, "second"},
                                  {{1, 5}, "second"},
                                  {{0, 3}, "first"}});

    // Entering branch 0 at 5 records the first line's 3 to 5 anew; nothing ahead holds a world.
    ASSERT_TRUE(session().apply(Command::enterBranch(0, 5)));
    ASSERT_EQ(session().lastEntering().kind, EnteringOutcome::Kind::Entered);
    std::map<MomentKey, std::string> entered;
    for (int entry = 1; entry <= 5; ++entry)
        entered[{Live, entry}] = "first";
    for (const FutureBranch& branch : session().futures().branches())
    {
        if (branch.parent == Live && branch.forkEntry <= 5)
            entered[{branch.id, branch.forkEntry}] = "first";
    }
    expectMiniaturesOfTheirLines(session(), branching, entered);
}

TEST_F(SessionFuturesTest, TheLinePlayedStartsAtTheStartOfTheGameAndEachBranchAtItsFork)
{
    const FuturesPlot plot = sessionFutures(session());
    ASSERT_EQ(plot.lines.size(), 2u);
    const FuturesLine& played = plot.lines.back();
    ASSERT_TRUE(played.live);
    ASSERT_GE(played.moments.size(), 2u);
    const FuturesMoment& start = played.moments.front();
    EXPECT_EQ(start.step, 0u);
    EXPECT_EQ(start.entry, 0);
    EXPECT_FALSE(start.kept);
    EXPECT_FALSE(start.enterable);
    const WorldState& first = branching.kept("first", 1);
    EXPECT_EQ(start.humans, static_cast<int>(first.humans.size()));
    EXPECT_EQ(start.zombies, static_cast<int>(first.zombies.size()));
    EXPECT_EQ(played.moments[1].entry, 1);

    const FuturesLine& left = plot.lines.front();
    ASSERT_FALSE(left.live);
    ASSERT_TRUE(left.forkStep);
    EXPECT_EQ(left.moments.front().step, *left.forkStep);
    EXPECT_EQ(left.moments.front().entry, 3);

    // Play again starts the line anew from the start.
    session().restart();
    const FuturesPlot fresh = sessionFutures(session());
    ASSERT_EQ(fresh.lines.size(), 1u);
    ASSERT_EQ(fresh.lines.front().moments.size(), 1u);
    EXPECT_EQ(fresh.lines.front().moments.front().step, 0u);
    EXPECT_EQ(fresh.lines.front().moments.front().humans, start.humans);
}
} // namespace
