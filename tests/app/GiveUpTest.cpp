// SPDX-License-Identifier: GPL-3.0-or-later

// Giving up from the pause, on the real Application driven one fixed step at a time: Space, then
// G or the "Give up" button, ends any game as lost with its results and the gold left; neither
// does anything in play; and the replay of a game given up ends where the game was given up.

#include "ApplicationFixture.hpp"

#include "hud/KeyLine.hpp"
#include "hud/KeyMap.hpp"
#include "render/Palette.hpp"
#include "replay/ReplayReader.hpp"
#include "support/PlayScreen.hpp"
#include "support/TestMaps.hpp"

#include <algorithm>

namespace
{
/// The key the pause names for giving up.
sf::Keyboard::Key giveUpKey()
{
    return KeyMap().namedKeys("give up").at(0);
}

class PauseGiveUp : public ApplicationFixture
{
protected:
    /// Starts the game that goes on for ever, a turret built, and plays past its second entry.
    void playAWhile()
    {
        start(ApartRoomsMap);
        clickAt({500.f, 500.f});
        clickAt(buttonCentre(0));
        clickAt(tileCentre(6, 6));
        ASSERT_EQ(app->world().state.turrets.size(), 1u);
        playUntilTick(2 * StepsPerEntry + 30);
        ASSERT_EQ(app->gameState(), Playing);
    }

    sf::Vector2f giveUpCentre() const
    {
        const sf::FloatRect& rect = app->hud().giveUpButton;
        return {rect.left + rect.width / 2.f, rect.top + rect.height / 2.f};
    }

    sf::IntRect giveUpArea() const
    {
        const sf::FloatRect& rect = app->hud().giveUpButton;
        return {static_cast<int>(rect.left), static_cast<int>(rect.top), static_cast<int>(rect.width),
                static_cast<int>(rect.height)};
    }

