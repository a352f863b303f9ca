// SPDX-License-Identifier: GPL-3.0-or-later

#include "ApplicationFixture.hpp"

#include "replay/ReplayReader.hpp"
#include "replay/SavedGames.hpp"
#include "support/FileText.hpp"
#include "support/GameMapFiles.hpp"
#include "support/SameState.hpp"
#include "support/TestMaps.hpp"

#include <filesystem>
#include <fstream>
#include <sstream>

// A game closed in play is its map's saved game; the title screen offers it, and continuing it
// gives back the same game bit for bit. A watched replay taken over at an entry goes on as the
// game played with the same commands up to it.

namespace
{
/// Everything of a game that continuing it must give back.
struct Moment
{
    WorldState world;
    std::vector<WorldState> timeline;
    int current = 0;
    unsigned gold = 0;
    unsigned tick = 0;
    unsigned speed = 1;
    RandomState random;
};
} // namespace

/// One fixed step of the main loop, paused play taking none: the events, then the steps due.
void loopStep(ApplicationDriver& driver, const std::vector<sf::Event>& events)
{
    driver.app->handleEvents(events);
    driver.app->advance();
}

/// The tile nearest to the one given, in reading order of rings around it, where a building of
/// the type may go now.
TileCoords allowedTileNear(const ApplicationDriver& driver, TileCoords near, int type)
{
    const unsigned side = driver.app->world().state.tileMap.side;
    for (unsigned ring = 0; ring < side; ++ring)
    {
        for (unsigned row = near.row >= ring ? near.row - ring : 0; row <= near.row + ring && row < side; ++row)
        {
            for (unsigned column = near.column >= ring ? near.column - ring : 0;
                 column <= near.column + ring && column < side; ++column)
            {
                if (driver.app->session().checkPlacement({column, row}, type) == PlacementCheck::Allowed)
                    return {column, row};
            }
        }
    }
    throw std::runtime_error("no tile to build on at step " + std::to_string(driver.app->tickCount()) + " with " +
                             std::to_string(driver.app->world().gold) + " gold");
}

/// Builds through the build menu's key and a click on the tile nearest to the one given where it
/// may go; returns the tile built on.
TileCoords build(ApplicationDriver& driver, sf::Keyboard::Key key, int type, TileCoords near)
{
    if (driver.app->selectedBuildType() != type)
        loopStep(driver, {ApplicationDriver::keyPress(key)});
    const TileCoords tile = allowedTileNear(driver, near, type);
    const sf::Vector2f point = driver.tileCentre(tile.column, tile.row);
    loopStep(driver, {ApplicationDriver::click(point.x, point.y)});
    return tile;
}

class SavedGameTest : public ApplicationFixture
{
protected:
    Moment moment() const
    {
        Moment now{app->world().state,     {},           app->timeline().current(), app->world().gold, app->tickCount(),
                   app->session().speed(), randomState()};
        for (const WorldState& entry : app->timeline().snapshots())
            now.timeline.push_back(entry);
        return now;
    }

    void expectSameMoment(const Moment& a, const Moment& b) const
    {
        EXPECT_TRUE(sameState(a.world, b.world));
        EXPECT_EQ(a.world.counters, b.world.counters);
        ASSERT_EQ(a.timeline.size(), b.timeline.size());
        for (std::size_t i = 0; i < a.timeline.size(); ++i)
            EXPECT_TRUE(sameState(a.timeline[i], b.timeline[i])) << "entry " << a.timeline[i].index;
        EXPECT_EQ(a.current, b.current);
        EXPECT_EQ(a.gold, b.gold);
        EXPECT_EQ(a.tick, b.tick);
        EXPECT_EQ(a.speed, b.speed);
        EXPECT_EQ(a.random.x, b.random.x);
        EXPECT_EQ(a.random.carry, b.random.carry);
    }

    std::filesystem::path savedFile() const { return app->keeper().games().fileOf(app->title().mapName()); }

