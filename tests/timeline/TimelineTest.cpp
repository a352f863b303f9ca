// SPDX-License-Identifier: GPL-3.0-or-later

#include "support/CaseName.hpp"
#include "support/TimelineFixtures.hpp"

#include <gtest/gtest.h>

#include <random>

namespace
{
/// Number of corpses of an entry: the branch of history it was recorded on.
int branchOf(const Timeline& timeline, int index)
{
    const WorldState* entry = timeline.find(index);
    return entry ? static_cast<int>(entry->corpses.size()) : -1;
}

bool isRecorded(const Timeline& timeline, int index)
{
    const WorldState* entry = timeline.find(index);
    return entry && entry->tileMap.side != 0;
}
} // namespace

TEST(TimelineTest, StartsEmptyBeforeTheFirstPush)
{
    FakeGame game;
    EXPECT_EQ(game.timeline.current(), 0);
    EXPECT_TRUE(game.timeline.snapshots().empty());
    EXPECT_TRUE(game.timeline.summaries().empty());
    EXPECT_EQ(game.timeline.find(0), nullptr);
}

TEST(TimelineTest, FirstPushRecordsIndexOneAndOnePlaceholder)
{
    FakeGame game;
    game.record();

    EXPECT_EQ(game.timeline.current(), 1);
    ASSERT_EQ(entryIndices(game.timeline), (std::vector<int>{1, 2}));
    EXPECT_TRUE(isRecorded(game.timeline, 1));
    EXPECT_EQ(game.timeline.find(1)->humans.size(), 1u);
    EXPECT_FALSE(isRecorded(game.timeline, 2));
    EXPECT_TRUE(game.timeline.find(2)->humans.empty());
    EXPECT_EQ(game.timeline.find(2)->goldSpent, 0);
}

// How the bar grows from an empty timeline: two entries per push up to the 16th, one with the
// 17th, then the front moves with the present from the 34th on.
struct GrowthCase
{
    const char* name; ///< Name of the case
    int pushes;       ///< Pushes since the start of the game
    int front;        ///< Expected oldest index
    int back;         ///< Expected last index
};

class TimelineGrowthTest : public testing::TestWithParam<GrowthCase>
{
};

TEST_P(TimelineGrowthTest, KeepsTheExpectedRange)
{
    const GrowthCase& c = GetParam();
    FakeGame game;
    game.play(c.pushes);

    EXPECT_EQ(game.timeline.current(), c.pushes);
    EXPECT_EQ(entryIndices(game.timeline), range(c.front, c.back));
    for (int i = c.front; i <= c.back; ++i)
        EXPECT_EQ(isRecorded(game.timeline, i), i <= c.pushes) << "entry " << i;
}

INSTANTIATE_TEST_SUITE_P(Pushes, TimelineGrowthTest,
                         testing::Values(GrowthCase{"FirstPush", 1, 1, 2}, GrowthCase{"SecondPush", 2, 1, 4},
                                         GrowthCase{"After15", 15, 1, 30}, GrowthCase{"After16", 16, 1, 32},
                                         GrowthCase{"After17OnePlaceholder", 17, 1, 33},
                                         GrowthCase{"After18", 18, 1, 34}, GrowthCase{"After33Full", 33, 1, 49},
                                         GrowthCase{"After34FrontMoves", 34, 2, 50}, GrowthCase{"After40", 40, 8, 56},
                                         GrowthCase{"After100", 100, 68, 116}),
                         CaseName());

