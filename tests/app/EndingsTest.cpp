// SPDX-License-Identifier: GPL-3.0-or-later

// How a game ends, what its end screens report and how it starts again: the real Application
// driven through its handlers, one fixed step at a time.

#include "ApplicationFixture.hpp"

#include "support/SameState.hpp"
#include "support/TestMaps.hpp"
#include "timeline/TimelineRules.hpp"

namespace
{
/// A zombie walled in with two turrets that shoot it, and beside it a room where a second
/// zombie bites the only human: a corpse lies on the map while the humans are lost.
const char* const CorpseThenBiteMap = "9\n"
                                      "1 1 1 1 1 1 1 1 1\n"
                                      "1 2 0 4 1 0 0 0 1\n"
                                      "1 0 0 4 1 0 2 0 1\n"
                                      "1 1 1 1 1 0 0 0 1\n"
                                      "1 1 1 1 1 0 0 3 1\n"
                                      "1 1 1 1 1 1 1 1 1\n"
                                      "1 1 1 1 1 1 1 1 1\n"
                                      "1 1 1 1 1 1 1 1 1\n"
                                      "1 1 1 1 1 1 1 1 1\n";

/// The same zombie and turrets, and a human safe in a room of its own.
const char* const DefendedMap = "9\n"
                                "1 1 1 1 1 1 1 1 1\n"
                                "1 2 0 4 1 0 0 0 1\n"
                                "1 0 0 4 1 0 0 0 1\n"
                                "1 1 1 1 1 0 0 0 1\n"
                                "1 1 1 1 1 0 0 3 1\n"
                                "1 1 1 1 1 1 1 1 1\n"
                                "1 1 1 1 1 1 1 1 1\n"
                                "1 1 1 1 1 1 1 1 1\n"
                                "1 1 1 1 1 1 1 1 1\n";

/// A zombie in a long room, a turret at the end of a corridor that sees into a corner of it,
/// and a human safe in a room of its own: the zombie falls once it wanders into sight.
const char* const CorridorTurretMap = "12\n"
                                      "1 1 1 1 1 1 1 1 1 1 1 1\n"
                                      "1 2 0 0 0 0 0 0 0 0 0 1\n"
                                      "1 0 0 0 0 0 0 0 0 0 0 1\n"
                                      "1 1 1 1 1 1 1 1 1 1 0 1\n"
                                      "1 1 1 1 1 1 1 1 1 1 0 1\n"
                                      "1 1 1 1 1 1 1 1 1 1 4 1\n"
                                      "1 1 1 1 1 1 1 1 1 1 1 1\n"
                                      "1 0 0 0 1 1 1 1 1 1 1 1\n"
                                      "1 0 3 0 1 1 1 1 1 1 1 1\n"
                                      "1 1 1 1 1 1 1 1 1 1 1 1\n"
                                      "1 1 1 1 1 1 1 1 1 1 1 1\n"
                                      "1 1 1 1 1 1 1 1 1 1 1 1\n";

/// Game time after which a test gives up waiting for an end: twenty minutes.
constexpr unsigned PatienceTicks = 60 * 60 * 20;

class Endings : public ApplicationFixture
{
protected:
    /// Starts play on the map and plays until the game has ended, or for PatienceTicks.
    void playToTheEnd(const std::string& map, std::uint32_t seed = 1234)
    {
        start(map, seed);
        clickAt({500.f, 500.f});
        playUntilTick(PatienceTicks);
        steps(1); // the end screen shows from the next step on
    }

    /// The end screens' button that does the choice.
    const sf::FloatRect& endButton(EndChoice choice) const
    {
        for (const EndScreenButton& button : app->hud().endButtons)
        {
            if (button.choice == choice)
                return button.rect;
        }
        throw std::runtime_error("no such end screen button");
    }

