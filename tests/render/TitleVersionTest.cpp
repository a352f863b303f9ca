// SPDX-License-Identifier: GPL-3.0-or-later

#include "RenderFixture.hpp"

#include "hud/KeyLine.hpp"

using TitleVersion = RenderFixture;

TEST_F(TitleVersion, VersionStandsSmallInTheBottomRightCorner)
{
    renderer->drawTitleScreen(keyLine(ControlsLine, ControlsLineBetween, KeyMap()));
    const sf::Image image = capture();

    const InkBox box = colorBox(image, sf::Color(120, 130, 140));
    ASSERT_FALSE(box.empty());
    // Clear of the centred controls line and of the screen's edges.
    EXPECT_GT(box.left, Width * 3 / 4);
    EXPECT_LT(box.right, Width - 4);
    EXPECT_GT(box.top, Height - 40);
    EXPECT_LT(box.bottom, Height - 4);
    // A few characters of small text: "v" and three numbers.
    EXPECT_GT(box.right - box.left, 20u);
    EXPECT_LT(box.bottom - box.top, 16u);
}