TEST(TimelineTest, BackwardJumpInSteadyPlayKeepsEveryEntry)
{
    FakeGame game;
    game.play(40);
    ASSERT_EQ(entryIndices(game.timeline), range(8, 56));

    ASSERT_TRUE(game.jump(20));
    EXPECT_EQ(game.timeline.current(), 20);
    EXPECT_EQ(game.reached, 20); // the restored state is the one recorded for 20
    EXPECT_EQ(entryIndices(game.timeline), range(8, 56));
    EXPECT_TRUE(game.resimulated.empty());

    // The next push overwrites entry 21 and neither removes nor adds entries.
    game.record();
    EXPECT_EQ(game.timeline.current(), 21);
    EXPECT_EQ(entryIndices(game.timeline), range(8, 56));
    EXPECT_EQ(branchOf(game.timeline, 21), 1);
    EXPECT_EQ(branchOf(game.timeline, 22), 0); // old snapshots stay until overwritten
    EXPECT_EQ(branchOf(game.timeline, 40), 0);

    game.play(19);
    EXPECT_EQ(game.timeline.current(), 40);
    EXPECT_EQ(entryIndices(game.timeline), range(8, 56));

    // Removal at the front and new placeholders resume with the push that makes the present 41.
    game.record();
    EXPECT_EQ(entryIndices(game.timeline), range(9, 57));
    EXPECT_FALSE(isRecorded(game.timeline, 57));
    EXPECT_EQ(branchOf(game.timeline, 41), 1);
}

TEST(TimelineTest, JumpToThePresentReturnsItWithoutResimulating)
{
    FakeGame game;
    game.play(5);
    std::optional<WorldState> state = game.timeline.jumpTo(5);
    ASSERT_TRUE(state);
    EXPECT_EQ(state->index, 5);
    EXPECT_EQ(state->humans.size(), 5u);
    EXPECT_EQ(game.timeline.current(), 5);
    EXPECT_TRUE(game.resimulated.empty());
}

TEST(TimelineTest, ForwardJumpOntoTheLastEntryThenOnePlaceholder)
{
    FakeGame game;
    game.play(40);
    ASSERT_TRUE(game.jump(20));

    ASSERT_TRUE(game.jump(56));
    EXPECT_EQ(game.resimulated, (std::vector<int>{56}));
    EXPECT_EQ(game.timeline.current(), 56);
    EXPECT_EQ(game.reached, 56);
    // The re-simulation recorded 21 ... 56 anew, removed old front entries and added no
    // placeholder: nothing is left after the present.
    EXPECT_EQ(entryIndices(game.timeline), range(24, 56));
    for (int i = 24; i <= 56; ++i)
        EXPECT_EQ(branchOf(game.timeline, i), i <= 20 ? 0 : 1) << "entry " << i;

    game.record();
    EXPECT_EQ(entryIndices(game.timeline), range(25, 58));
    EXPECT_TRUE(isRecorded(game.timeline, 57));
    EXPECT_FALSE(isRecorded(game.timeline, 58));

    // From then on the bar grows back towards 16 entries ahead, two placeholders a push.
    game.record();
    EXPECT_EQ(entryIndices(game.timeline), range(26, 60));
}

TEST(TimelineTest, ForwardJumpEarlyInTheGameLandsOnTheLastEntry)
{
    FakeGame game;
    game.play(5);
    ASSERT_EQ(entryIndices(game.timeline), range(1, 10));

    ASSERT_TRUE(game.jump(10));
    EXPECT_EQ(game.timeline.current(), 10);
    EXPECT_EQ(entryIndices(game.timeline), range(1, 10));

    game.record();
    EXPECT_EQ(entryIndices(game.timeline), range(1, 12));
}

TEST(TimelineTest, ForwardJumpIntoOldSnapshotsRecordsThemAnew)
{
    FakeGame game;
    game.play(40);
    ASSERT_TRUE(game.jump(20));

    std::optional<WorldState> state = game.timeline.jumpTo(30);
    ASSERT_TRUE(state);
    EXPECT_EQ(state->index, 30);
    EXPECT_EQ(state->corpses.size(), 1u); // the re-simulated state, not the old snapshot
    EXPECT_EQ(game.timeline.current(), 30);
    EXPECT_EQ(entryIndices(game.timeline), range(8, 56));
    EXPECT_EQ(branchOf(game.timeline, 30), 1);
    EXPECT_EQ(branchOf(game.timeline, 31), 0);
}

