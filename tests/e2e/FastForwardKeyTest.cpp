// SPDX-License-Identifier: GPL-3.0-or-later

// A real key pressed through the X server while a forward jump fast-forwards: the fast-forward
// reads it between its steps and stops there. It gives the window the focus and presses the key
// wherever the focus is, so it runs with the end-to-end tests, one at a time: a window of another
// test opened meanwhile could take the focus, and the key with it.

#include "app/ApplicationFixture.hpp"
#include "support/TestMaps.hpp"
#include "timeline/TimelineRules.hpp"

#include <cstdlib>
#include <string>

namespace
{
/// A fast-forward that answers the window after every step.
const FastForwardFeedback AnsweredEveryStep{sf::Time::Zero, sf::Time::Zero};
} // namespace

TEST_F(ApplicationFixture, EscapePressedDuringAFastForwardEndsItAtOnce)
{
    start(TurretRoomMap, 99);
    app->setFastForwardFeedback(AnsweredEveryStep);
    clickAt({500.f, 500.f});
    playUntilTick(entryStep(10));
    clickOnly(entryCentre(1));
    ASSERT_EQ(app->timeline().current(), 1);
    const unsigned tick = app->tickCount();

    // A real key press, through the X server, waits in the window's queue for the fast-forward to read.
    const std::string window = std::to_string(app->window().getSystemHandle());
    ASSERT_EQ(std::system(("xdotool windowfocus --sync " + window + " && xdotool key Escape").c_str()), 0);
    clickOnly(entryCentre(10));
    EXPECT_FALSE(app->window().isOpen());
    // The fast-forward stopped at once: far from entry 10, and nothing restored.
    EXPECT_LT(app->tickCount(), tick + 180u);
    EXPECT_EQ(app->timeline().current(), 1);
}
