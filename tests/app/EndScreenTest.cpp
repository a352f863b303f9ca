// SPDX-License-Identifier: GPL-3.0-or-later

// The end screens' first second, in which they take no click or key, and their three ways on:
// Play again, Maps and Quit. Real time is the driver's clock, set by hand where the second's
// edge is the point.

#include "ApplicationFixture.hpp"

#include "support/SameState.hpp"
#include "support/TestMaps.hpp"

namespace
{
/// A zombie and a human each walled in a room of their own: the game goes on.
const char* const ApartMap = "6\n"
                             "1 1 1 1 1 1\n"
                             "1 2 1 0 0 1\n"
                             "1 1 1 0 0 1\n"
                             "1 0 0 0 0 1\n"
                             "1 0 0 0 3 1\n"
                             "1 1 1 1 1 1\n";

/// Real time at which the test games end.
const sf::Time EndTime = sf::seconds(10.f);

class EndScreen : public ApplicationFixture
{
protected:
    /// Plays the map until the step before the first recording, then runs that step, which ends
    /// the game, at EndTime.
    void endAtTheFirstRecording(const char* map)
    {
        start(map);
        clickAt({500.f, 500.f});
        playUntilTick(179);
        realTime = EndTime;
        stepWith({});
        ASSERT_TRUE(app->gameState() == Victory || app->gameState() == GameOver);
    }

