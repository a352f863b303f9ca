// SPDX-License-Identifier: GPL-3.0-or-later

// A future the timeline keeps no snapshot of, shown ahead of the present: the entries after it
// become placeholders showing the figures given, until recordings replace them; and the bites
// filed ahead of the present replaced by that future's.

#include "support/TimelineFixtures.hpp"
#include "timeline/BiteLog.hpp"

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace
{
/// The figures of an entry that held that many humans and zombies and paid that much gold.
SnapshotSummary figuresOf(int index, int humans, int zombies, int goldSpent)
{
    return summarize(index, {humans, zombies, 0, 1, 2, goldSpent});
}

/// The summary of the entry with that index, or one not recorded without such an entry.
SnapshotSummary summaryOf(const Timeline& timeline, int index)
{
    for (const SnapshotSummary& summary : timeline.summaries())
    {
        if (summary.index == index)
            return summary;
    }
    return {};
}

bool sameSummary(const SnapshotSummary& a, const SnapshotSummary& b)
{
    return a.index == b.index && a.recorded == b.recorded && a.zombieShare == b.zombieShare &&
           a.corpseShare == b.corpseShare && a.turretCount == b.turretCount && a.barricadeCount == b.barricadeCount &&
           a.goldSpent == b.goldSpent;
}

TEST(Foreseen, FiguresMatchTheSummaryOfAStateThatHeldAsMuch)
{
    const StateFigures held[] = {{3, 5, 2, 1, 4, 90}, {0, 7, 0, 0, 0, 0}, {4, 0, 0, 2, 0, 40}};
    for (const StateFigures& f : held)
    {
        WorldState state = makeState(f);
        state.index = 9;
        EXPECT_TRUE(sameSummary(summarize(9, {f.humans, f.zombies, f.corpses, f.turrets, f.barricades, f.goldSpent}),
                                summarize(state)))
            << f.zombies << " zombies, " << f.humans << " humans";
    }
}

TEST(Foreseen, EntriesAheadShowTheFiguresGivenInPlaceOfTheirSnapshotsUntilRecordedAnew)
{
    // Played to 12, back to 3, on to 5: entries 6 to 12 hold the first history's snapshots.
    FakeGame game;
    game.play(12);
    ASSERT_TRUE(game.jump(3));
    game.play(2);
    const std::vector<int> indices = entryIndices(game.timeline);
    ASSERT_TRUE(game.timeline.find(8)->tileMap.side != 0);

    // Figures for 6 to 8, and for entries the timeline does not show ahead: 4 is past, 60 has
    // no entry.
    game.timeline.foresee({figuresOf(4, 9, 9, 0), figuresOf(6, 6, 1, 20), figuresOf(7, 5, 2, 20),
                           figuresOf(8, 4, 3, 60), figuresOf(60, 1, 1, 0)});

    EXPECT_EQ(entryIndices(game.timeline), indices) << "no entry comes or goes";
    EXPECT_EQ(game.timeline.current(), 5);
    for (int index = 6; index <= indices.back(); ++index)
    {
        const WorldState* entry = game.timeline.find(index);
        ASSERT_NE(entry, nullptr) << index;
        EXPECT_EQ(entry->tileMap.side, 0u) << "entry " << index << " keeps no snapshot of another future";
        const SnapshotSummary shown = summaryOf(game.timeline, index);
        EXPECT_EQ(shown.recorded, index <= 8) << index;
    }
    EXPECT_TRUE(sameSummary(summaryOf(game.timeline, 7), figuresOf(7, 5, 2, 20)));
    EXPECT_EQ(game.timeline.foreseen(60), nullptr);
    EXPECT_EQ(game.timeline.foreseen(4), nullptr);
    EXPECT_EQ(summaryOf(game.timeline, 4).corpseShare, 1.f / 5.f) << "the present's history as recorded";

    // A recording replaces the figures of its entry; those beyond stay.
    game.record();
    EXPECT_EQ(game.timeline.foreseen(6), nullptr);
    EXPECT_EQ(summaryOf(game.timeline, 6).corpseShare, 1.f / 7.f) << "the snapshot recorded";
    ASSERT_NE(game.timeline.foreseen(7), nullptr);

    // A jump back leaves them be, as it leaves snapshots ahead.
    ASSERT_TRUE(game.jump(4));
    EXPECT_TRUE(sameSummary(summaryOf(game.timeline, 8), figuresOf(8, 4, 3, 60)));

    // A forward jump onto one re-plays the game up to it, and records it anew.
    const std::optional<WorldState> landed = game.timeline.jumpTo(8);
    ASSERT_TRUE(landed);
    EXPECT_EQ(game.resimulated, std::vector<int>{8});
    EXPECT_EQ(landed->humans.size(), 8u);
    EXPECT_EQ(landed->corpses.size(), 2u) << "the history played, not the figures foreseen";
    EXPECT_EQ(game.timeline.foreseen(8), nullptr);
    EXPECT_TRUE(summaryOf(game.timeline, 8).recorded);
}

TEST(Foreseen, NoFiguresLeaveOnlyPlaceholdersAhead)
{
    FakeGame game;
    game.play(10);
    ASSERT_TRUE(game.jump(4));
    game.timeline.foresee({});
    for (const SnapshotSummary& summary : game.timeline.summaries())
        EXPECT_EQ(summary.recorded, summary.index <= 4) << summary.index;
}

TEST(ForeseenBites, TheBitesAheadAreThoseOfTheFutureForeseen)
{
    BiteLog log;
    Timeline timeline(nullptr);
    // A bite before each of the first six recordings, at x = the entry's index.
    for (int index = 1; index <= 6; ++index)
    {
        log.setStep(entryStep(index) - 5);
        log.humanBitten({static_cast<float>(index), 0.f});
        timeline.push(makeState({1, 1, 0}));
        log.recorded(timeline);
    }
    ASSERT_TRUE(timeline.jumpTo(3));
    log.jumpedBack(6);
    log.setStep(entryStep(3) + 1);

    const std::map<int, std::vector<Bite>> foreseen = {
        {2, {{entryStep(2) - 1, {20.f, 1.f}}}}, // before the present: not ahead
        {4, {{entryStep(4) - 10, {40.f, 1.f}}, {entryStep(4) - 9, {41.f, 1.f}}}},
        {7, {{entryStep(7) - 3, {70.f, 1.f}}}},
    };
    log.foresee(3, foreseen);

    EXPECT_EQ(log.bitesOf(2)[0].position.x, 2.f) << "the present's history keeps its bites";
    EXPECT_EQ(log.bitesOf(3)[0].position.x, 3.f);
    EXPECT_EQ(log.bitesOf(4).size(), 2u);
    EXPECT_TRUE(log.bitesOf(5).empty());
    EXPECT_TRUE(log.bitesOf(6).empty());
    std::vector<float> marked;
    for (const BiteMark& mark : log.marksAhead(3, entryStep(3) + 1))
        marked.push_back(mark.position.x);
    EXPECT_EQ(marked, (std::vector<float>{40.f, 41.f, 70.f}));
}

TEST(ForeseenBites, MarksStillFadingGoWithTheFutureTheyMarked)
{
    BiteLog log;
    Timeline timeline(nullptr);
    for (int index = 1; index <= 4; ++index)
    {
        log.setStep(entryStep(index) - 5);
        log.humanBitten({static_cast<float>(index), 0.f});
        timeline.push(makeState({1, 1, 0}));
        log.recorded(timeline);
    }
    ASSERT_TRUE(timeline.jumpTo(2));
    log.jumpedBack(4);
    // Entry 3 recorded anew just after its old bite's moment: that mark finishes fading.
    log.setStep(entryStep(3));
    timeline.push(makeState({1, 1, 0}));
    log.recorded(timeline);
    ASSERT_EQ(log.marksAhead(3, entryStep(3)).size(), 2u) << "entry 4's bite, and entry 3's fading";

    log.foresee(3, {});
    EXPECT_TRUE(log.marksAhead(3, entryStep(3)).empty());
}
} // namespace