TEST(TimelineTest, ForwardJumpCutShortByTheEndOfTheGameRestoresNothing)
{
    FakeGame game;
    game.play(40);
    ASSERT_TRUE(game.jump(20));
    game.endAt = 25;

    EXPECT_FALSE(game.timeline.jumpTo(30));
    // The present is the last entry recorded, the state the live world has reached.
    EXPECT_EQ(game.timeline.current(), 25);
    EXPECT_EQ(game.reached, 25);
    EXPECT_EQ(entryIndices(game.timeline), range(8, 56));
    for (int i = 21; i <= 30; ++i)
        EXPECT_EQ(branchOf(game.timeline, i), i <= 25 ? 1 : 0) << "entry " << i;
    EXPECT_EQ(game.timeline.find(25)->humans.size(), 25u);
}

TEST(TimelineTest, CutShortForwardJumpLeavesPushesExtendingTheFutureAgain)
{
    FakeGame game;
    game.play(3); // entries 1 ... 6
    ASSERT_TRUE(game.jump(1));
    game.endAt = 2;

    EXPECT_FALSE(game.timeline.jumpTo(6));
    EXPECT_EQ(game.timeline.current(), 2);
    EXPECT_EQ(entryIndices(game.timeline), range(1, 6));

    // The re-simulation is over: pushes add placeholders again, and as the jump never landed on
    // the last entry, in the usual way (two while the bar is short).
    game.ended = false;
    game.endAt = INT_MAX;
    game.record();
    EXPECT_EQ(game.timeline.current(), 3);
    EXPECT_EQ(entryIndices(game.timeline), range(1, 8));
}

TEST(TimelineTest, ForwardJumpWhoseResimulationRecordsNothingChangesNothing)
{
    FakeGame game;
    game.play(10);
    ASSERT_TRUE(game.jump(4));
    game.ended = true; // the callback returns at once

    EXPECT_FALSE(game.timeline.jumpTo(8));
    EXPECT_EQ(game.resimulated, (std::vector<int>{8}));
    EXPECT_EQ(game.timeline.current(), 4);
    EXPECT_EQ(entryIndices(game.timeline), range(1, 20));
}

TEST(TimelineTest, JumpToAnIndexWithoutEntryChangesNothing)
{
    FakeGame game;
    game.play(40); // entries 8 ... 56
    EXPECT_FALSE(game.timeline.jumpTo(7));
    EXPECT_EQ(game.timeline.current(), 40);
    EXPECT_EQ(entryIndices(game.timeline), range(8, 56));
}

// Prices with the present at 40 and entries 8 ... 56.
struct QuoteCase
{
    const char* name; ///< Name of the case
    int index;        ///< Entry hovered or clicked
    bool possible;    ///< Expected: a jump is possible
    unsigned cost;    ///< Expected price in gold
};

class TimelineQuoteTest : public testing::TestWithParam<QuoteCase>
{
};

TEST_P(TimelineQuoteTest, PricesTheJump)
{
    const QuoteCase& c = GetParam();
    FakeGame game;
    game.play(40);

    const JumpQuote quote = game.timeline.quoteJump(c.index, game.live());
    EXPECT_EQ(quote.possible, c.possible);
    EXPECT_EQ(quote.cost, c.cost);
    EXPECT_EQ(quote.refund, 0); // no building was bought in this game
}

INSTANTIATE_TEST_SUITE_P(Entries, TimelineQuoteTest,
                         testing::Values(QuoteCase{"OneBack", 39, true, 22}, QuoteCase{"ThreeBack", 37, true, 66},
                                         QuoteCase{"DeepestOldestKept", 8, true, 704}, // 32 back
                                         QuoteCase{"NextEntry", 41, true, 0}, QuoteCase{"LastPlaceholder", 56, true, 0},
                                         QuoteCase{"ThePresent", 40, false, 0},
                                         QuoteCase{"AlreadyForgotten", 7, false, 0},
                                         QuoteCase{"NotOnTheBarYet", 57, false, 0}),
                         CaseName());

