// SPDX-License-Identifier: GPL-3.0-or-later

// The recording step of a played game: an entry of the timeline and its gold every
// StepsPerEntry steps of the play clock, and the end of the game tested on each entry.

#include "sim/PlacementRules.hpp"
#include "support/SameState.hpp"
#include "support/TestSession.hpp"
#include "timeline/TimelineRules.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace
{
// Steps the game one by one and takes a change of timeline().current() as the sign of a recording,
// so the steps at which entries come are observed first and held to the expected ones only at the
// end.
TEST(Recording, EveryEntryComesWithItsGoldAtItsStepAndAtNoOther)
{
    TestSession game(calmMap());
    GameSession& session = game.session;
    ASSERT_EQ(session.world().gold, StartingGold);
    ASSERT_EQ(session.tickCount(), 0u);

    std::vector<unsigned> entrySteps;
    for (unsigned step = 1; step <= 3 * StepsPerEntry; ++step)
    {
        const int presentBefore = session.timeline().current();
        const unsigned goldBefore = session.world().gold;
        ASSERT_EQ(session.step(), Ending::None) << "step " << step;
        ASSERT_EQ(session.tickCount(), step);
        if (session.timeline().current() == presentBefore)
        {
            ASSERT_EQ(session.world().gold, goldBefore) << "step " << step;
            continue;
        }
        entrySteps.push_back(step);
        EXPECT_EQ(session.timeline().current(), presentBefore + 1);
        EXPECT_EQ(session.world().gold, goldBefore + GoldEarnedPerEntry);
        // The entry holds the world as it is now.
        WorldState live = session.world().state;
        // The copy gets the entry's number, so the comparison does not depend on the index the
        // live state carries.
        live.index = session.timeline().current();
        EXPECT_TRUE(sameState(*session.timeline().find(session.timeline().current()), live));
    }
    // Comparing the whole list catches a missing, late or extra recording. The loop ends on step 3
    // * StepsPerEntry, so the third entry falls on its very last step.
    EXPECT_EQ(entrySteps, (std::vector<unsigned>{StepsPerEntry, 2 * StepsPerEntry, 3 * StepsPerEntry}));
}

TEST(Recording, TheEndOfTheGameIsToldAtTheRecordingThatBringsIt)
{
    struct Case
    {
        const char* name;
        std::string map;
        Ending ending;
    };
    // The first two maps lack one side from the start, yet their ending is expected only once the
    // first entry is recorded.
    const Case cases[] = {
        {"humans alone: won", mapText({"1111", "1301", "1001", "1111"}), Ending::Won},
        {"zombies alone: lost", mapText({"1111", "1201", "1001", "1111"}), Ending::Lost},
        {"walled apart: play goes on", calmMap(), Ending::None},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        TestSession game(c.map);
        // Runs StepsPerEntry - 1 steps, all before the first recording; the step after the loop is
        // the one that records entry 1.
        for (unsigned step = 1; step < StepsPerEntry; ++step)
            ASSERT_EQ(game.session.step(), Ending::None) << "step " << step;
        EXPECT_EQ(game.session.step(), c.ending);
        EXPECT_EQ(game.session.timeline().current(), 1);
    }
}
} // namespace