    /// Centre of the end screens' button that does the choice.
    sf::Vector2f endButtonCentre(EndChoice choice) const
    {
        const sf::FloatRect& rect = endButton(choice);
        return {rect.left + rect.width / 2.f, rect.top + rect.height / 2.f};
    }
};

TEST_F(Endings, AGameWhoseHumansAreAllBittenIsLostThoughCorpsesLie)
{
    playToTheEnd(CorpseThenBiteMap);
    ASSERT_EQ(app->gameState(), GameOver);
    EXPECT_TRUE(app->world().state.humans.empty());
    EXPECT_FALSE(app->world().state.corpses.empty());
    // By zombie share alone the oldest entry never looks lost: its corpse keeps it below 1.
    EXPECT_LT(app->timeline().summaries().front().zombieShare, 1.f);
    EXPECT_TRUE(app->timeline().snapshots().front().humans.empty());
}

TEST_F(Endings, AGameWhoseZombiesAreAllDestroyedIsWon)
{
    playToTheEnd(DefendedMap);
    ASSERT_EQ(app->gameState(), Victory);
    EXPECT_TRUE(app->world().state.zombies.empty());
    EXPECT_EQ(app->world().state.humans.size(), 1u);
    // Won at the first recording without zombies, and nothing moves after it.
    const unsigned endTick = app->tickCount();
    EXPECT_EQ(endTick % 180, 0u);
    steps(200);
    EXPECT_EQ(app->tickCount(), endTick);
}

TEST_F(Endings, AMapOfOneKindOfCreatureEndsAtTheFirstRecording)
{
    const struct
    {
        const char* map;
        GameState end;
    } cases[] = {{HumansOnlyMap, Victory}, {ZombiesOnlyMap, GameOver}};
    for (const auto& c : cases)
    {
        playToTheEnd(c.map);
        EXPECT_EQ(app->gameState(), c.end);
        EXPECT_EQ(app->tickCount(), 180u);
    }
}

TEST_F(Endings, TheEndScreensReportTheGame)
{
    playToTheEnd(DefendedMap);
    ASSERT_EQ(app->gameState(), Victory);
    const GameReport report = app->ending().report();
    EXPECT_TRUE(report.result.won);
    EXPECT_EQ(report.result.steps, app->tickCount());
    EXPECT_EQ(report.result.humansSaved, 1);
    EXPECT_EQ(report.result.startingHumans, 1);
    EXPECT_EQ(report.zombiesDestroyed, 1u);
    EXPECT_EQ(app->hud().results, reportLines(report));

    playToTheEnd(CorpseThenBiteMap);
    ASSERT_EQ(app->gameState(), GameOver);
    EXPECT_FALSE(app->ending().report().result.won);
    EXPECT_EQ(app->ending().report().result.humansSaved, 0);
    EXPECT_EQ(app->ending().report().result.startingHumans, 1);
    EXPECT_EQ(app->hud().results, reportLines(app->ending().report()));
}

TEST_F(Endings, TheEndScreensShowTheStarsTheGameEarned)
{
    // Every human saved: three stars; a loss: none.
    playToTheEnd(DefendedMap);
    ASSERT_EQ(app->gameState(), Victory);
    EXPECT_EQ(app->hud().stars, 3);

    playToTheEnd(CorpseThenBiteMap);
    ASSERT_EQ(app->gameState(), GameOver);
    EXPECT_EQ(app->hud().stars, 0);
}

TEST_F(Endings, CountersFollowTheTimeline)
{
    start(ApartRoomsMap);
    clickAt({500.f, 500.f});
    playUntilTick(180);
    clickAt(buttonCentre(0));
    clickAt(tileCentre(5, 4));
    playUntilTick(360);
    const PlayCounters atEntry2 = app->world().state.counters;
    EXPECT_EQ(atEntry2.turretsPlaced, 1);

    app->world().gold = 500;
    clickAt(buttonCentre(1));
    clickAt(tileCentre(6, 4));
    clickAt(buttonCentre(2));
    clickAt(tileCentre(7, 4));
    playUntilTick(540);
    EXPECT_EQ(app->world().state.counters.barricadesPlaced, 1);
    EXPECT_EQ(app->world().state.counters.minesPlaced, 1);

    // Back to entry 2: the barricade and the mine are undone with their counts; the jump counts.
    const unsigned gold = app->world().gold;
    clickOnly(entryCentre(2));
    PlayCounters expected = atEntry2;
    expected.jumpsBack = 1;
    expected.jumpGoldSpent = 22;
    EXPECT_EQ(app->world().state.counters, expected);
    EXPECT_EQ(app->world().gold, gold - 22 + 20 + 50);
    EXPECT_EQ(app->ending().report().goldSpent, 40 + 22);

    // Forward again: the replay counts as play, and the jump as a jump forward.
    clickOnly(entryCentre(3));
    expected.jumpsForward = 1;
    EXPECT_EQ(app->world().state.counters, expected);
    EXPECT_EQ(app->timeline().find(3)->counters.jumpsBack, 1);
}

TEST_F(Endings, AForwardJumpStopsAtAVictory)
{
    // A seed with which the zombie still walks at entry 8 and has fallen by entry 15.
    std::uint32_t seed = 0;
    for (std::uint32_t candidate = 1; candidate <= 200 && seed == 0; ++candidate)
    {
        playToTheEnd(CorridorTurretMap, candidate);
        if (app->gameState() == Victory && app->tickCount() > 180u * 8 && app->tickCount() <= 180u * 15)
            seed = candidate;
    }
    ASSERT_NE(seed, 0u) << "no seed lets the turret get the zombie between entries 8 and 15";
    playToTheEnd(CorridorTurretMap, seed);
    const unsigned victoryTick = app->tickCount();

    start(CorridorTurretMap, seed);
    clickAt({500.f, 500.f});
    playUntilTick(entryStep(8));
    ASSERT_EQ(app->gameState(), Playing);

    // The replay stops at the victory, short of the entry asked for.
    clickOnly(entryCentre(16));
    EXPECT_EQ(app->gameState(), Victory);
    EXPECT_TRUE(app->world().state.zombies.empty());
    EXPECT_EQ(app->tickCount(), victoryTick);
    EXPECT_EQ(app->timeline().current(), static_cast<int>(victoryTick / 180));
}

TEST_F(Endings, PlayAgainStartsTheSameMapAfreshFromEitherEnd)
{
    const struct
    {
        const char* name;
        const char* map;
        GameState end;
        sf::Event trigger; ///< Empty type: a click on the button
    } cases[] = {
        {"button after a loss", ZombiesOnlyMap, GameOver, {}},
        {"Enter after a victory", HumansOnlyMap, Victory, keyPress(sf::Keyboard::Return)},
        {"R after a loss", CorpseThenBiteMap, GameOver, keyPress(sf::Keyboard::R)},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        playToTheEnd(c.map, 77);
        ASSERT_EQ(app->gameState(), c.end);
        waitOutEndScreenSettleTime();

        // What a new game on this map starts with, with the random source where it will be.
        constexpr std::uint32_t Seed = 4321;
        seedRandom(Seed);
        if (c.trigger.type == sf::Event::KeyPressed)
            app->handleEvents({c.trigger});
        else
            app->handleEvents(
                {click(endButtonCentre(EndChoice::PlayAgain).x, endButtonCentre(EndChoice::PlayAgain).y)});

        EXPECT_EQ(app->gameState(), Playing);
        EXPECT_NE(app->gameState(), GameOver);
        EXPECT_NE(app->gameState(), Victory);
        EXPECT_NE(app->gameState(), Title);
        EXPECT_EQ(app->tickCount(), 0u);
        EXPECT_EQ(app->world().gold, 50u);
        EXPECT_EQ(app->world().state.counters, PlayCounters());
        EXPECT_EQ(app->timeline().current(), 0);
        EXPECT_TRUE(app->timeline().snapshots().empty());
        EXPECT_EQ(app->renderer().particles.particleCount(), 0u);
        EXPECT_EQ(app->renderer().particles.emitterCount(), 0u);
        EXPECT_TRUE(app->hud().entries.empty());
        EXPECT_EQ(app->selectedBuildType(), NoBuildType);

        const WorldState again = app->world().state;
        start(c.map, Seed);
        EXPECT_TRUE(sameState(again, app->world().state));
    }
}

TEST_F(Endings, AClickBesideTheButtonClosesTheGameOverScreenButNotTheVictory)
{
    for (const char* map : {ZombiesOnlyMap, HumansOnlyMap})
    {
        playToTheEnd(map);
        const GameState end = app->gameState();
        SCOPED_TRACE(end == Victory ? "victory" : "game over");
        waitOutEndScreenSettleTime();
        const sf::FloatRect& button = endButton(EndChoice::PlayAgain);
        clickAt({button.left - 5.f, button.top + 5.f});
        EXPECT_EQ(app->window().isOpen(), end == Victory);
        EXPECT_EQ(app->gameState(), end);
    }
}

TEST_F(Endings, PlayAgainKeysDoNothingDuringPlay)
{
    start(roomMap(8));
    clickAt({500.f, 500.f});
    playUntilTick(200);
    stepWith({keyPress(sf::Keyboard::R), keyPress(sf::Keyboard::Return)});
    EXPECT_EQ(app->tickCount(), 201u);
    EXPECT_EQ(app->timeline().current(), 1);
}
} // namespace

