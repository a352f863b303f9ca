// SPDX-License-Identifier: GPL-3.0-or-later

#include "ApplicationFixture.hpp"

#include "support/SameState.hpp"
#include "support/TestMaps.hpp"
#include "timeline/TimelineRules.hpp"

TEST_F(ApplicationFixture, TheTitleClickOnlyStartsTheGame)
{
    start(roomMap(8));
    steps(5);
    EXPECT_EQ(app->gameState(), Title);
    EXPECT_EQ(app->tickCount(), 0u);

    // A click on the turret button while the title shows does not choose it.
    clickAt(buttonCentre(0));
    EXPECT_EQ(app->gameState(), Playing);
    EXPECT_NE(app->gameState(), Title);
    EXPECT_EQ(app->selectedBuildType(), NoBuildType);
    EXPECT_EQ(app->tickCount(), 1u); // the first step runs in the same step
}

TEST_F(ApplicationFixture, GoldAndSnapshotsComeEvery180PlayedSteps)
{
    start(roomMap(8));
    clickAt({500.f, 500.f});
    playUntilTick(179);
    EXPECT_EQ(app->world().gold, 50u);
    EXPECT_EQ(app->timeline().current(), 0);
    EXPECT_TRUE(app->hud().entries.empty());

    steps(1);
    EXPECT_EQ(app->world().gold, 70u);
    EXPECT_EQ(app->timeline().current(), 1);
    ASSERT_EQ(app->hud().entries.size(), 2u);
    EXPECT_TRUE(app->hud().entries[0].current);
    EXPECT_FALSE(app->hud().entries[1].summary.recorded);

    playUntilTick(360);
    EXPECT_EQ(app->world().gold, 90u);
    EXPECT_EQ(app->timeline().current(), 2);
}

TEST_F(ApplicationFixture, ClicksChooseBuildingsAndPlaceThemWhileTheGoldLasts)
{
    start(roomMap(8));
    clickAt({500.f, 500.f});

    // A map click before any type is chosen does nothing.
    clickAt(tileCentre(3, 3));
    EXPECT_EQ(app->world().state.tileMap.at(3, 3), 0u);

    clickAt(buttonCentre(2));
    EXPECT_EQ(app->selectedBuildType(), MineSite);
    EXPECT_FALSE(app->hud().buttons[0].selected);
    EXPECT_TRUE(app->hud().buttons[2].selected);

    // Walls and start tiles cost nothing; the mine takes all 50 gold; the next one is refused.
    clickAt(tileCentre(0, 3));
    clickAt(tileCentre(1, 1));
    EXPECT_EQ(app->world().gold, 50u);
    clickAt(tileCentre(3, 3));
    EXPECT_EQ(app->world().gold, 0u);
    EXPECT_EQ(app->world().state.mines.size(), 1u);
    EXPECT_EQ(app->world().state.tileMap.at(3, 3), static_cast<unsigned>(MineSite));
    clickAt(tileCentre(4, 3));
    EXPECT_EQ(app->world().state.mines.size(), 1u);
    EXPECT_EQ(app->world().state.goldSpent, 50);

    // Choosing another button replaces the choice.
    clickAt(buttonCentre(1));
    EXPECT_EQ(app->selectedBuildType(), BarricadeSite);
    EXPECT_FALSE(app->hud().buttons[2].selected);
}

TEST_F(ApplicationFixture, MapEdgesFollowTheTileGrid)
{
    // The map is 8 tiles wide: 240 pixels; x = 240 lies outside, x = 0 inside (a wall).
    start(roomMap(8));
    clickAt({500.f, 500.f});
    clickAt(buttonCentre(1));
    clickAt({239.f, 100.f}); // right wall tile
    clickAt({240.f, 100.f}); // off the map
    EXPECT_EQ(app->world().gold, 50u);
    clickAt({59.99f, 89.99f}); // tile (1, 2), floor
    EXPECT_EQ(app->world().gold, 30u);
    EXPECT_EQ(app->world().state.tileMap.at(1, 2), static_cast<unsigned>(BarricadeSite));
}

