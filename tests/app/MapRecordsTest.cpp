// SPDX-License-Identifier: GPL-3.0-or-later

// The records the real game keeps are those of the map played: a changed "TileMap.txt" under
// the default map's name, or a map file changed after the chooser read it, is known by the tiles
// the world loaded, not by its name.

#include "ApplicationFixture.hpp"

#include "progress/MapIdentity.hpp"
#include "replay/Replay.hpp"
#include "support/TestMaps.hpp"

#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/file.h>
#include <unistd.h>

namespace
{
/// One human and nothing else: won at the first recording.
const char* const OneHumanMap = "5\n"
                                "1 1 1 1 1\n"
                                "1 3 0 0 1\n"
                                "1 0 0 0 1\n"
                                "1 0 0 0 1\n"
                                "1 1 1 1 1\n";

/// One human, and a zombie shut in beside a mine that kills it at once: a map the chooser offers,
/// won at the first recording.
const char* const OneHumanCagedZombieMap = "6\n"
                                           "1 1 1 1 1 1\n"
                                           "1 3 0 0 0 1\n"
                                           "1 0 0 0 0 1\n"
                                           "1 0 0 1 1 1\n"
                                           "1 0 1 6 2 1\n"
                                           "1 1 1 1 1 1\n";

/// The same with two humans.
const char* const TwoHumansCagedZombieMap = "6\n"
                                            "1 1 1 1 1 1\n"
                                            "1 3 0 0 0 1\n"
                                            "1 3 0 0 0 1\n"
                                            "1 0 0 1 1 1\n"
                                            "1 0 1 6 2 1\n"
                                            "1 1 1 1 1 1\n";

class MapRecords : public ApplicationFixture
{
protected:
    /// Starts play on the chosen map and plays until its first recording has ended the game.
    void playChosenMapToItsEnd()
    {
        clickAt({500.f, 500.f});
        playUntilTick(StepsPerEntry);
        steps(1);
    }
};

TEST_F(MapRecords, AChangedDefaultMapUnderTheSameNameHasARecordOfItsOwn)
{
    start(HumansOnlyMap);
    playChosenMapToItsEnd();
    ASSERT_EQ(app->gameState(), Victory);
    const MapIdentity first = app->title().mapIdentity();
    EXPECT_EQ(first.contentKey, mapFileContentKey("TileMap.txt"));
    ASSERT_TRUE(app->ending().records().best(first));

    // The same name, other tiles: no record yet, and its own result is a new best beside the
    // first map's.
    directory->writeMap(OneHumanMap);
    app = std::make_unique<Application>();
    EXPECT_EQ(app->title().mapName(), first.name);
    EXPECT_NE(app->title().mapIdentity().contentKey, first.contentKey);
    EXPECT_EQ(app->ending().records().best(app->title().mapIdentity()), std::nullopt);
    playChosenMapToItsEnd();
    ASSERT_EQ(app->gameState(), Victory);
    EXPECT_EQ(app->hud().mapLines.at(1), "New best result!");
    EXPECT_EQ(app->ending().records().best(app->title().mapIdentity())->humansSaved, 1);

    // The first map back, laid out otherwise: its own record shows again.
    directory->writeMap("5 1 1 1 1 1 1 3 0 0 1 1 0 0 0 1 1 0 0 3 1 1 1 1 1 1");
    app = std::make_unique<Application>();
    EXPECT_EQ(app->title().mapIdentity().contentKey, first.contentKey);
    ASSERT_TRUE(app->ending().records().best(app->title().mapIdentity()));
    EXPECT_EQ(app->ending().records().best(app->title().mapIdentity())->humansSaved, 2);
    EXPECT_EQ(app->ending().records().size(), 2u);
}

TEST_F(MapRecords, AMapFileChangedAfterTheChooserReadItIsKeyedByWhatIsPlayed)
{
    start(OneHumanCagedZombieMap);
    const std::filesystem::path maps = directory->path() / "maps";
    std::filesystem::create_directory(maps);
    std::ofstream(maps / "01-small-room.txt") << OneHumanCagedZombieMap;
    app = std::make_unique<Application>();
    ASSERT_EQ(app->title().maps().size(), 2u);
    EXPECT_EQ(app->title().maps()[1].contentKey, mapFileContentKey(app->title().maps()[0].path));

    // Changed on the disk while the title screen shows: the map played is the changed one.
    std::ofstream(maps / "01-small-room.txt") << TwoHumansCagedZombieMap;
    stepWith({keyPress(sf::Keyboard::Right)});
    ASSERT_EQ(app->title().mapName(), "Small room");
    EXPECT_EQ(app->title().mapIdentity().contentKey, mapFileContentKey((maps / "01-small-room.txt").string()));
    playChosenMapToItsEnd();
    ASSERT_EQ(app->gameState(), Victory);
    EXPECT_EQ(app->ending().records().best(app->title().mapIdentity())->humansSaved, 2);
    EXPECT_EQ(app->ending().records().best({"Small room", mapFileContentKey(app->title().maps()[0].path)}),
              std::nullopt);
}

TEST_F(MapRecords, AResultThatCouldNotBeSavedIsSavedAtTheNextEnd)
{
    start(OneHumanMap);
    // Another game holds the record file's lock while this game ends: the save gives up.
    const std::filesystem::path folder = directory->path() / "data" / "quarantide";
    std::filesystem::create_directories(folder);
    const int held = open((folder / RecordBook::LockFileName).c_str(), O_RDONLY | O_CREAT, 0644);
    ASSERT_GE(held, 0);
    ASSERT_EQ(flock(held, LOCK_EX), 0);
    playChosenMapToItsEnd();
    ASSERT_EQ(app->gameState(), Victory);
    EXPECT_EQ(app->hud().mapLines.at(1), "New best result!");
    EXPECT_EQ(RecordBook(folder).size(), 0u);
    close(held);

    // Played again to the same result, no new best, but the result kept in memory is saved now.
    waitOutEndScreenSettleTime();
    app->handleEvents({keyPress(sf::Keyboard::R)});
    playUntilTick(StepsPerEntry);
    steps(1);
    ASSERT_EQ(app->gameState(), Victory);
    EXPECT_NE(app->hud().mapLines.at(1), "New best result!");
    const RecordBook saved(folder);
    ASSERT_TRUE(saved.best(app->title().mapIdentity()));
    EXPECT_EQ(saved.best(app->title().mapIdentity())->humansSaved, 1);
}

TEST_F(MapRecords, NoNewBestForALossWithNoHumanSavedOrForAResultAnotherGameBeat)
{
    // A zombie beside the only human: bitten at once, lost with none saved.
    start("5\n1 1 1 1 1\n1 2 3 0 1\n1 0 0 0 1\n1 0 0 0 1\n1 1 1 1 1\n");
    playChosenMapToItsEnd();
    ASSERT_EQ(app->gameState(), GameOver);
    EXPECT_EQ(app->hud().mapLines.at(1), "Best: 0 of 1 saved, lost after 0:03");
    // Kept all the same.
    const RecordBook saved(directory->path() / "data" / "quarantide");
    ASSERT_TRUE(saved.best(app->title().mapIdentity()));
    EXPECT_EQ(saved.best(app->title().mapIdentity())->steps, StepsPerEntry);

    // A victory, where another game saved a faster one on the map while this one was played.
    start(OneHumanMap);
    const MapIdentity map = app->title().mapIdentity();
    RecordBook other(directory->path() / "data" / "quarantide");
    ASSERT_TRUE(other.offer(map, {true, 1, 1, 100}));
    ASSERT_TRUE(other.save());
    playChosenMapToItsEnd();
    ASSERT_EQ(app->gameState(), Victory);
    EXPECT_EQ(app->hud().mapLines.at(1), "Best: 1 of 1 saved, won in 0:01");
}

TEST_F(MapRecords, AWatchedReplayAndTheGamesPlayedAgainAfterItAreThoseOfTheReplaysMap)
{
    // The game's own map, won with both its humans.
    start(HumansOnlyMap);
    playChosenMapToItsEnd();
    ASSERT_EQ(app->gameState(), Victory);
    const MapIdentity own = app->title().mapIdentity();
    ASSERT_EQ(app->ending().records().best(own)->humansSaved, 2);

    // A recorded game of another map, won with its one human at the first recording.
    Replay replay;
    replay.mapName = "One human";
    std::istringstream map(OneHumanMap);
    replay.map.loadFromStream(map);
    replay.result = {true, 1, 1, StepsPerEntry};
    const MapIdentity watched{"One human", mapContentKey(replay.map)};
    // Watched as the command line's --replay watches it, in the same game directory.
    app = std::make_unique<Application>(replay);
    driveClock();
    playUntilTick(StepsPerEntry);
    steps(1);
    ASSERT_EQ(app->gameState(), Victory);
    // Its end screen tells the best of the map shown, which has none, not the own map's.
    EXPECT_EQ(app->hud().mapLines.at(0), "One human");
    EXPECT_EQ(app->hud().mapLines.at(1), "No result yet");

    // Played again, the game is the replay's map's, and so is its record.
    waitOutEndScreenSettleTime();
    app->handleEvents({keyPress(sf::Keyboard::R)});
    ASSERT_FALSE(app->replays().watching());
    playUntilTick(StepsPerEntry);
    steps(1);
    ASSERT_EQ(app->gameState(), Victory);
    EXPECT_EQ(app->hud().mapLines.at(1), "New best result!");
    const RecordBook saved(directory->path() / "data" / "quarantide");
    ASSERT_TRUE(saved.best(watched));
    EXPECT_EQ(saved.best(watched)->humansSaved, 1);
    EXPECT_EQ(saved.best(own)->humansSaved, 2);
    EXPECT_EQ(saved.size(), 2u);
}
} // namespace
