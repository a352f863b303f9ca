// SPDX-License-Identifier: GPL-3.0-or-later

#include "ApplicationFixture.hpp"

#include "progress/MapIdentity.hpp"
#include "replay/ReplayReader.hpp"
#include "support/FileText.hpp"
#include "support/GameMapFiles.hpp"
#include "support/SameState.hpp"
#include "support/TestMaps.hpp"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

// Every game is recorded and saved when it ends; played back from its file, through the same
// handlers, it is the same game bit for bit: the world at every recording, the end and the
// results. Scripted games on the default map and on every map of maps/ build, pause, change
// speed and jump back and forward.

namespace
{
/// A world state recorded on the timeline while a game ran, with its entry.
struct Seen
{
    unsigned entry;
    WorldState state;
};

/// What a game went through: the world each time an entry was recorded, and how it ended.
struct Course
{
    std::vector<Seen> recordings;
    WorldState end;
    GameReport report;
    GameState ending = Playing;
};

/// Most fixed steps a scripted or watched game may take to end.
constexpr int MostFixedSteps = 60 * 60 * 30;

class ReplayExactness : public ::testing::TestWithParam<std::string>, protected ApplicationDriver
{
protected:
    /// One fixed step of the main loop: the events' callbacks, then the steps the speed asks for;
    /// the world is kept whenever the step recorded a timeline entry.
    void loopStep(Course& course, const std::vector<sf::Event>& events = {})
    {
        app->handleEvents(events);
        app->advance();
        // The entries recorded since the last look (several for a forward jump), or the entry a
        // jump back went to.
        const Timeline& timeline = app->timeline();
        if (timeline.current() == lastEntry)
            return;
        if (timeline.current() == 0) // a game started afresh
        {
            lastEntry = 0;
            return;
        }
        for (int index = timeline.current() > lastEntry ? lastEntry + 1 : timeline.current();
             index <= timeline.current(); ++index)
        {
            const WorldState* snapshot = timeline.find(index);
            ASSERT_NE(snapshot, nullptr) << "entry " << index;
            course.recordings.push_back({static_cast<unsigned>(index), *snapshot});
        }
        lastEntry = timeline.current();
    }

    /// Fixed steps until the game ends; fails the test when it does not end in time.
    void playToTheEnd(Course& course)
    {
        for (int i = 0; i < MostFixedSteps && app->gameState() == Playing; ++i)
            loopStep(course);
        ASSERT_NE(app->gameState(), Playing) << "the game did not end";
        course.end = app->world().state;
        course.report = app->ending().report();
        course.ending = app->gameState();
    }

    /// Fixed steps until the step count reaches the tick.
    void playUntil(Course& course, unsigned tick)
    {
        for (int i = 0; i < MostFixedSteps && app->tickCount() < tick && app->gameState() == Playing; ++i)
            loopStep(course);
    }