    /// A click on the button, a key press, or else a click away from every button.
    sf::Event input(std::optional<EndChoice> choice, sf::Keyboard::Key key) const
    {
        if (key != sf::Keyboard::Unknown)
            return keyPress(key);
        for (const EndScreenButton& button : app->hud().endButtons)
        {
            if (choice && button.choice == *choice)
                return click(button.rect.left + button.rect.width / 2.f, button.rect.top + button.rect.height / 2.f);
        }
        return click(500.f, 300.f);
    }
};

/// Where an input on an end screen leads.
enum class Outcome
{
    Closed,  ///< The window closes
    Playing, ///< A fresh game is played
    Title,   ///< The title screen is back
    Stays    ///< The end screen stays as it is
};

TEST_F(EndScreen, TakesNoClickOrKeyInItsFirstSecondAndEachAfterIt)
{
    const sf::Keyboard::Key NoKey = sf::Keyboard::Unknown;
    const struct
    {
        const char* name;
        const char* map;
        std::optional<EndChoice> button; ///< The button clicked; none for a click elsewhere or a key
        sf::Keyboard::Key key;           ///< The key pressed, if no click
        Outcome outcome;
    } cases[] = {
        {"a click elsewhere on the game-over screen", ZombiesOnlyMap, std::nullopt, NoKey, Outcome::Closed},
        {"a click elsewhere on the victory screen", HumansOnlyMap, std::nullopt, NoKey, Outcome::Stays},
        {"Quit", ZombiesOnlyMap, EndChoice::Quit, NoKey, Outcome::Closed},
        {"Quit on the victory screen", HumansOnlyMap, EndChoice::Quit, NoKey, Outcome::Closed},
        {"Escape", HumansOnlyMap, std::nullopt, sf::Keyboard::Escape, Outcome::Closed},
        {"Play again", HumansOnlyMap, EndChoice::PlayAgain, NoKey, Outcome::Playing},
        {"Enter", ZombiesOnlyMap, std::nullopt, sf::Keyboard::Return, Outcome::Playing},
        {"R", HumansOnlyMap, std::nullopt, sf::Keyboard::R, Outcome::Playing},
        {"Maps", ZombiesOnlyMap, EndChoice::Maps, NoKey, Outcome::Title},
        {"Backspace", HumansOnlyMap, std::nullopt, sf::Keyboard::BackSpace, Outcome::Title},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        endAtTheFirstRecording(c.map);
        const GameState end = app->gameState();

        // At once, and to the last moment of the first second, the input changes nothing.
        for (const sf::Time age : {sf::Time::Zero, ::EndScreen::SettleTime - sf::microseconds(1)})
        {
            realTime = EndTime + age;
            app->handleEvents({input(c.button, c.key)});
            ASSERT_TRUE(app->window().isOpen()) << age.asMicroseconds();
            ASSERT_EQ(app->gameState(), end) << age.asMicroseconds();
        }
        EXPECT_FALSE(app->endScreenReady());

        realTime = EndTime + ::EndScreen::SettleTime;
        EXPECT_TRUE(app->endScreenReady());
        app->handleEvents({input(c.button, c.key)});
        switch (c.outcome)
        {
        case Outcome::Closed:
            EXPECT_FALSE(app->window().isOpen());
            break;
        case Outcome::Playing:
            EXPECT_EQ(app->gameState(), Playing);
            EXPECT_EQ(app->tickCount(), 0u);
            break;
        case Outcome::Title:
            EXPECT_EQ(app->gameState(), Title);
            EXPECT_EQ(app->gameState(), Title);
            break;
        case Outcome::Stays:
            EXPECT_TRUE(app->window().isOpen());
            EXPECT_EQ(app->gameState(), end);
            EXPECT_TRUE(app->endScreenReady());
            break;
        }
    }
}

TEST_F(EndScreen, TheWindowsCloseButtonClosesItAtOnce)
{
    endAtTheFirstRecording(HumansOnlyMap);
    sf::Event closed;
    closed.type = sf::Event::Closed;
    app->handleEvents({closed});
    EXPECT_FALSE(app->window().isOpen());
}

TEST_F(EndScreen, AClickRightBehindTheOneThatEndsTheGameIsIgnored)
{
    // The zombie is taken away after the first recording: a forward jump to the second replays
    // into a victory there, inside the click. The world is changed behind the game's back, so
    // nothing may have been worked out ahead from the world as it was.
    StartOptions noSpeculation;
    noSpeculation.noSpeculation = true;
    start(ApartMap, 1234, noSpeculation);
    clickAt({500.f, 500.f});
    playUntilTick(181);
    ASSERT_EQ(app->gameState(), Playing);
    app->world().state.zombies.clear();

    // The click behind falls where the victory screen's Quit button comes.
    const sf::Event quit = input(EndChoice::Quit, sf::Keyboard::Unknown);
    app->handleEvents({click(entryCentre(2).x, entryCentre(2).y), quit});
    EXPECT_EQ(app->gameState(), Victory);
    EXPECT_TRUE(app->window().isOpen()) << "the click aimed at the game closed the fresh victory screen";

    // The screen shows and stands still; once it takes input, that click closes it.
    steps(1);
    EXPECT_EQ(app->gameState(), Victory);
    EXPECT_FALSE(app->hud().endScreenReady);
    waitOutEndScreenSettleTime();
    steps(1);
    EXPECT_TRUE(app->hud().endScreenReady);
    stepWith({quit});
    EXPECT_FALSE(app->window().isOpen());
}

TEST_F(EndScreen, LightsItsButtonsInANewPictureOnceItTakesInput)
{
    endAtTheFirstRecording(ZombiesOnlyMap);
    steps(1);
    const PictureState waiting = app->pictureState();
    EXPECT_FALSE(app->hud().endScreenReady);
    realTime = EndTime + ::EndScreen::SettleTime;
    steps(1);
    EXPECT_TRUE(app->hud().endScreenReady);
    EXPECT_FALSE(app->pictureState() == waiting) << "the lit buttons would wait for the still screen's redraw";
}

TEST_F(EndScreen, MapsStartsTheMapAfreshOnTheTitleScreen)
{
    endAtTheFirstRecording(HumansOnlyMap);
    waitOutEndScreenSettleTime();
    stepWith({keyPress(sf::Keyboard::BackSpace)});
    ASSERT_EQ(app->gameState(), Title);
    EXPECT_EQ(app->gameState(), Title);
    EXPECT_NE(app->gameState(), Victory);
    EXPECT_FALSE(app->hud().endScreenReady);
    EXPECT_TRUE(app->hud().results.empty());
    EXPECT_TRUE(app->hud().entries.empty());
    EXPECT_TRUE(app->timeline().snapshots().empty());
    EXPECT_EQ(app->tickCount(), 0u);
    EXPECT_EQ(app->world().gold, 50u);
    EXPECT_EQ(app->world().state.counters, PlayCounters());
    EXPECT_EQ(app->world().state.humans.size(), 2u);

    // The title screen stands still until a click starts the map again.
    steps(100);
    EXPECT_EQ(app->tickCount(), 0u);
    clickAt({500.f, 500.f});
    EXPECT_EQ(app->gameState(), Playing);
    playUntilTick(180);
    EXPECT_EQ(app->gameState(), Victory);
}
} // namespace