    /// Plays on the default map: builds, a speed change, a jump back and one forward, then stops
    /// between two recordings.
    void playSome()
    {
        stepWith({click(500.f, 500.f)});
        playUntilTick(100);
        build(*this, sf::Keyboard::Num2, BarricadeSite, {18, 18});
        playUntilTick(3 * StepsPerEntry + 30);
        stepWith({keyPress(sf::Keyboard::F)});
        build(*this, sf::Keyboard::Num3, MineSite, {18, 20});
        playUntilTick(5 * StepsPerEntry + 20);
        const sf::Vector2f back = entryCentre(3);
        stepWith({click(back.x, back.y)});
        playUntilTick(3 * StepsPerEntry + 60);
        const sf::Vector2f ahead = entryCentre(5);
        stepWith({click(ahead.x, ahead.y)});
        playUntilTick(6 * StepsPerEntry + 77);
        ASSERT_EQ(app->gameState(), Playing);
        ASSERT_GE(app->world().state.counters.jumpsBack, 1);
        ASSERT_GE(app->world().state.counters.jumpsForward, 1);
    }
};

TEST_F(SavedGameTest, EscapeInPlayKeepsTheGameAndContinueGivesItBackExactlyAndPaused)
{
    start(fileText(GameDirectory::sourceDir() / "TileMap.txt"), 777);
    EXPECT_FALSE(app->keeper().offered());
    playSome();
    const Moment quit = moment();
    loopStep(*this, {keyPress(sf::Keyboard::Escape)});
    ASSERT_FALSE(app->window().isOpen());
    ASSERT_TRUE(std::filesystem::exists(savedFile()));

    seedRandom(4242);
    restartGame();
    driveClock();
    ASSERT_TRUE(app->keeper().offered()) << "the title offers no Continue";
    EXPECT_EQ(app->keeper().offered()->result.steps, quit.tick);
    EXPECT_EQ(app->keeper().offered()->result.humansSaved, static_cast<int>(quit.world.humans.size()));
    loopStep(*this, {keyPress(sf::Keyboard::C)});
    ASSERT_EQ(app->gameState(), Playing);
    EXPECT_TRUE(app->session().paused());
    EXPECT_FALSE(app->replays().watching());
    expectSameMoment(quit, moment());

    // Play goes on from there as the game would have: a second quit and continue, after more
    // play, gives the game back again.
    stepWith({keyPress(sf::Keyboard::Space)});
    playUntilTick(8 * StepsPerEntry + 5);
    build(*this, sf::Keyboard::Num2, BarricadeSite, {20, 12});
    playUntilTick(8 * StepsPerEntry + 40);
    const Moment later = moment();
    loopStep(*this, {keyPress(sf::Keyboard::Escape)});
    restartGame();
    driveClock();
    ASSERT_TRUE(app->keeper().offered());
    loopStep(*this, {keyPress(sf::Keyboard::C)});
    expectSameMoment(later, moment());
}

TEST_F(SavedGameTest, TheTitleOffersContinueOnlyWhileTheMapHasAGameInPlay)
{
    start(TwoRoomsMap, 5);
    EXPECT_FALSE(app->keeper().offered());
    // No game on a map never played.
    loopStep(*this, {keyPress(sf::Keyboard::C)});
    EXPECT_EQ(app->gameState(), Title);
    stepWith({click(500.f, 500.f)});
    playUntilTick(StepsPerEntry + 3);
    // The recording kept the game: a crash now loses the three steps since.
    const Replay kept = ReplayReader::readFile(app->keeper().games().fileOf(app->title().mapName()).string());
    EXPECT_EQ(kept.playedSteps, std::optional<std::uint32_t>(StepsPerEntry));
    loopStep(*this, {keyPress(sf::Keyboard::Escape)});

    restartGame();
    driveClock();
    ASSERT_TRUE(app->keeper().offered());
    // A new game on the map instead of continuing: the saved game is gone.
    stepWith({click(500.f, 500.f)});
    ASSERT_EQ(app->gameState(), Playing);
    EXPECT_EQ(app->tickCount(), 1u);
    EXPECT_FALSE(std::filesystem::exists(app->keeper().games().fileOf(app->title().mapName())));
    playUntilTick(StepsPerEntry);
    EXPECT_TRUE(std::filesystem::exists(app->keeper().games().fileOf(app->title().mapName())));
}

