// The real game on the largest map packed full of creatures and mines, where one simulation step
// can take longer than the real time it stands for: it must keep drawing and honour Escape.

#include "support/PackedMap.hpp"
#include "e2e/GameWindow.hpp"
#include "e2e/PlayScreen.hpp"
#include "support/GameDirectory.hpp"
#include "support/GameProcess.hpp"

#include <gtest/gtest.h>

namespace
{
/// Where the map is drawn, shrunk to fit its room.
const sf::IntRect MapArea(0, 0, 690, 690);
} // namespace

TEST(PackedMap, PlayGoesOnAndEscapeQuits)
{
    GameDirectory directory(packedMap());
    GameWindow::waitForEmptyDisplay(sf::seconds(10));
    GameProcess game;
    const GameWindow window(game, sf::seconds(60));
    ASSERT_TRUE(window.found()) << game.errorOutput();
    ASSERT_TRUE(
        window.waitFor([](const sf::Image& image) { return besideTheMapIs(image, TitleOverBlack); }, sf::seconds(60)))
        << "no title screen";

    // The click starts play: the backdrop goes.
    window.click(600, 500);
    const std::optional<sf::Image> playing =
        window.waitFor([](const sf::Image& image) { return besideTheMapIs(image, Black); }, sf::seconds(30));
    ASSERT_TRUE(playing) << "the click did not start the game, or no frame came after it";

    // The fight goes on on screen: zombies walk, bite and set mines off, frame after frame.
    ASSERT_TRUE(window.waitFor([&](const sf::Image& image) { return pixelsChanged(image, *playing, MapArea) > 200; },
                               sf::seconds(30)))
        << "the map's picture stands still";

    window.press("Escape");
    const std::optional<int> status = game.waitForExit(sf::seconds(30));
    ASSERT_TRUE(status.has_value()) << "the game did not quit on Escape";
    EXPECT_EQ(*status, 0) << game.errorOutput();
}