    /// The free floor tiles nearest to a point, nearest first.
    std::vector<TileCoords> freeTilesNear(sf::Vector2f point, std::size_t count) const
    {
        const TileMap& map = app->world().state.tileMap;
        std::vector<std::pair<float, TileCoords>> tiles;
        for (unsigned row = 0; row < map.side; ++row)
        {
            for (unsigned column = 0; column < map.side; ++column)
            {
                if (!app->world().isFree(column, row))
                    continue;
                const sf::Vector2f d = TileMap::tileCentre(column, row) - point;
                tiles.push_back({d.x * d.x + d.y * d.y, {column, row}});
            }
        }
        std::stable_sort(tiles.begin(), tiles.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        std::vector<TileCoords> nearest;
        for (std::size_t i = 0; i < tiles.size() && i < count; ++i)
            nearest.push_back(tiles[i].second);
        return nearest;
    }

    /// Builds through the build menu's key and a click on the tile, in one fixed step.
    void build(Course& course, sf::Keyboard::Key key, TileCoords tile)
    {
        const sf::Vector2f point = tileCentre(tile.column, tile.row);
        if (app->selectedBuildType() == NoBuildType || key != lastKey)
            loopStep(course, {keyPress(key)});
        lastKey = key;
        loopStep(course, {click(point.x, point.y)});
    }

    /// Clicks the timeline entry, if the bar shows it.
    void clickEntry(Course& course, int index)
    {
        if (app->gameState() != Playing)
            return;
        const sf::Vector2f point = entryCentre(index);
        loopStep(course, {click(point.x, point.y)});
    }

    /// The scripted game: builds, a pause with a build in it, speed changes, a jump back and one
    /// forward, then play to the end. The buildings stand beside the zombies, so that the humans
    /// elsewhere are lost in the end, or the zombies are.
    Course playScripted()
    {
        Course course;
        lastEntry = app->timeline().current();
        // Whatever the random source gave between the map's loading and the start of play, the
        // replay starts play from the same state.
        randomUniform(0.f, 1.f);
        loopStep(course, {click(500.f, 500.f)}); // leaves the title screen
        const std::vector<TileCoords> tiles = freeTilesNear(app->world().state.zombies.front().position, 5);
        playUntil(course, 100);
        build(course, sf::Keyboard::Num1, tiles.at(0)); // 40 of 50 gold
        playUntil(course, 2 * StepsPerEntry + 30);
        build(course, sf::Keyboard::Num2, tiles.at(1)); // 20 of 50
        loopStep(course, {keyPress(sf::Keyboard::F)});
        playUntil(course, 4 * StepsPerEntry + 10);
        loopStep(course, {keyPress(sf::Keyboard::Space)});
        build(course, sf::Keyboard::Num2, tiles.at(2)); // 20 of 70, refunded by the jump back
        loopStep(course, {keyPress(sf::Keyboard::Space)});
        playUntil(course, 5 * StepsPerEntry + 20);
        clickEntry(course, 4); // back: 22 of 70
        playUntil(course, 4 * StepsPerEntry + 90);
        build(course, sf::Keyboard::Num3, tiles.at(3)); // 50 of 68
        clickEntry(course, 6);                          // forward, replaying the steps between
        loopStep(course, {keyPress(sf::Keyboard::F)});
        playUntil(course, 7 * StepsPerEntry + 50);
        build(course, sf::Keyboard::Num2, tiles.at(4));
        playToTheEnd(course);
        return course;
    }

    /// Plays a watched game to its end.
    Course watch()
    {
        lastEntry = app->timeline().current();
        Course course;
        playToTheEnd(course);
        return course;
    }

    sf::Keyboard::Key lastKey = sf::Keyboard::Unknown;
    int lastEntry = 0;
};

void expectSameCourse(const Course& played, const Course& watched)
{
    ASSERT_EQ(watched.recordings.size(), played.recordings.size());
    for (std::size_t i = 0; i < played.recordings.size(); ++i)
    {
        EXPECT_EQ(watched.recordings[i].entry, played.recordings[i].entry) << "recording " << i;
        EXPECT_TRUE(sameState(watched.recordings[i].state, played.recordings[i].state)) << "recording " << i;
    }
    EXPECT_TRUE(sameState(watched.end, played.end));
    EXPECT_EQ(watched.ending, played.ending);
    EXPECT_EQ(reportLines(watched.report), reportLines(played.report));
    EXPECT_EQ(watched.report.result.steps, played.report.result.steps);
}

TEST_P(ReplayExactness, TheSavedReplayPlaysTheSameGameOnTheMapItRecorded)
{
    const std::string mapText = fileText(GameDirectory::sourceDir() / GetParam());
    start(mapText, 4321);
    const Course played = playScripted();
    // The script exercised what it was meant to.
    const PlayCounters& counters = played.end.counters;
    EXPECT_GE(counters.jumpsBack, 1);
    EXPECT_GE(counters.jumpsForward, 1);

    ASSERT_TRUE(app->ending().savedReplay());
    const std::filesystem::path file = *app->ending().savedReplay();
    EXPECT_EQ(file.parent_path(), directory->path() / "data" / "quarantide" / "replays");
    const Replay replay = ReplayReader::readFile(file.string());
    EXPECT_EQ(replay.result.steps, played.report.result.steps);
    EXPECT_EQ(replay.result.won, played.ending == Victory);

    // The map on disk changes: the replay keeps to the map it recorded.
    directory->writeMap(GameDirectory::defaultMap());
    app.reset();
    seedRandom(99);
    app = std::make_unique<Application>(replay);
    ASSERT_TRUE(app->replays().watching());
    expectSameCourse(played, watch());
    // No record is offered for a watched game, and no replay saved.
    EXPECT_FALSE(app->ending().savedReplay());
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(file.parent_path()), {}), 1);

    // The end screen's button watches the same game again, from its start, once the screen
    // takes clicks.
    const sf::FloatRect& button = app->hud().watchReplayButton;
    waitOutEndScreenSettleTime();
    Course again;
    loopStep(again, {click(button.left + button.width / 2.f, button.top + button.height / 2.f)});
    ASSERT_TRUE(app->replays().watching());
    ASSERT_EQ(app->gameState(), Playing);
    playUntil(again, StepsPerEntry);
    ASSERT_FALSE(again.recordings.empty());
    EXPECT_TRUE(sameState(again.recordings.front().state, played.recordings.front().state));
}

/// A zombie and a human, each in a small walled room of its own: the game goes on and on.
const char* const TwoSmallRoomsMap = "8\n"
                                     "1 1 1 1 1 1 1 1\n"
                                     "1 2 0 1 0 0 0 1\n"
                                     "1 0 0 1 0 0 0 1\n"
                                     "1 1 1 1 0 0 0 1\n"
                                     "1 3 0 1 0 0 0 1\n"
                                     "1 0 0 1 0 0 0 1\n"
                                     "1 1 1 1 0 0 0 1\n"
                                     "1 1 1 1 1 1 1 1\n";

