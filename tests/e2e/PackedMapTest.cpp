// SPDX-License-Identifier: GPL-3.0-or-later

// The real game on the largest map packed full of creatures and mines, where one simulation step
// can take longer than the real time it stands for: it must keep drawing and honour Escape.

#include "support/PackedMap.hpp"
#include "support/GameDirectory.hpp"
#include "support/PlayScreen.hpp"
#include "support/PlayedGame.hpp"

#include <gtest/gtest.h>

namespace
{
/// Where the map is drawn, shrunk to fit its room.
const sf::IntRect MapArea(0, 0, 690, 690);
} // namespace

TEST(PackedMap, PlayGoesOnAndEscapeQuits)
{
    GameDirectory directory(packedMap());
    PlayedGame game;

    // The click starts play: the backdrop goes.
    ASSERT_TRUE(game.startsPlay());
    const std::optional<sf::Image> playing =
        game.waitFor([](const sf::Image& image) { return besideTheMapIs(image, Black); }, sf::seconds(30));
    ASSERT_TRUE(playing) << "the click did not start the game, or no frame came after it";

    // The fight goes on on screen: zombies walk, bite and set mines off, frame after frame.
    ASSERT_TRUE(game.waitFor([&](const sf::Image& image) { return pixelsChanged(image, *playing, MapArea) > 200; },
                             sf::seconds(30)))
        << "the map's picture stands still";
    EXPECT_TRUE(game.quits());
}
