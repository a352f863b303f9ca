// SPDX-License-Identifier: GPL-3.0-or-later

// The commands that change the played game, applied without a window: what each carries out or
// refuses, what the command log keeps of them, and that the log alone plays the game again.

#include "session/Command.hpp"
#include "sim/TileType.hpp"
#include "support/SameState.hpp"
#include "support/TestSession.hpp"
#include "timeline/TimelineRules.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// The replay test builds both of its games from this one seed, since games started from different
// seeds need not end in the same state under the same commands.
constexpr std::uint32_t Seed = 9;

/// Plays the session's steps until the command log has counted the given steps, applying each
/// due command of the list before the step it came before, as a watched replay does.
void playCommands(GameSession& session, const std::vector<TimedCommand>& commands, std::uint32_t steps)
{
    // Carries on across the steps, so each command is applied once. The list must be in step
    // order: a command whose step has already passed would never match and would hold back all
    // those behind it.
    std::size_t next = 0;
    while (session.commandLog().steps() < steps)
    {
        // A loop rather than a single check, because several commands can share a step, as a jump
        // and a speed change made at the same moment do. A command due exactly at the final count
        // is not applied, as the outer loop has ended by then.
        while (next < commands.size() && commands[next].step == session.commandLog().steps())
            ASSERT_TRUE(session.apply(commands[next++].command)) << "command " << next - 1;
        session.step();
    }
}
} // namespace

TEST(Command, EachGameCommandIsCarriedOutOrRefusedAndOnlyTheCarriedOutAreKept)
{
    // The cases share this one session and depend on their order: the second turret is refused
    // because the first stands there, and the second pause undoes the first.
    TestSession game(busyRoomsMap(), Seed);
    GameSession& session = game.session;
    game.world().gold = 1000;
    const Command pause = Command::of(Command::Kind::Pause);
    const Command speed = Command::of(Command::Kind::Speed);
    const struct
    {
        const char* name;
        Command command;
        bool carriedOut;
    } cases[] = {
        {"a turret on free floor", Command::build({6, 2}, TurretSite), true},
        {"a second one on its tile", Command::build({6, 2}, TurretSite), false},
        {"a wall", Command::build({0, 0}, BarricadeSite), false},
        {"no building", Command::build({7, 2}, NoBuildType), false},
        {"a jump to the present", Command::jump(0), false},
        {"a jump to an entry never recorded", Command::jump(40), false},
        {"pause", pause, true},
        {"resume", pause, true},
        {"speed", speed, true},
        {"giving up while humans live", Command::of(Command::Kind::GiveUp), false},
        {"a screen's choice", Command::of(Command::Kind::Start), false},
    };
    // One step of play after each case: each kept command carries the steps played before it.
    std::vector<TimedCommand> expected;
    std::uint32_t step = 0;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(session.apply(c.command), c.carriedOut);
        if (c.carriedOut)
            expected.push_back({step, c.command});
        // Steps are counted while the game is paused too, and after refused commands. The four
        // kept commands therefore carry steps 0, 6, 7 and 8, and the count ends at 11.
        session.step();
        ++step;
    }
    EXPECT_EQ(session.commandLog().commands(), expected);
    EXPECT_EQ(session.commandLog().steps(), step);
    EXPECT_FALSE(session.paused());
    EXPECT_EQ(session.speed(), 2u);
}

TEST(Command, AJumpIsKeptBeforeItsFastForwardAndItsStepsAreNotCounted)
{
    TestSession game(calmMap(), Seed);
    GameSession& session = game.session;
    game.world().gold = 1000;
    game.playToEntry(3);
    // Going back to entry 1 leaves the log's count at three entries' worth of steps: it measures
    // play, not where the world stands.
    ASSERT_TRUE(session.apply(Command::jump(1)));
    const std::uint32_t played = session.commandLog().steps();
    ASSERT_EQ(played, 3 * StepsPerEntry);

    // The fast-forward's hook sees the jump kept already, and its steps are no played ones.
    std::vector<std::size_t> keptDuringFastForward;
    // The hook captures the session being constructed, which works because it first runs in a
    // later jump.
    TestSession watched(calmMap(), Seed,
                        [&](const FastForwardStep&)
                        {
                            keptDuringFastForward.push_back(watched.session.commandLog().commands().size());
                            return true;
                        });
    watched.world().gold = 1000;
    watched.playToEntry(3);
    ASSERT_TRUE(watched.session.apply(Command::jump(1)));
    // This forward jump is the one that fast-forwards. Each hook call must see two kept commands,
    // the jump back and this one; a jump logged only on landing would show one.
    ASSERT_TRUE(watched.session.apply(Command::jump(3)));
    // Without this check the loop below would pass even if the hook had never run.
    ASSERT_FALSE(keptDuringFastForward.empty());
    for (const std::size_t kept : keptDuringFastForward)
        EXPECT_EQ(kept, 2u);
    EXPECT_EQ(watched.session.timeline().current(), 3);
    EXPECT_EQ(watched.session.commandLog().steps(), played);
    const std::vector<TimedCommand> expected = {{played, Command::jump(1)}, {played, Command::jump(3)}};
    EXPECT_EQ(watched.session.commandLog().commands(), expected);
}

TEST(Command, TheLogOfAGamePlaysTheSameGameAgainWithoutAWindow)
{
    // The gold is not set by hand here: the log holds only commands, so a replay could not
    // reproduce such a change.
    TestSession played(busyRoomsMap(), Seed);
    GameSession& session = played.session;
    played.playToEntry(1);
    ASSERT_TRUE(session.apply(Command::build({6, 2}, TurretSite)));
    played.playToEntry(2);
    ASSERT_TRUE(session.apply(Command::build({7, 3}, BarricadeSite)));
    played.playToEntry(4);
    ASSERT_TRUE(session.apply(Command::jump(2)));
    ASSERT_TRUE(session.apply(Command::of(Command::Kind::Speed)));
    played.playToEntry(5);
    ASSERT_TRUE(session.apply(Command::jump(4)));
    played.playToEntry(6);
    const CommandLog& log = session.commandLog();
    // Two buildings, two jumps and one speed change. The jumps make the log count nine entries'
    // worth of steps, 4 + 3 + 2, although the game ends at entry 6.
    ASSERT_EQ(log.commands().size(), 5u);

    TestSession again(busyRoomsMap(), Seed);
    playCommands(again.session, log.commands(), log.steps());
    EXPECT_TRUE(sameState(again.world().state, played.world().state));
    EXPECT_EQ(again.world().gold, played.world().gold);
    EXPECT_EQ(again.session.tickCount(), session.tickCount());
    EXPECT_EQ(again.session.speed(), session.speed());
    EXPECT_EQ(again.session.commandLog().commands(), log.commands());
}

TEST(Command, PlayAgainForgetsTheLogAndThePause)
{
    TestSession game(calmMap(), Seed);
    GameSession& session = game.session;
    ASSERT_TRUE(session.apply(Command::of(Command::Kind::Pause)));
    game.playToEntry(1);
    // Playing again is carried out but not kept itself, so the new game's log starts empty.
    ASSERT_TRUE(session.apply(Command::of(Command::Kind::PlayAgain)));
    EXPECT_TRUE(session.commandLog().commands().empty());
    EXPECT_EQ(session.commandLog().steps(), 0u);
    EXPECT_FALSE(session.paused());
    EXPECT_EQ(session.tickCount(), 0u);
}