namespace
{
TEST_F(Endings, AnEndKeepsTheMapsBestResultInThePlayersDataDirectory)
{
    playToTheEnd(HumansOnlyMap);
    ASSERT_EQ(app->gameState(), Victory);
    ASSERT_EQ(app->hud().mapLines.size(), 2u);
    EXPECT_EQ(app->hud().mapLines[0], app->title().mapName());
    EXPECT_EQ(app->hud().mapLines[1], "New best result!");
    const std::optional<GameResult> best = app->ending().records().best(app->title().mapIdentity());
    ASSERT_TRUE(best);
    EXPECT_TRUE(best->won);
    EXPECT_EQ(best->humansSaved, 2);
    EXPECT_EQ(best->steps, 180u);

    // The record file lies in the player's data directory, and a new game reads it back.
    const std::filesystem::path file = directory->path() / "data" / "quarantide" / RecordBook::FileName;
    EXPECT_TRUE(std::filesystem::exists(file));
    Application again;
    EXPECT_TRUE(again.ending().records().best(again.title().mapIdentity()));

    // Played again, the same result is no new best: the screen shows the best kept.
    waitOutEndScreenSettleTime();
    app->handleEvents({keyPress(sf::Keyboard::R)});
    playUntilTick(PatienceTicks);
    steps(1);
    ASSERT_EQ(app->gameState(), Victory);
    EXPECT_EQ(app->hud().mapLines[1], RecordBook::describe(*best));
}
} // namespace
