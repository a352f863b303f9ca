// SPDX-License-Identifier: GPL-3.0-or-later

#include "support/CaseName.hpp"
#include "support/TimelineFixtures.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
struct SummaryCase
{
    const char* name;     ///< Name of the case
    StateFigures figures; ///< The state summarised
    float zombieShare;    ///< Expected zombies / all creatures
    float corpseShare;    ///< Expected corpses / all creatures
};

class SummarizeTest : public testing::TestWithParam<SummaryCase>
{
};
} // namespace

TEST_P(SummarizeTest, CountsAndSharesOfARecordedState)
{
    const SummaryCase& c = GetParam();
    WorldState state = makeState(c.figures);
    state.index = 7;
    state.mines.resize(3); // mines and projectiles are not counted
    state.projectiles.resize(2);

    const SnapshotSummary summary = summarize(state);
    EXPECT_EQ(summary.index, 7);
    EXPECT_TRUE(summary.recorded);
    EXPECT_FLOAT_EQ(summary.zombieShare, c.zombieShare);
    EXPECT_FLOAT_EQ(summary.corpseShare, c.corpseShare);
    EXPECT_EQ(summary.turretCount, c.figures.turrets);
    EXPECT_EQ(summary.barricadeCount, c.figures.barricades);
    EXPECT_EQ(summary.goldSpent, c.figures.goldSpent);
}

INSTANTIATE_TEST_SUITE_P(States, SummarizeTest,
                         testing::Values(SummaryCase{"ZombiesAmongHumans", {1, 3, 0, 0, 0, 0}, 0.25f, 0.f},
                                         SummaryCase{"BuildingsAndGoldSpent", {2, 1, 1, 2, 1, 100}, 0.5f, 0.25f},
                                         SummaryCase{
                                             "OneOfEachKindAndBarricades", {1, 1, 1, 0, 3, 20}, 1.f / 3.f, 1.f / 3.f},
                                         SummaryCase{"OnlyCorpses", {0, 0, 3, 1, 0, 40}, 0.f, 1.f},
                                         SummaryCase{"OnlyZombiesEndTheGame", {4, 0, 0, 0, 0, 0}, 1.f, 0.f},
                                         SummaryCase{"OnlyHumans", {0, 5, 0, 0, 0, 0}, 0.f, 0.f}),
                         CaseName());

TEST(SummarizeTest, StateWithoutCreaturesHasNoShares)
{
    const SnapshotSummary summary = summarize(makeState({0, 0, 0, 2, 1, 90}));
    EXPECT_TRUE(summary.recorded);
    EXPECT_TRUE(std::isnan(summary.zombieShare));
    EXPECT_TRUE(std::isnan(summary.corpseShare));
    EXPECT_FALSE(summary.zombieShare >= 1.f); // such a state never ends the game
    EXPECT_EQ(summary.turretCount, 2);
    EXPECT_EQ(summary.barricadeCount, 1);
    EXPECT_EQ(summary.goldSpent, 90);
}

TEST(SummarizeTest, PlaceholderIsNotRecorded)
{
    const SnapshotSummary summary = summarize(WorldState(12));
    EXPECT_EQ(summary.index, 12);
    EXPECT_FALSE(summary.recorded);
}

TEST(SummarizeTest, RecordedStateWithAnEmptyMapCountsAsPlaceholder)
{
    // Only the tile map tells a recorded state from a placeholder.
    WorldState state = makeState({2, 2, 0, 0, 0, 0});
    state.tileMap.side = 0;
    state.tileMap.tiles.clear();
    EXPECT_FALSE(summarize(state).recorded);
}

TEST(TimelineSummariesTest, OnePerEntryOldestFirstPlaceholdersIncluded)
{
    FakeGame game;
    game.play(3); // entries 1 ... 6, 4 to 6 placeholders

    const std::vector<SnapshotSummary> summaries = game.timeline.summaries();
    ASSERT_EQ(summaries.size(), 6u);
    for (int i = 0; i < 6; ++i)
    {
        EXPECT_EQ(summaries[i].index, i + 1);
        EXPECT_EQ(summaries[i].recorded, i < 3) << "entry " << i + 1;
    }
    // Entry t of the fake game holds t humans and no zombie or corpse.
    EXPECT_EQ(summaries[2].zombieShare, 0.f);
    EXPECT_EQ(summaries[2].corpseShare, 0.f);
}

TEST(TimelineSummariesTest, FirstSummaryIsTheOldestKeptEntry)
{
    // The game ends on the first summary: it must be the oldest kept entry, not entry 1.
    FakeGame game;
    game.play(40);
    const std::vector<SnapshotSummary> summaries = game.timeline.summaries();
    ASSERT_EQ(summaries.size(), 49u);
    EXPECT_EQ(summaries.front().index, 8);
    EXPECT_EQ(summaries.back().index, 56);
}

TEST(TimelineSummariesTest, FillingOverloadReusesTheCallersStorage)
{
    FakeGame game;
    game.play(40);

    std::vector<SnapshotSummary> out(60); // stale contents, more than enough room
    out[0].index = -5;
    const SnapshotSummary* storage = out.data();
    game.timeline.summaries(out);

    EXPECT_EQ(out.data(), storage); // no new allocation
    ASSERT_EQ(out.size(), 49u);
    const std::vector<SnapshotSummary> expected = game.timeline.summaries();
    for (std::size_t i = 0; i < out.size(); ++i)
    {
        EXPECT_EQ(out[i].index, expected[i].index);
        EXPECT_EQ(out[i].recorded, expected[i].recorded);
    }
}