class ReplayWatching : public ApplicationFixture
{
protected:
    /// Watches a recorded game of the two rooms in which the player built a turret at (column,
    /// row) at step 10 and did nothing else.
    void watchTwoRooms(unsigned column = 5, unsigned row = 2)
    {
        start(TwoSmallRoomsMap);
        std::istringstream map(TwoSmallRoomsMap);
        Replay replay;
        replay.mapName = "Two rooms";
        replay.map.loadFromStream(map);
        replay.actions = {{10, Command::build({column, row}, TurretSite)}};
        app->watchReplay(replay);
    }
};

TEST_F(ReplayWatching, RightPlaysOnToTheNextEntrySpaceAndFWorkAndThePlayersClicksDoNothing)
{
    watchTwoRooms();
    ASSERT_EQ(app->gameState(), Playing);
    EXPECT_EQ(app->tickCount(), 0u);

    // The player's own choice, build and jump clicks change nothing.
    stepWith({keyPress(sf::Keyboard::Num3)});
    EXPECT_EQ(app->selectedBuildType(), NoBuildType);
    const sf::Vector2f tile = tileCentre(5, 5);
    stepWith({click(buttonCentre(2).x, buttonCentre(2).y)});
    stepWith({click(tile.x, tile.y)});
    EXPECT_EQ(app->selectedBuildType(), NoBuildType);
    EXPECT_TRUE(app->world().isFree(5, 5));
    // The recorded turret comes at its step.
    playUntilTick(20);
    EXPECT_EQ(app->world().state.turrets.size(), 1u);

    stepWith({keyPress(sf::Keyboard::Right)});
    EXPECT_EQ(app->tickCount(), StepsPerEntry + 1) << "one entry on, then the step's own";
    EXPECT_EQ(app->timeline().current(), 1);
    app->handleEvents({keyPress(sf::Keyboard::Right)});
    EXPECT_EQ(app->tickCount(), 2 * StepsPerEntry);
    EXPECT_EQ(app->timeline().current(), 2);

    // A click on an earlier entry does not jump.
    stepWith({click(entryCentre(1).x, entryCentre(1).y)});
    EXPECT_EQ(app->timeline().current(), 2);

    app->handleEvents({keyPress(sf::Keyboard::Space)});
    const unsigned paused = app->tickCount();
    app->advance();
    EXPECT_EQ(app->tickCount(), paused);
    app->handleEvents({keyPress(sf::Keyboard::Space), keyPress(sf::Keyboard::F)});
    app->advance();
    EXPECT_EQ(app->tickCount(), paused + 2);
}

TEST_F(ReplayWatching, AReplayIsWatchedWhateverTheGamesOwnMapFileHolds)
{
    std::istringstream map(TwoSmallRoomsMap);
    Replay replay;
    replay.mapName = "Two rooms";
    replay.map.loadFromStream(map);
    replay.actions = {{10, Command::build({5, 2}, TurretSite)}};
    const struct
    {
        const char* name;
        std::optional<std::string> mapText; ///< What "TileMap.txt" holds; none: no such file
    } cases[] = {
        {"missing", std::nullopt},
        {"not a map", std::string("not a map\n")},
        {"zombies only", std::string(ZombiesOnlyMap)},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        app.reset();
        directory = std::make_unique<GameDirectory>(c.mapText.value_or(""));
        if (!c.mapText)
            std::filesystem::remove(directory->path() / "TileMap.txt");
        app = std::make_unique<Application>(replay);
        driveClock();
        ASSERT_TRUE(app->replays().watching());
        EXPECT_EQ(app->title().mapName(), "Two rooms");
        EXPECT_EQ(app->title().mapIdentity().contentKey, mapContentKey(replay.map));
        playUntilTick(20);
        EXPECT_EQ(app->world().state.turrets.size(), 1u);
    }
}

