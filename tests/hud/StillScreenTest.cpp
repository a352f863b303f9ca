// SPDX-License-Identifier: GPL-3.0-or-later

#include "hud/StillScreen.hpp"

#include <gtest/gtest.h>

TEST(StillScreen, AChangedPictureIsAlwaysDrawnAStillOneOnlyNowAndThen)
{
    StillScreen screen;
    const sf::Time period = StillScreen::RedrawPeriod;
    const struct
    {
        bool changed;
        sf::Time now;
        bool drawn;
    } frames[] = {
        {false, sf::Time::Zero, true},        // the first frame, whatever it shows
        {false, sf::milliseconds(17), false}, // still: not again so soon
        {true, sf::milliseconds(33), true},   // changed: at once
        {true, sf::milliseconds(50), true},   // and again
        {false, sf::milliseconds(50) + period - sf::microseconds(1), false},
        {false, sf::milliseconds(50) + period, true}, // still, but a period since the last
        {false, sf::milliseconds(50) + period + period / 2.f, false},
    };
    for (const auto& frame : frames)
        EXPECT_EQ(screen.shouldDraw(frame.changed, frame.now), frame.drawn) << frame.now.asMicroseconds();
}
