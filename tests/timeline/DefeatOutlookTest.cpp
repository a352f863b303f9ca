// SPDX-License-Identifier: GPL-3.0-or-later

// What a defeat leaves the player: the entries a jump back finds humans alive in, whether the
// gold pays for one, and the steps until the game is lost.

#include "timeline/DefeatOutlook.hpp"
#include "support/CaseName.hpp"
#include "support/TimelineFixtures.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace
{
struct OutlookCase
{
    const char* name;
    std::vector<int> humans; ///< Humans of the entries recorded, from entry 1 to the present
    int liveGoldSpent;       ///< Gold the live world has paid for buildings (the entries paid none)
    unsigned gold;
    std::optional<int> oldest;
    std::optional<int> newest;
    unsigned cheapest;
    bool affordable;
    int endsAt; ///< Entry whose recording loses the game
};

class DefeatOutlookOf : public testing::TestWithParam<OutlookCase>
{
};

TEST_P(DefeatOutlookOf, TellsTheEntriesWithHumansTheirPriceAndTheEnd)
{
    const OutlookCase& c = GetParam();
    Timeline timeline(nullptr);
    for (int humans : c.humans)
        timeline.push(makeState({3, humans, 0}));
    WorldState live = makeState({6, 0, 0, 0, 0, c.liveGoldSpent});
    const unsigned step = StepsPerEntry * static_cast<unsigned>(timeline.current()) + 40;

    const std::optional<DefeatOutlook> outlook = DefeatOutlook::of(timeline, live, step, c.gold);
    ASSERT_TRUE(outlook);
    EXPECT_EQ(outlook->oldestWithHumans, c.oldest);
    EXPECT_EQ(outlook->newestWithHumans, c.newest);
    if (c.oldest)
    {
        EXPECT_EQ(outlook->cheapestJump, c.cheapest);
    }
    EXPECT_EQ(outlook->affordable, c.affordable);
    EXPECT_EQ(outlook->stepsLeft, StepsPerEntry * static_cast<unsigned>(c.endsAt) - step);
}

// Entries hold {humans}; the present is the last. A jump costs 22 gold per entry back.
INSTANTIATE_TEST_SUITE_P(
    Cases, DefeatOutlookOf,
    testing::Values(
        // Entries 1 to 3 hold humans; the nearest, 2 back, costs 44. Entry 3 is forgotten at the
        // recording of entry 36.
        OutlookCase{"SeveralEntriesAffordable", {3, 2, 1, 0, 0}, 0, 44, 1, 3, 44, true, 36},
        OutlookCase{"SeveralEntriesTooDear", {3, 2, 1, 0, 0}, 0, 43, 1, 3, 44, false, 36},
        // The refund of the buildings undone is paid after the jump, so it does not help pay.
        OutlookCase{"RefundDoesNotPay", {3, 2, 1, 0, 0}, 100, 43, 1, 3, 44, false, 36},
        OutlookCase{"OneEntryBack", {2, 0}, 0, 100, 1, 1, 22, true, 34},
        // The present entry still holds a human, but a jump to the present is no jump.
        OutlookCase{"OnlyThePresentHoldsHumans", {1}, 0, 500, std::nullopt, std::nullopt, 0, false, 34},
        OutlookCase{"NoEntryEverHeldHumans", {0, 0}, 0, 500, std::nullopt, std::nullopt, 0, false, 3},
        OutlookCase{"NothingRecordedYet", {}, 0, 500, std::nullopt, std::nullopt, 0, false, 1}),
    CaseName());

TEST(DefeatOutlook, NoneWhileTheLiveWorldHoldsAHuman)
{
    Timeline timeline(nullptr);
    timeline.push(makeState({1, 1, 0}));
    EXPECT_FALSE(DefeatOutlook::of(timeline, makeState({4, 1, 0}), 200, 0));
    EXPECT_TRUE(DefeatOutlook::of(timeline, makeState({4, 0, 1}), 200, 0));
}

TEST(DefeatOutlook, EntriesLeftBehindAheadOfThePresentGiveNoHope)
{
    // Back at entry 2 of 4, in a new history where the humans are lost: entries 3 and 4 of the
    // abandoned future hold humans, but a jump there replays the new history.
    Timeline timeline(nullptr);
    for (int humans : {0, 0, 5, 5})
        timeline.push(makeState({1, humans, 0}));
    ASSERT_TRUE(timeline.jumpTo(2));
    const std::optional<DefeatOutlook> outlook =
        DefeatOutlook::of(timeline, makeState({1, 0, 0}), 2 * StepsPerEntry + 1, 1000);
    ASSERT_TRUE(outlook);
    EXPECT_FALSE(outlook->newestWithHumans);
    EXPECT_FALSE(outlook->affordable);
    EXPECT_EQ(outlook->stepsLeft, StepsPerEntry - 1);
}
} // namespace
