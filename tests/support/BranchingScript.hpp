// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "session/GameSession.hpp"
#include "sim/PlacementRules.hpp"
#include "support/BranchingGame.hpp"
#include "support/SameState.hpp"

#include <gtest/gtest.h>

#include <string>

/// The world entered stands as the line kept it at its entry, the play clock at that entry's step.
inline void expectEnteredAsKept(GameSession& session, const BranchingGame& game, const std::string& line, int entry)
{
    EXPECT_EQ(session.lastEntering().kind, EnteringOutcome::Kind::Entered) << line << " entry " << entry;
    EXPECT_EQ(session.timeline().current(), entry) << line;
    EXPECT_EQ(session.tickCount(), entryStep(entry)) << line;
    const WorldState& kept = game.kept(line, entry);
    EXPECT_TRUE(sameState(session.world().state, kept)) << line << " entry " << entry;
    EXPECT_EQ(session.world().state.counters, kept.counters) << line << " entry " << entry;
}

/// A scripted game of four lines of play and five entries into the futures they left, on one map;
/// each entry into a future is compared with the world that future recorded.
inline void playBranchingScript(GameSession& session)
{
    BranchingGame game(session);
    const std::vector<TileCoords> tiles = quietTiles(session.world().state.tileMap);
    ASSERT_GE(tiles.size(), 4u);
    // Gold for every jump of the script: the jump rules are tested on their own.
    session.world().gold = 100000;
    const auto apply = [&session](const Command& command) { return session.apply(command); };

    // The first line: a turret, then a barricade halfway between two entries.
    ASSERT_TRUE(game.playTo("first", 3));
    ASSERT_TRUE(apply(Command::build(tiles[0], TurretSite)));
    ASSERT_TRUE(game.playTo("first", 5));
    ASSERT_TRUE(game.playSteps("first", StepsPerEntry / 2));
    ASSERT_TRUE(apply(Command::build(tiles[1], BarricadeSite)));
    ASSERT_TRUE(game.playTo("first", 8));
    ASSERT_TRUE(game.playSteps("first", 50));

    // The second line forks at 4 (branch 0 keeps the first's 5 to 8) and builds at once.
    ASSERT_TRUE(apply(Command::jump(4)));
    ASSERT_TRUE(apply(Command::build(tiles[2], TurretSite)));
    ASSERT_TRUE(game.playTo("second", 7));
    ASSERT_TRUE(game.playSteps("second", 20));

    // The third line forks at 6 (branch 1 keeps the second's 7), and jumps forward over the
    // entry the second left ahead.
    ASSERT_TRUE(apply(Command::jump(6)));
    ASSERT_TRUE(game.playSteps("third", 30));
    ASSERT_TRUE(apply(Command::jump(8)));
    ASSERT_TRUE(game.playTo("third", 9));

    // The fourth forks at 2: branch 2 keeps 3 to 9, and branches 0 and 1 now fork off it.
    ASSERT_TRUE(apply(Command::jump(2)));
    ASSERT_TRUE(apply(Command::build(tiles[3], MineSite)));
    ASSERT_TRUE(game.playTo("fourth", 5));

    const FutureTree& tree = session.futures();
    ASSERT_EQ(tree.branches().size(), 3u);
    ASSERT_EQ(tree.branch(0)->parent, 2);
    ASSERT_EQ(tree.branch(1)->parent, 2);

    // Into the first line's 7: through branch 2 to 4, then branch 0. The fourth line is left as
    // branch 3; what branches 2 and 0 held beyond the way becomes branches 4 and 5.
    ASSERT_TRUE(apply(Command::enterBranch(0, 7)));
    expectEnteredAsKept(session, game, "first", 7);

    // Into the second line's 7: through branch 4 to 6, then branch 1.
    ASSERT_TRUE(apply(Command::enterBranch(1, 7)));
    expectEnteredAsKept(session, game, "second", 7);

    // Into the third line's 9, past its forward jump: branch 7 holds what branch 4 held beyond 6.
    ASSERT_TRUE(apply(Command::enterBranch(7, 9)));
    expectEnteredAsKept(session, game, "third", 9);

    // Back into the fourth line, left at its last entry.
    ASSERT_TRUE(apply(Command::enterBranch(3, 5)));
    expectEnteredAsKept(session, game, "fourth", 5);

    // Into the first line's 8 along three branches: 9 (left by the last entering, to 4), 6 (the
    // first's 5 to 7, to 7) and 5 (the first's 8).
    ASSERT_EQ(tree.wayTo(5, 8).size(), 3u);
    ASSERT_TRUE(apply(Command::enterBranch(5, 8)));
    expectEnteredAsKept(session, game, "first", 8);
}
