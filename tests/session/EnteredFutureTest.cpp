// SPDX-License-Identifier: GPL-3.0-or-later

// What the timeline bar and the map show ahead of the present once a future left behind is
// entered: that future's own entries and bites, not those of the line just left; and a forward
// jump there plays the game as any forward jump does.

#include "sim/PlacementRules.hpp"
#include "support/SameState.hpp"
#include "support/TestSession.hpp"
#include "timeline/TimelineRules.hpp"

#include <gtest/gtest.h>

#include <map>
#include <utility>
#include <vector>

namespace
{
/// What the bar and the map show of a line of play: the summary of each of its entries and the
/// bites filed under each.
struct LineSeen
{
    std::map<int, SnapshotSummary> summaries;
    std::map<int, std::vector<std::pair<unsigned, std::pair<float, float>>>> bites;
};

/// The bites of an entry, as comparable pairs of step and place.
std::vector<std::pair<unsigned, std::pair<float, float>>> biteList(const std::vector<Bite>& bites)
{
    std::vector<std::pair<unsigned, std::pair<float, float>>> list;
    for (const Bite& bite : bites)
        list.push_back({bite.step, {bite.position.x, bite.position.y}});
    return list;
}

/// The summaries the timeline gives, by entry.
std::map<int, SnapshotSummary> shownSummaries(const GameSession& session)
{
    std::map<int, SnapshotSummary> shown;
    for (const SnapshotSummary& summary : session.timeline().summaries())
        shown[summary.index] = summary;
    return shown;
}

::testing::AssertionResult sameSummary(const SnapshotSummary& a, const SnapshotSummary& b)
{
    if (a.index == b.index && a.recorded == b.recorded && a.zombieShare == b.zombieShare &&
        a.corpseShare == b.corpseShare && a.turretCount == b.turretCount && a.barricadeCount == b.barricadeCount &&
        a.goldSpent == b.goldSpent)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "entry " << a.index << " vs " << b.index << ": zombies " << a.zombieShare
                                         << " vs " << b.zombieShare << ", corpses " << a.corpseShare << " vs "
                                         << b.corpseShare << ", turrets " << a.turretCount << " vs " << b.turretCount;
}

/// What the session shows of its line being played from the entry `first` to the present, with
/// the bites played since the present entry as the next one's.
LineSeen seenFrom(const GameSession& session, int first)
{
    LineSeen seen;
    const std::map<int, SnapshotSummary> shown = shownSummaries(session);
    const int present = session.timeline().current();
    for (int entry = first; entry <= present; ++entry)
    {
        seen.summaries[entry] = shown.at(entry);
        seen.bites[entry] = biteList(session.bites().bitesOf(entry));
    }
    seen.bites[present + 1] = biteList(session.bites().unrecorded());
    return seen;
}

const TileCoords TurretTile{11, 10};
const TileCoords BarricadeTile{5, 14};

/// The busy rooms, bitten often: the first line plays to entry 8 and a little beyond, then jumps
/// back to 3 (branch 0: its entries 4 to 8), buys a turret and a barricade, and plays to 7.
void playTwoLines(TestSession& game, LineSeen* first, LineSeen* second)
{
    GameSession& session = game.session;
    session.world().gold = 1000;
    game.playToEntry(8);
    for (unsigned i = 0; i < StepsPerEntry / 2; ++i)
        session.step();
    if (first)
        *first = seenFrom(session, 4);
    ASSERT_TRUE(session.apply(Command::jump(3)));
    ASSERT_TRUE(session.apply(Command::build(TurretTile, TurretSite)));
    ASSERT_TRUE(session.apply(Command::build(BarricadeTile, BarricadeSite)));
    game.playToEntry(7);
    if (second)
        *second = seenFrom(session, 4);
}

constexpr int Seed = 3;

TEST(EnteredFuture, AfterAPlainJumpBackTheEntriesAheadShowTheLineLeftAsItWasRecorded)
{
    TestSession game(busyRoomsMap(), Seed);
    GameSession& session = game.session;
    game.playToEntry(8);
    const LineSeen first = seenFrom(session, 4);
    session.world().gold = 1000;
    ASSERT_TRUE(session.apply(Command::jump(3)));

    const std::map<int, SnapshotSummary> shown = shownSummaries(session);
    for (int entry = 4; entry <= 8; ++entry)
    {
        EXPECT_TRUE(sameSummary(shown.at(entry), first.summaries.at(entry)));
        EXPECT_EQ(biteList(session.bites().bitesOf(entry)), first.bites.at(entry)) << "entry " << entry;
        EXPECT_NE(session.timeline().find(entry)->tileMap.side, 0u) << "entry " << entry << " keeps its snapshot";
    }
}

TEST(EnteredFuture, TheEntriesAndBitesAheadAreThoseOfTheFutureEnteredBeyondThePointEntered)
{
    TestSession game(busyRoomsMap(), Seed);
    GameSession& session = game.session;
    LineSeen first;
    LineSeen second;
    playTwoLines(game, &first, &second);
    // The two lines part ways ahead of 5, and the first bit there: what is shown there tells them apart.
    bool parted = false;
    std::size_t firstBites = 0;
    for (int entry = 6; entry <= 7; ++entry)
    {
        parted = parted || !sameSummary(first.summaries.at(entry), second.summaries.at(entry)) ||
                 first.bites.at(entry) != second.bites.at(entry);
    }
    for (int entry = 6; entry <= 9; ++entry)
        firstBites += first.bites.at(entry).size();
    ASSERT_TRUE(parted) << "the turret and the barricade change the future";
    ASSERT_GT(firstBites, 0u) << "the busy rooms bite within a few entries";

    const int back = session.timeline().snapshots().back().index;
    ASSERT_TRUE(session.apply(Command::enterBranch(0, 5)));
    ASSERT_EQ(session.lastEntering().kind, EnteringOutcome::Kind::Entered);
    ASSERT_EQ(session.timeline().current(), 5);

    // The first line's entries 6 to 8 as it recorded them; beyond its end, placeholders. No entry
    // ahead holds a world: the timeline never recorded that future's.
    const std::map<int, SnapshotSummary> shown = shownSummaries(session);
    for (const auto& [entry, summary] : shown)
    {
        if (entry <= 5)
            continue;
        if (entry <= 8)
            EXPECT_TRUE(sameSummary(summary, first.summaries.at(entry)));
        else
            EXPECT_FALSE(summary.recorded) << "entry " << entry;
        EXPECT_EQ(session.timeline().find(entry)->tileMap.side, 0u) << "entry " << entry;
    }
    EXPECT_EQ(shown.rbegin()->first, back) << "no entry comes or goes";

    // Its bites, and the rings that mark them on the map, one for each bite ahead.
    std::vector<std::pair<float, float>> expectedMarks;
    for (int entry = 6; entry <= shown.rbegin()->first + 1; ++entry)
    {
        const auto kept = first.bites.find(entry);
        const auto expected =
            kept == first.bites.end() ? std::vector<std::pair<unsigned, std::pair<float, float>>>() : kept->second;
        EXPECT_EQ(biteList(session.bites().bitesOf(entry)), expected) << "entry " << entry;
        for (const auto& bite : expected)
            expectedMarks.push_back(bite.second);
    }
    std::vector<std::pair<float, float>> marks;
    for (const BiteMark& mark : session.bites().marksAhead(session.timeline().current(), session.tickCount()))
        marks.push_back({mark.position.x, mark.position.y});
    EXPECT_EQ(marks, expectedMarks);
}

TEST(EnteredFuture, AForwardJumpOntoTheFutureShownGivesTheWorldAPlainFastForwardGives)
{
    // The jump, and a twin game that plays on from the same entering without jumping.
    TestSession jumped(busyRoomsMap(), Seed);
    playTwoLines(jumped, nullptr, nullptr);
    ASSERT_TRUE(jumped.session.apply(Command::enterBranch(0, 5)));
    ASSERT_TRUE(jumped.session.apply(Command::jump(7)));
    ASSERT_EQ(jumped.session.timeline().current(), 7);

    TestSession played(busyRoomsMap(), Seed);
    playTwoLines(played, nullptr, nullptr);
    ASSERT_TRUE(played.session.apply(Command::enterBranch(0, 5)));
    played.playToEntry(7);
    ASSERT_EQ(played.session.tickCount(), entryStep(7));

    // The live world of a jump is the entry it lands on; the one played on recorded it.
    EXPECT_TRUE(sameState(jumped.session.world().state, *played.session.timeline().find(7)));
    EXPECT_TRUE(sameState(*jumped.session.timeline().find(7), *played.session.timeline().find(7)));
    EXPECT_EQ(jumped.session.world().gold, played.session.world().gold);
}
} // namespace