    /// Steps until the game is no longer played, at most the given steps.
    void playOut(unsigned most)
    {
        for (unsigned i = 0; i < most && app->gameState() == Playing; ++i)
            stepWith({});
    }
};

TEST_F(PauseGiveUp, PausedTheKeyOrTheButtonEndsTheGameLostWithItsResultsAndTheGoldLeft)
{
    const struct
    {
        const char* name;
        bool key; ///< The key, else the button
    } ways[] = {{"the key", true}, {"the button", false}};
    for (const auto& way : ways)
    {
        SCOPED_TRACE(way.name);
        ASSERT_NO_FATAL_FAILURE(playAWhile());
        stepWith({keyPress(sf::Keyboard::Space)});
        ASSERT_TRUE(app->session().paused());
        const unsigned tick = app->tickCount();
        const unsigned gold = app->world().gold;
        ASSERT_EQ(gold, 50u + 2 * 20u - 40u) << "the turret was paid for";

        if (way.key)
            stepWith({keyPress(giveUpKey())});
        else
            clickAt(giveUpCentre());
        ASSERT_EQ(app->gameState(), GameOver);
        EXPECT_EQ(app->tickCount(), tick);

        // The results, the gold left among them, and the lost game in the records: the human
        // given up is no human saved.
        steps(1);
        const std::vector<std::string>& results = app->hud().results;
        EXPECT_NE(std::find(results.begin(), results.end(), "Humans saved: 0 of 1"), results.end());
        EXPECT_NE(std::find(results.begin(), results.end(), "Gold spent: 40, gold left: " + std::to_string(gold)),
                  results.end());
        const std::optional<GameResult> best = app->ending().records().best(app->title().mapIdentity());
        ASSERT_TRUE(best);
        EXPECT_FALSE(best->won);
        EXPECT_EQ(best->humansSaved, 0);
        EXPECT_EQ(best->steps, tick);
        ASSERT_TRUE(app->ending().savedReplay());
        EXPECT_NE(app->ending().savedReplay()->find("-lost"), std::string::npos);
    }
}

TEST_F(PauseGiveUp, NeitherTheKeyNorTheButtonGivesUpUnlessPaused)
{
    enum class Screen
    {
        Title,   ///< Before play
        Play,    ///< A game that goes on
        Hopeless ///< Every human lost and no jump back: the banner's button gives up, not the key
    };
    const std::vector<sf::Event> resumed{keyPress(sf::Keyboard::Space), keyPress(sf::Keyboard::Space)};
    const struct
    {
        const char* name;
        Screen screen;
        std::vector<sf::Event> before; ///< Steps before the try, one event each
        bool key;                      ///< The key is tried, else the button
    } cases[] = {
        {"the key in play", Screen::Play, {}, true},
        {"the button in play", Screen::Play, {}, false},
        {"the key once resumed", Screen::Play, resumed, true},
        {"the button once resumed", Screen::Play, resumed, false},
        {"the key on the title screen", Screen::Title, {}, true},
        {"the key in a hopeless game", Screen::Hopeless, {}, true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        switch (c.screen)
        {
        case Screen::Title:
            start(ApartRoomsMap);
            break;
        case Screen::Play:
            ASSERT_NO_FATAL_FAILURE(playAWhile());
            break;
        case Screen::Hopeless:
            start(QuickLossMap);
            clickAt({500.f, 500.f});
            while (app->gameState() == Playing && !app->play().giveUpOffered())
                stepWith({});
            ASSERT_TRUE(app->play().giveUpOffered());
            break;
        }
        for (const sf::Event& event : c.before)
            stepWith({event});
        const GameState screen = app->gameState();
        const unsigned tick = app->tickCount();
        if (c.key)
            stepWith({keyPress(giveUpKey())});
        else
            clickAt(giveUpCentre());
        EXPECT_EQ(app->gameState(), screen);
        EXPECT_FALSE(app->ending().savedReplay());
        // Play goes on as before.
        if (c.screen != Screen::Title)
        {
            EXPECT_EQ(app->tickCount(), tick + 1);
        }
    }
}

TEST_F(PauseGiveUp, APausedGameShowsTheButtonAndSaysItWorksOnlyWhilePaused)
{
    ASSERT_NO_FATAL_FAILURE(playAWhile());
    const sf::Image playing = drawnFrame();
    stepWith({keyPress(sf::Keyboard::Space)});
    const sf::Image paused = drawnFrame();

    EXPECT_EQ(pixelsNear(playing, giveUpArea(), palette::GiveUpFill, 6), 0);
    EXPECT_GT(pixelsNear(paused, giveUpArea(), palette::GiveUpFill, 6), 2000) << "no Give up while paused";
    // The caption just above the button, which names the key.
    const sf::IntRect caption(giveUpArea().left - 80, giveUpArea().top - 50, giveUpArea().width + 160, 46);
    EXPECT_GT(pixelsChanged(playing, paused, caption), 100) << "no caption";
    EXPECT_EQ(keyLine(PauseLine, PauseLineBetween, KeyMap()),
              keyName(giveUpKey()) + " or Give up ends the game as lost");

    // Resumed, both go.
    stepWith({keyPress(sf::Keyboard::Space)});
    const sf::Image resumed = drawnFrame();
    EXPECT_EQ(pixelsNear(resumed, giveUpArea(), palette::GiveUpFill, 6), 0);
    EXPECT_EQ(pixelsChanged(playing, resumed, caption), 0);
}

TEST_F(PauseGiveUp, WhileAJumpBackCanStillSaveTheGameThePauseOffersGivingUpToo)
{
    const std::uint32_t seed = findSeedWithLateBite(roomMap(8));
    ASSERT_NE(seed, 0u);
    start(roomMap(8), seed);
    clickAt({500.f, 500.f});
    playUntilTick(2 * StepsPerEntry);
    ASSERT_TRUE(app->play().defeatOutlook());
    ASSERT_TRUE(app->play().defeatOutlook()->affordable);
    // The banner offers no Give up in play, and a click on its place gives nothing up.
    clickAt(giveUpCentre());
    ASSERT_EQ(app->gameState(), Playing);

    stepWith({keyPress(sf::Keyboard::Space)});
    const sf::Image paused = drawnFrame();
    EXPECT_GT(pixelsNear(paused, giveUpArea(), palette::GiveUpFill, 6), 2000) << "no Give up in the banner";
    clickAt(giveUpCentre());
    EXPECT_EQ(app->gameState(), GameOver);
}

TEST_F(PauseGiveUp, TheReplayOfAGameGivenUpEndsWhereTheGameWasGivenUp)
{
    const struct
    {
        const char* name;
        const char* map;
        bool paused; ///< Given up from the pause, else from the banner of a hopeless game
    } cases[] = {
        {"from the pause", ApartRoomsMap, true},
        {"hopeless", QuickLossMap, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        start(c.map);
        clickAt({500.f, 500.f});
        if (c.paused)
        {
            playUntilTick(StepsPerEntry + 40);
            stepWith({keyPress(sf::Keyboard::Space)});
            stepWith({keyPress(giveUpKey())});
        }
        else
        {
            while (app->gameState() == Playing && !app->play().giveUpOffered())
                stepWith({});
            clickAt(giveUpCentre());
        }
        ASSERT_EQ(app->gameState(), GameOver);
        const unsigned tick = app->tickCount();
        ASSERT_LT(tick, StepsPerEntry * 2);
        steps(1);
        const std::vector<std::string> results = app->hud().results;
        ASSERT_TRUE(app->ending().savedReplay());
        const Replay replay = ReplayReader::readFile(*app->ending().savedReplay());

        app.reset();
        app = std::make_unique<Application>(replay);
        driveClock();
        ASSERT_TRUE(app->replays().watching());
        // A watched game's pause gives nothing up: it is its replay's alone.
        stepWith({keyPress(sf::Keyboard::Space)});
        stepWith({keyPress(giveUpKey())});
        EXPECT_EQ(app->gameState(), Playing);
        stepWith({keyPress(sf::Keyboard::Space)});

        playOut(10 * StepsPerEntry);
        EXPECT_EQ(app->gameState(), GameOver);
        EXPECT_EQ(app->tickCount(), tick);
        steps(1);
        EXPECT_EQ(app->hud().results, results);
    }
}
} // namespace