TEST_F(ApplicationFixture, TheTimelineBarWinsOverTheMenuAndTheMapAndTheMenuOverTheMap)
{
    // A 34-tile map reaches under both the build menu and the timeline bar.
    start(roomMap(34));
    clickAt({500.f, 500.f});
    clickAt(buttonCentre(0));
    EXPECT_EQ(app->selectedBuildType(), TurretSite);
    EXPECT_EQ(app->world().gold, 50u);

    playUntilTick(180);
    const sf::Vector2f present = entryCentre(1);
    stepWith({move(present.x, present.y)});
    EXPECT_EQ(app->world().hoveredJumpCost, -1); // the present entry keeps the shown cost
    const sf::Vector2f future = entryCentre(2);
    stepWith({move(future.x, future.y)});
    EXPECT_EQ(app->world().hoveredJumpCost, 0);

    // Clicking the present entry changes nothing on the map below it, but hides the cost.
    const unsigned gold = app->world().gold;
    clickAt(present);
    EXPECT_EQ(app->world().gold, gold);
    EXPECT_TRUE(app->world().state.turrets.empty());
    EXPECT_EQ(app->world().hoveredJumpCost, -1);
}

TEST_F(ApplicationFixture, PointerMovementsAreHandledBeforeClicksInTheSameStep)
{
    start(roomMap(8));
    clickAt({500.f, 500.f});
    playUntilTick(360);
    ASSERT_EQ(app->timeline().current(), 2);

    // The click jumps back to entry 1 and the movement points at entry 2. Handled first, the
    // movement sees entry 2 as the present and leaves the cost hidden; handled after the
    // click, it would see a later entry and show a cost of 0.
    const sf::Vector2f older = entryCentre(1);
    const sf::Vector2f newer = entryCentre(2);
    stepWith({click(older.x, older.y), move(newer.x, newer.y)});
    EXPECT_EQ(app->timeline().current(), 1);
    EXPECT_EQ(app->world().hoveredJumpCost, -1);
}

TEST_F(ApplicationFixture, HoverShowsThePriceOfAJumpAndMovingOffTheBarHidesIt)
{
    start(roomMap(8));
    EXPECT_EQ(app->world().hoveredJumpCost, -1);
    clickAt({500.f, 500.f});
    playUntilTick(entryStep(4));

    struct Case
    {
        int entry;    ///< Entry pointed at
        int expected; ///< Cost shown afterwards
    };
    const Case cases[] = {{1, 66}, {3, 22}, {4, 22}, {5, 0}, {2, 44}, {-1, -1}};
    for (const Case& c : cases)
    {
        const sf::Vector2f point = c.entry > 0 ? entryCentre(c.entry) : sf::Vector2f(500.f, 300.f);
        stepWith({move(point.x, point.y)});
        EXPECT_EQ(app->world().hoveredJumpCost, c.expected) << "entry " << c.entry;
    }
}

TEST_F(ApplicationFixture, AJumpBackRestoresTheWorldAndRefundsUndoneBuildings)
{
    start(roomMap(8));
    clickAt({500.f, 500.f});
    playUntilTick(180);
    WorldState atEntry1 = app->world().state;
    atEntry1.index = 1; // the restore brings the stored index back with the state

    clickAt(buttonCentre(0));
    clickAt(tileCentre(3, 4));
    ASSERT_EQ(app->world().state.turrets.size(), 1u);
    playUntilTick(360);
    const unsigned gold = app->world().gold; // 70 - 40 + 20
    ASSERT_EQ(gold, 50u);

    clickOnly(entryCentre(1));
    EXPECT_EQ(app->timeline().current(), 1);
    EXPECT_EQ(app->world().gold, gold - 22 + 40);
    EXPECT_EQ(app->tickCount(), 181u);
    EXPECT_TRUE(app->world().isFree(3, 4));
    EXPECT_TRUE(sameState(app->world().state, atEntry1));
    EXPECT_TRUE(app->hud().entries[0].current);

    // With too little gold a jump is refused and nothing changes.
    playUntilTick(360);
    app->world().gold = 21;
    clickAt(entryCentre(1));
    EXPECT_EQ(app->timeline().current(), 2);
    EXPECT_EQ(app->world().gold, 21u);
}

