// SPDX-License-Identifier: GPL-3.0-or-later

// What the timeline bar shows after a jump: which entries a forward jump re-plays.

#include "ApplicationFixture.hpp"

#include "timeline/TimelineRules.hpp"

namespace
{
TEST_F(ApplicationFixture, AfterAJumpBackTheEntriesAheadAreMarkedForReplay)
{
    start(roomMap(8));
    clickAt({500.f, 500.f});
    playUntilTick(entryStep(4));
    for (const TimelineEntry& entry : app->hud().entries)
        EXPECT_EQ(entry.ahead, entry.summary.index > 4) << entry.summary.index;

    clickOnly(entryCentre(2));
    ASSERT_EQ(app->timeline().current(), 2);
    for (const TimelineEntry& entry : app->hud().entries)
        EXPECT_EQ(entry.ahead, entry.summary.index > 2) << entry.summary.index;

    // An old recording ahead is still previewed, as the future left behind that a jump replays.
    stepWith({move(entryCentre(3).x, entryCentre(3).y)});
    EXPECT_EQ(app->play().previewedEntry(), 3);
    const std::string caption = app->play().previewCaption(3);
    EXPECT_EQ(caption.rfind("Left behind: ", 0), 0u) << caption;
    EXPECT_NE(caption.find(" here. Replays from now: free"), std::string::npos) << caption;
}
} // namespace
