// SPDX-License-Identifier: GPL-3.0-or-later

// The end screens of the real game, driven with xdotool: a click that arrives just as a victory
// appears, on its Quit button, leaves it standing, and once its buttons light up, Maps, Quit and
// their keys do what they say. Every check waits for the picture it expects.

#include "render/Palette.hpp"
#include "support/GameDirectory.hpp"
#include "support/PlayScreen.hpp"
#include "support/PlayedGame.hpp"
#include "support/TestMaps.hpp"

#include <gtest/gtest.h>

#include <csignal>
#include <functional>

namespace
{
/// A zombie in a dead-end corridor, three barricades in its way and a mine behind them; a human
/// walled in beyond the zombie's notice. The zombie breaks a barricade in some ten seconds and
/// walks on to the next, and at last onto the mine: the game is won at the first recording after
/// that, the twelfth to the sixteenth (by the zombie's random heading), and not before.
const char* const BarricadedCorridorMap = "7\n"
                                          "1 1 1 1 1 1 1\n"
                                          "1 2 5 5 5 6 1\n"
                                          "1 1 1 1 1 1 1\n"
                                          "1 1 1 1 1 1 1\n"
                                          "1 1 1 1 1 1 1\n"
                                          "1 1 1 1 0 3 1\n"
                                          "1 1 1 1 1 1 1\n";

bool victoryTakingInput(const sf::Image& image)
{
    return backgroundIs(image, VictoryOverBlack) && endButtonsAre(image, EndButtonLit);
}
} // namespace

TEST(EndScreen, AClickArrivingAsTheVictoryAppearsLeavesItOpen)
{
    GameDirectory directory(BarricadedCorridorMap);
    PlayedGame game;
    ASSERT_TRUE(game.startsPlay());

    // Paused once the bar reaches far enough ahead (twice as far as it is recorded) for a jump
    // to the victory, before the barricades fall.
    ASSERT_TRUE(game.waitFor([](const sf::Image& image) { return entryRecorded(image, 9); }, sf::seconds(120)))
        << "no ninth timeline entry";
    game.press("space");
    const std::optional<sf::Image> paused = game.waitFor(
        [](const sf::Image& image) {
            return pixelsNear(image, {924, 112, 90, 18}, palette::LabelText, 10) > 10;
        },
        sf::seconds(30));
    ASSERT_TRUE(paused) << "Space did not pause the game";
    // Entries counted by the middle of their bars, recorded or not: their numbers from 10 on
    // cover the middle of the band above, and the present's outline its neighbours' edges.
    const auto entryAt = [&paused](int n)
    { return !near(paused->getPixel(static_cast<unsigned>(entryX(n)), 745), Black); };
    int farthest = 0;
    while (entryAt(farthest + 1))
        ++farthest;
    ASSERT_GE(farthest, 18) << "the bar does not reach the victory";

    // The farthest entry ahead re-plays the game to the victory inside the click; a click follows
    // right behind, where the victory screen's Quit button comes, as it did for the player who
    // lost the screen to it. Both reach the game in one step, however loaded the machine: they
    // wait in the window's queue while the game is stopped.
    ASSERT_EQ(kill(game.pid(), SIGSTOP), 0);
    game.clickEach({{entryX(farthest), 745}, QuitButton});
    ASSERT_EQ(kill(game.pid(), SIGCONT), 0);
    ASSERT_TRUE(
        game.waitFor([](const sf::Image& image) { return backgroundIs(image, VictoryOverBlack); }, sf::seconds(30)))
        << "no victory screen after the jump ahead";
    ASSERT_TRUE(game.waitFor(victoryTakingInput, sf::seconds(30)))
        << "the victory screen closed, or its buttons never lit up";

    // Still there and answering: Backspace goes back to the title screen.
    game.press("BackSpace");
    ASSERT_TRUE(
        game.waitFor([](const sf::Image& image) { return backgroundIs(image, TitleOverBlack); }, sf::seconds(30)))
        << "Backspace did not bring the title screen back";
    EXPECT_TRUE(game.quits());
}

TEST(EndScreen, MapsAndQuitByButtonAndKey)
{
    const struct
    {
        const char* name;
        std::function<void(const PlayedGame&)> input;
        bool quits; ///< Otherwise the title screen comes back
    } cases[] = {
        {"Maps button", [](const PlayedGame& game) { game.click(MapsButton); }, false},
        {"Quit button", [](const PlayedGame& game) { game.click(QuitButton); }, true},
        {"Escape", [](const PlayedGame& game) { game.press("Escape"); }, true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        GameDirectory directory(HumansOnlyMap);
        PlayedGame game;
        ASSERT_TRUE(game.startsPlay());
        ASSERT_TRUE(game.waitFor(victoryTakingInput, sf::seconds(60))) << "no victory screen taking input";

        c.input(game);
        if (c.quits)
        {
            EXPECT_TRUE(game.endsCleanly());
            continue;
        }
        // The title screen, and a click on it plays the same map again to the same victory.
        ASSERT_TRUE(game.startsPlay());
        ASSERT_TRUE(game.waitFor(victoryTakingInput, sf::seconds(60))) << "the map did not start again";
        EXPECT_TRUE(game.quits());
    }
}