TEST_F(ReplayWatching, EscapeOrTheCloseButtonStopsTheSkipsToTheNextEntryAtOnce)
{
    // Waiting in the same step's events behind twenty skips: none of them runs.
    sf::Event closed;
    closed.type = sf::Event::Closed;
    for (const sf::Event& quit : {keyPress(sf::Keyboard::Escape), closed})
    {
        watchTwoRooms();
        playUntilTick(20);
        const unsigned tick = app->tickCount();
        std::vector<sf::Event> events(20, keyPress(sf::Keyboard::Right));
        events.push_back(quit);
        app->handleEvents(events);
        EXPECT_FALSE(app->window().isOpen());
        EXPECT_EQ(app->tickCount(), tick);
    }

    // Pressed while a skip plays on, Escape is read between its steps, as a forward jump's replay
    // reads it, and the skip stops there.
    watchTwoRooms();
    app->setFastForwardFeedback({sf::Time::Zero, sf::Time::Zero});
    playUntilTick(20);
    // A key press sent to the window through the X server, whichever window has the focus, waits
    // in its queue for the skip to read.
    const std::string window = std::to_string(app->window().getSystemHandle());
    ASSERT_EQ(std::system(("xdotool key --window " + window + " Escape").c_str()), 0);
    app->handleEvents({keyPress(sf::Keyboard::Right), keyPress(sf::Keyboard::Right)});
    EXPECT_FALSE(app->window().isOpen());
    EXPECT_LT(app->tickCount(), StepsPerEntry);
}

TEST_F(ReplayWatching, AnActionThatDoesNotFitTheGameStopsItWithItsReason)
{
    // A wall is no place for a turret.
    watchTwoRooms(3, 2);
    playUntilTick(10);
    EXPECT_THROW(stepWith({}), ReplayError);
}

TEST_F(ReplayWatching, AGameThatEndsOtherwiseThanRecordedStopsWithItsReason)
{
    // Zombies alone: the game is lost at its first entry, with no humans saved of none.
    const std::string zombiesOnly = ZombiesOnlyMap;
    const struct
    {
        const char* name;
        GameResult result;
        std::vector<TimedCommand> actions;
        bool fits;
    } cases[] = {
        {"as recorded", {false, 0, 0, StepsPerEntry}, {}, true},
        {"later", {false, 0, 0, 5 * StepsPerEntry}, {}, false},
        {"won", {true, 0, 0, StepsPerEntry}, {}, false},
        {"before an action", {false, 0, 0, StepsPerEntry}, {{400, Command::of(Command::Kind::Speed)}}, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        start(zombiesOnly);
        std::istringstream map(zombiesOnly);
        Replay replay;
        replay.map.loadFromStream(map);
        replay.result = c.result;
        replay.actions = c.actions;
        app->watchReplay(replay);
        playUntilTick(StepsPerEntry - 1);
        if (c.fits)
        {
            stepWith({});
            EXPECT_EQ(app->gameState(), GameOver);
        }
        else
            EXPECT_THROW(stepWith({}), ReplayError);
    }
}

TEST_F(ReplayWatching, OnlyTheEndScreensOfAGameWithAReplayOfferTheButtonBesidePlayAgain)
{
    start(ZombiesOnlyMap);
    const sf::FloatRect& button = app->hud().watchReplayButton;
    const sf::Vector2f middle(button.left + button.width / 2.f, button.top + button.height / 2.f);
    for (const EndScreenButton& other : app->hud().endButtons)
        EXPECT_FALSE(button.intersects(other.rect)) << other.label;
    EXPECT_FALSE(app->hud().watchReplayAt(middle)) << "on the title screen";
    clickAt({600.f, 500.f});
    EXPECT_FALSE(app->hud().watchReplayAt(middle)) << "in play";
    playUntilTick(StepsPerEntry);
    ASSERT_EQ(app->gameState(), GameOver);
    EXPECT_TRUE(app->hud().watchReplayAt(middle));
    EXPECT_FALSE(app->hud().watchReplayAt({button.left - 1.f, middle.y}));

    // Played again, the game offers it only once it has ended again.
    waitOutEndScreenSettleTime();
    stepWith({keyPress(sf::Keyboard::R)});
    ASSERT_EQ(app->gameState(), Playing);
    EXPECT_FALSE(app->replays().watching());
    EXPECT_FALSE(app->hud().watchReplayAt(middle));
}

TEST_F(ReplayWatching, AWatchedGameShowsNoBiteMarksOfTheGameBefore)
{
    // A zombie beside the only human: bitten at once, the game is lost at its first entry.
    start("5\n1 1 1 1 1\n1 2 3 0 1\n1 0 0 0 1\n1 0 0 0 1\n1 1 1 1 1\n");
    clickAt({600.f, 500.f});
    playUntilTick(StepsPerEntry);
    ASSERT_EQ(app->gameState(), GameOver);
    ASSERT_FALSE(app->session().bites().bitesOf(1).empty());

    waitOutEndScreenSettleTime();
    app->apply(Command::of(Command::Kind::WatchReplay));
    ASSERT_TRUE(app->replays().watching());
    ASSERT_EQ(app->gameState(), Playing);
    // The bite of the game just ended lies in no future of the game watched from its start.
    EXPECT_TRUE(app->play().biteMarks().empty());
    EXPECT_TRUE(app->session().bites().bitesOf(1).empty());
}

INSTANTIATE_TEST_SUITE_P(Maps, ReplayExactness, ::testing::ValuesIn(mapFiles()), mapCaseName);
} // namespace