TEST_F(ApplicationFixture, AForwardJumpReplaysTheSameGameSilentlyWithParticles)
{
    // Two zombies start next to a turret, so the replay fires, hits and kills.
    start(TurretRoomMap, 99);
    clickAt({500.f, 500.f});
    playUntilTick(360);
    clickOnly(entryCentre(1));
    ASSERT_EQ(app->timeline().current(), 1);

    // The reference: the same game from the same moment, played live.
    seedRandom(99);
    auto reference = std::make_unique<Application>();
    {
        std::swap(app, reference);
        clickAt({500.f, 500.f});
        playUntilTick(360);
        clickOnly(entryCentre(1));
        std::swap(app, reference);
    }
    ASSERT_TRUE(sameState(app->world().state, reference->world().state));

    const std::size_t soundsBefore = app->sounds().startedCount();
    const std::size_t particlesBefore = app->renderer().particles.particleCount();
    clickOnly(entryCentre(3));
    EXPECT_EQ(app->timeline().current(), 3);
    EXPECT_EQ(app->tickCount(), 541u);
    EXPECT_EQ(app->sounds().startedCount(), soundsBefore);
    EXPECT_FALSE(app->world().silent);
    EXPECT_GT(app->renderer().particles.particleCount(), particlesBefore);

    std::swap(app, reference);
    const std::size_t liveSoundsBefore = app->sounds().startedCount();
    playUntilTick(540);
    EXPECT_GT(app->sounds().startedCount(), liveSoundsBefore); // the live game is not silent
    std::swap(app, reference);

    WorldState live = reference->world().state;
    live.index = 3; // the restore brings the stored index back with the state
    EXPECT_TRUE(sameState(app->world().state, live));
    EXPECT_EQ(app->world().gold, reference->world().gold);
    EXPECT_GT(app->world().state.corpses.size() + app->world().state.projectiles.size(), 0u);
}

TEST_F(ApplicationFixture, AForwardJumpThatEndsTheGameStopsWhereItEnded)
{
    // A zombie and a human share a room; the human is still there at entry 1 and bitten by
    // entry 2, so the game ends once entry 1 is dropped.
    const std::uint32_t seed = findSeedWithLateBite(roomMap(7));
    ASSERT_NE(seed, 0u) << "no seed gives a bite between entries 1 and 2";
    start(roomMap(7), seed);
    clickAt({500.f, 500.f});

    playUntilTick(entryStep(33));
    ASSERT_EQ(app->gameState(), Playing);
    ASSERT_EQ(app->timeline().current(), 33);

    clickOnly(entryCentre(30));
    ASSERT_EQ(app->timeline().current(), 30);
    const unsigned gold = app->world().gold;

    // Pushing entry 34 drops entry 1: the oldest kept entry is then all zombies.
    clickOnly(entryCentre(40));
    EXPECT_EQ(app->gameState(), GameOver);
    EXPECT_EQ(app->timeline().current(), 34);
    EXPECT_EQ(app->tickCount(), 180u * 34);
    EXPECT_EQ(app->world().gold, gold + 4 * 20);
    EXPECT_EQ(app->timeline().snapshots().front().index, 2);
    // The world keeps the state just recorded; no older snapshot is put over it.
    WorldState recorded = app->timeline().snapshots().back();
    ASSERT_NE(app->timeline().find(34), nullptr);
    recorded = *app->timeline().find(34);
    recorded.index = app->world().state.index;
    EXPECT_TRUE(sameState(app->world().state, recorded));

    // The game-over screen shows and stands still until a click closes the window.
    steps(10);
    EXPECT_EQ(app->gameState(), GameOver);
    EXPECT_EQ(app->tickCount(), 180u * 34);
    waitOutEndScreenSettleTime();
    clickAt({500.f, 300.f});
    EXPECT_FALSE(app->window().isOpen());
}