TEST_F(SavedGameTest, AGameThatEndsRemovesItsSavedGame)
{
    // The human is bitten at once: the first recording ends the game.
    start("5\n1 1 1 1 1\n1 2 3 2 1\n1 1 2 1 1\n1 0 0 0 1\n1 1 1 1 1\n", 3);
    stepWith({click(500.f, 500.f)});
    playUntilTick(StepsPerEntry - 1);
    loopStep(*this, {keyPress(sf::Keyboard::Escape)});
    restartGame();
    driveClock();
    ASSERT_TRUE(app->keeper().offered());
    loopStep(*this, {keyPress(sf::Keyboard::C)});
    ASSERT_EQ(app->gameState(), Playing);
    stepWith({keyPress(sf::Keyboard::Space)});
    steps(5);
    ASSERT_EQ(app->gameState(), GameOver);
    EXPECT_FALSE(std::filesystem::exists(app->keeper().games().fileOf(app->title().mapName())));
    restartGame();
    EXPECT_FALSE(app->keeper().offered());
}

TEST_F(SavedGameTest, ASavedGameOfAChangedMapIsSetAsideAndNotOffered)
{
    start(TwoRoomsMap, 5);
    stepWith({click(500.f, 500.f)});
    playUntilTick(40);
    loopStep(*this, {keyPress(sf::Keyboard::Escape)});
    const std::filesystem::path file = app->keeper().games().fileOf(app->title().mapName());
    ASSERT_TRUE(std::filesystem::exists(file));

    // One wall of the map is floor now.
    std::string changed = TwoRoomsMap;
    changed.replace(changed.find("1 1 1 1 0 0 0 1"), 15, "1 1 0 1 0 0 0 1");
    directory->writeMap(changed);
    testing::internal::CaptureStderr();
    restartGame();
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(app->keeper().offered());
    EXPECT_FALSE(std::filesystem::exists(file));
    EXPECT_TRUE(std::filesystem::exists(file.string() + SavedGames::SetAsideExtension));
    EXPECT_NE(said.find("its map has changed since"), std::string::npos) << said;
}

TEST_F(SavedGameTest, WatchingAReplayOfAnotherMapOfTheSameNameLeavesTheSavedGameAlone)
{
    start(TwoRoomsMap, 5);
    stepWith({click(500.f, 500.f)});
    playUntilTick(40);
    loopStep(*this, {keyPress(sf::Keyboard::Escape)});
    const std::filesystem::path file = savedFile();
    Replay foreign = ReplayReader::readFile(file.string());
    foreign.playedSteps.reset();
    // Its game is lost later than where it is taken over, so that it is not given up on the way.
    foreign.result.steps = 10 * StepsPerEntry;
    foreign.map.tiles[foreign.map.side * 2 + 4] = Wall;

    app.reset();
    app = std::make_unique<Application>(foreign);
    driveClock();
    ASSERT_TRUE(app->replays().watching());
    EXPECT_FALSE(app->keeper().offered());
    EXPECT_TRUE(std::filesystem::exists(file));
    // Taken over, it is not the player's: it is not kept over the player's saved game either.
    playUntilTick(StepsPerEntry - 2);
    const sf::FloatRect button = PlayScreen::takeOverButton(app->hud());
    loopStep(*this, {click(button.left + button.width / 2.f, button.top + button.height / 2.f)});
    ASSERT_FALSE(app->replays().watching()) << "the Take over button did not take the game over";
    stepWith({keyPress(sf::Keyboard::Space)});
    playUntilTick(StepsPerEntry + 5);
    loopStep(*this, {keyPress(sf::Keyboard::Escape)});
    EXPECT_NE(ReplayReader::readFile(file.string()).map.tiles, foreign.map.tiles);

    restartGame();
    EXPECT_TRUE(app->keeper().offered());
}

