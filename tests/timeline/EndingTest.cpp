// SPDX-License-Identifier: GPL-3.0-or-later

// The end test after each recording: lost once the oldest kept entry holds no human, won once
// the entry just recorded holds humans and no zombie. Corpses count for neither.

#include "timeline/Ending.hpp"
#include "support/CaseName.hpp"
#include "support/TimelineFixtures.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
struct EndingCase
{
    const char* name;
    std::vector<StateFigures> recorded; ///< The states recorded, in order
    Ending expected;
};

class EndingAfterRecording : public testing::TestWithParam<EndingCase>
{
};

TEST_P(EndingAfterRecording, JudgesTheKeptEntries)
{
    Timeline timeline(nullptr);
    for (const StateFigures& figures : GetParam().recorded)
        timeline.push(makeState(figures));
    EXPECT_EQ(endingAfterRecording(timeline), GetParam().expected);
}

// Figures are {zombies, humans, corpses}.
INSTANTIATE_TEST_SUITE_P(
    Cases, EndingAfterRecording,
    testing::Values(EndingCase{"NothingRecordedYet", {}, Ending::None},
                    EndingCase{"HumansAndZombies", {{3, 5, 0}}, Ending::None},
                    EndingCase{"OnlyZombies", {{3, 0, 0}}, Ending::Lost},
                    EndingCase{"OnlyHumans", {{0, 5, 0}}, Ending::Won},
                    // Corpses are no humans: a state of zombies and corpses is lost, else a
                    // lost game with a corpse on the map would go on for ever.
                    EndingCase{"ZombiesAndCorpsesWithoutHumans", {{3, 0, 2}}, Ending::Lost},
                    EndingCase{"HumansAndCorpsesWithoutZombies", {{0, 2, 4}}, Ending::Won},
                    EndingCase{"NoCreatureAtAll", {{0, 0, 0}}, Ending::Lost},
                    // The oldest entry still holds humans: the player can go back to it.
                    EndingCase{"HumansLostOnlyInTheLatest", {{1, 4, 0}, {2, 3, 0}, {5, 0, 1}}, Ending::None},
                    EndingCase{"ZombiesDestroyedInTheLatest", {{1, 4, 0}, {1, 4, 0}, {0, 4, 1}}, Ending::Won}),
    CaseName());

TEST(EndingAfterRecording, LostOnceTheLastEntryWithHumansIsDropped)
{
    Timeline timeline(nullptr);
    timeline.push(makeState({1, 1, 0}));
    for (int i = 0; i < Timeline::MaxPast; ++i)
        timeline.push(makeState({2, 0, 1}));
    ASSERT_EQ(timeline.snapshots().front().index, 1);
    EXPECT_EQ(endingAfterRecording(timeline), Ending::None);

    timeline.push(makeState({2, 0, 1}));
    ASSERT_EQ(timeline.snapshots().front().index, 2);
    EXPECT_EQ(endingAfterRecording(timeline), Ending::Lost);
}

TEST(EndingAfterRecording, AfterAJumpBackThePresentEntryDecidesTheVictory)
{
    // Entry 3 had no zombie left, but the present is entry 2 again, where zombies still walk.
    FakeGame game;
    Timeline& timeline = game.timeline;
    timeline.push(makeState({2, 4, 0}));
    timeline.push(makeState({1, 4, 1}));
    timeline.push(makeState({0, 4, 2}));
    ASSERT_EQ(endingAfterRecording(timeline), Ending::Won);
    ASSERT_TRUE(timeline.jumpTo(2));
    EXPECT_EQ(endingAfterRecording(timeline), Ending::None);
}
} // namespace