TEST_F(ApplicationFixture, EscapeAndTheCloseButtonQuitInEveryState)
{
    for (GameState state : {Title, Playing})
    {
        start(roomMap(8));
        if (state == Playing)
            clickAt({500.f, 500.f});
        sf::Event escape;
        escape.type = sf::Event::KeyPressed;
        escape.key = {sf::Keyboard::Escape, false, false, false, false};
        stepWith({escape});
        EXPECT_FALSE(app->window().isOpen());

        start(roomMap(8));
        if (state == Playing)
            clickAt({500.f, 500.f});
        sf::Event closed;
        closed.type = sf::Event::Closed;
        stepWith({closed});
        EXPECT_FALSE(app->window().isOpen());
    }
}

TEST_F(ApplicationFixture, PlaysAWholeGameThroughItsHandlers)
{
    // The room of a zombie and a human, with a sealed corridor around it where a turret can
    // stand without ever seeing the zombie (so no corpse keeps the game from ending).
    const std::string map = "9\n"
                            "1 1 1 1 1 1 1 1 1\n"
                            "1 2 0 0 0 0 1 0 1\n"
                            "1 0 0 0 0 0 1 0 1\n"
                            "1 0 0 0 0 0 1 0 1\n"
                            "1 0 0 0 0 0 1 0 1\n"
                            "1 0 0 0 0 3 1 0 1\n"
                            "1 1 1 1 1 1 1 0 1\n"
                            "1 0 0 0 0 0 0 0 1\n"
                            "1 1 1 1 1 1 1 1 1\n";
    const std::uint32_t seed = findSeedWithLateBite(map);
    ASSERT_NE(seed, 0u) << "no seed gives a bite between entries 1 and 2";
    start(map, seed);

    clickAt({500.f, 500.f});
    EXPECT_EQ(app->gameState(), Playing);
    playUntilTick(180);
    EXPECT_EQ(app->world().gold, 70u);

    clickAt(buttonCentre(0));
    clickAt(tileCentre(7, 3));
    ASSERT_EQ(app->world().state.turrets.size(), 1u);
    EXPECT_EQ(app->world().gold, 30u);
    playUntilTick(360);
    EXPECT_EQ(app->world().gold, 50u);

    // Back to entry 1: 22 gold for the jump, the turret's 40 back.
    clickOnly(entryCentre(1));
    EXPECT_EQ(app->timeline().current(), 1);
    EXPECT_EQ(app->world().gold, 68u);
    EXPECT_TRUE(app->world().state.turrets.empty());
    EXPECT_TRUE(app->world().isFree(7, 3));

    // Forward again to entry 2, replayed without the turret, earning its 20 gold on the way.
    clickOnly(entryCentre(2));
    EXPECT_EQ(app->timeline().current(), 2);
    EXPECT_EQ(app->world().gold, 88u);
    EXPECT_TRUE(app->world().state.turrets.empty());
    EXPECT_TRUE(app->world().state.humans.empty());

    // Entry 1 still holds the human; once it drops off the bar, the game is over.
    playUntilTick(entryStep(33));
    EXPECT_EQ(app->gameState(), Playing);
    playUntilTick(entryStep(34));
    EXPECT_EQ(app->gameState(), GameOver);
    steps(1);
    EXPECT_EQ(app->gameState(), GameOver);
    waitOutEndScreenSettleTime();
    clickAt({500.f, 300.f});
    EXPECT_FALSE(app->window().isOpen());
}