TEST(TimelineTest, QuoteRefundsTheBuildingsThatTheJumpUndoes)
{
    FakeGame game;
    game.play(2);
    game.goldSpent = 40; // a turret bought between time points 2 and 3
    game.play(2);
    game.goldSpent = 60; // and a barricade after time point 4

    struct
    {
        int index;
        int refund;
    } const cases[] = {{1, 60}, {2, 60}, {3, 20}};
    for (const auto& c : cases)
    {
        const JumpQuote quote = game.timeline.quoteJump(c.index, game.live());
        EXPECT_TRUE(quote.possible) << "entry " << c.index;
        EXPECT_EQ(quote.cost, 22u * static_cast<unsigned>(4 - c.index)) << "entry " << c.index;
        EXPECT_EQ(quote.refund, c.refund) << "entry " << c.index;
    }

    // The restored entry carries its own goldSpent, so a later quote counts from there.
    ASSERT_TRUE(game.jump(2));
    EXPECT_EQ(game.goldSpent, 0);
    EXPECT_EQ(game.timeline.quoteJump(1, game.live()).refund, 0);
    // A forward jump costs nothing and refunds nothing, even onto an entry with more spent.
    const JumpQuote forward = game.timeline.quoteJump(4, game.live());
    EXPECT_TRUE(forward.possible);
    EXPECT_EQ(forward.cost, 0u);
    EXPECT_EQ(forward.refund, 0);
}

// Pushes and jumps at random, as a player clicking the bar would, with now and then a game that
// ends during a forward jump; the timeline's rules must hold after every operation.
TEST(TimelineTest, InvariantsHoldOverRandomPlay)
{
    FakeGame game;
    std::mt19937 random(20240601u);
    std::uniform_int_distribution<int> percent(0, 99);

    for (int step = 0; step < 4000; ++step)
    {
        const int roll = percent(random);
        const bool pushed = game.timeline.current() == 0 || roll < 70;
        if (pushed)
        {
            game.record();
        }
        else
        {
            const Timeline& timeline = game.timeline;
            const int front = timeline.snapshots().front().index;
            const int back = timeline.snapshots().back().index;
            const int target = std::uniform_int_distribution<int>(front, back)(random);
            const int before = timeline.current();
            game.ended = false;
            game.endAt =
                roll < 75 && target > before ? std::uniform_int_distribution<int>(before + 1, target)(random) : INT_MAX;
            const bool cutShort = game.endAt < target;

            const bool restored = game.jump(target);
            EXPECT_EQ(restored, !cutShort) << "step " << step << ", jump " << before << " -> " << target;
            EXPECT_EQ(timeline.current(), cutShort ? game.endAt : target) << "step " << step;
            game.ended = false;
            game.endAt = INT_MAX;
        }

        const Timeline& timeline = game.timeline;
        const std::deque<WorldState>& entries = timeline.snapshots();
        ASSERT_FALSE(entries.empty());
        const int front = entries.front().index;
        const int back = entries.back().index;
        const int current = timeline.current();

        ASSERT_EQ(entryIndices(timeline), range(front, back)) << "step " << step;
        ASSERT_LE(front, current) << "step " << step;
        ASSERT_LE(current, back) << "step " << step;
        ASSERT_LE(current - front, MaxPastEntries) << "step " << step;
        ASSERT_LE(entries.size(), 49u) << "step " << step;
        ASSERT_EQ(game.reached, current) << "step " << step;
        for (const WorldState& entry : entries)
            if (entry.index <= current)
            {
                ASSERT_NE(entry.tileMap.side, 0u) << "entry " << entry.index << " at step " << step;
                ASSERT_EQ(entry.humans.size(), static_cast<std::size_t>(entry.index)) << "step " << step;
            }
        // A push records the live world's own history at the present.
        if (pushed)
        {
            ASSERT_EQ(branchOf(timeline, current), game.branch) << "step " << step;
        }
    }
}