TEST_F(SavedGameTest, TheResultsSayWhoseGameWasTakenOverAndOnlyThePlayersOwnCountsForTheRecord)
{
    // The human is bitten at once: the first recording ends the game.
    start("5\n1 1 1 1 1\n1 2 3 2 1\n1 1 2 1 1\n1 0 0 0 1\n1 1 1 1 1\n", 3);
    stepWith({click(500.f, 500.f)});
    playUntilTick(StepsPerEntry);
    ASSERT_EQ(app->gameState(), GameOver);
    ASSERT_TRUE(app->replays().lastReplay());
    const Replay replay = *app->replays().lastReplay();
    const MapIdentity map = app->title().mapIdentity();

    // The player's own last game, watched from its end screen and taken over: a game of theirs.
    waitOutEndScreenSettleTime();
    const sf::FloatRect watch = app->hud().watchReplayButton;
    loopStep(*this, {click(watch.left + watch.width / 2.f, watch.top + watch.height / 2.f)});
    ASSERT_TRUE(app->replays().watching());
    playUntilTick(20);
    loopStep(*this, {keyPress(sf::Keyboard::T)});
    EXPECT_EQ(app->replays().origin(), ReplayScreen::Origin::OwnTakenOver);
    stepWith({keyPress(sf::Keyboard::Space)});
    playUntilTick(StepsPerEntry);
    ASSERT_EQ(app->gameState(), GameOver);
    ASSERT_EQ(app->hud().mapLines.size(), 2u);
    EXPECT_EQ(app->hud().mapLines[1].rfind("Taken over from your last game", 0), 0u) << app->hud().mapLines[1];

    // Someone else's replay of the map, taken over: no record is kept of it, however it ends.
    app.reset();
    std::filesystem::remove(directory->path() / "data" / "quarantide" / RecordBook::FileName);
    app = std::make_unique<Application>(replay);
    driveClock();
    playUntilTick(20);
    loopStep(*this, {keyPress(sf::Keyboard::T)});
    EXPECT_EQ(app->replays().origin(), ReplayScreen::Origin::ForeignTakenOver);
    stepWith({keyPress(sf::Keyboard::Space)});
    playUntilTick(StepsPerEntry);
    ASSERT_EQ(app->gameState(), GameOver);
    EXPECT_EQ(app->hud().mapLines.at(1), "Taken over from a replay: no record kept");
    EXPECT_FALSE(app->ending().records().best(map));
}

class TakeOverTest : public ::testing::TestWithParam<std::string>, protected ApplicationDriver
{
};

TEST_P(TakeOverTest, TakingAReplayOverAtAnEntryGoesOnAsTheGamePlayedWithTheSameCommands)
{
    const std::string mapText = fileText(GameDirectory::sourceDir() / GetParam());
    start(mapText, 2468);
    // The played game: a building before the entry taken over at, another after it.
    stepWith({click(500.f, 500.f)});
    const TileCoords middle{app->world().state.tileMap.side / 2, app->world().state.tileMap.side / 2};
    playUntilTick(50);
    build(*this, sf::Keyboard::Num2, BarricadeSite, middle);
    const unsigned takenAt = 2 * StepsPerEntry;
    playUntilTick(takenAt);
    ASSERT_EQ(app->gameState(), Playing);
    const WorldState atEntry = app->world().state;
    const unsigned gold = app->world().gold;
    const RandomState random = randomState();
    playUntilTick(takenAt + 20);
    build(*this, sf::Keyboard::Num2, BarricadeSite, middle);
    playUntilTick(takenAt + 60);
    ASSERT_EQ(app->world().state.counters.barricadesPlaced, 2);
    loopStep(*this, {keyPress(sf::Keyboard::Escape)});
    const Replay replay = ReplayReader::readFile(app->keeper().games().fileOf(app->title().mapName()).string());

    // The replay watched, taken over at the entry: its later building never comes.
    app.reset();
    seedRandom(13);
    app = std::make_unique<Application>(replay);
    driveClock();
    ASSERT_TRUE(app->replays().watching());
    playUntilTick(takenAt);
    loopStep(*this, {keyPress(sf::Keyboard::T)});
    EXPECT_FALSE(app->replays().watching());
    EXPECT_EQ(app->replays().origin(), ReplayScreen::Origin::ForeignTakenOver);
    EXPECT_TRUE(app->session().paused());
    EXPECT_TRUE(sameState(app->world().state, atEntry));
    EXPECT_EQ(app->world().gold, gold);
    EXPECT_EQ(randomState().x, random.x);
    EXPECT_EQ(randomState().carry, random.carry);
    stepWith({keyPress(sf::Keyboard::Space)});
    playUntilTick(takenAt + 60);
    EXPECT_EQ(app->world().state.counters.barricadesPlaced, 1);
    // The game is the player's now: their building goes up.
    build(*this, sf::Keyboard::Num3, MineSite, middle);
    EXPECT_EQ(app->world().state.counters.minesPlaced, 1);
}

INSTANTIATE_TEST_SUITE_P(Maps, TakeOverTest, ::testing::ValuesIn(mapFiles()), mapCaseName);
