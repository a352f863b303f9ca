// A game played in the real game is saved as a replay when it ends, and watched again: from its
// end screen's "Watch replay" button and with `quarantide --replay=FILE`, each ending on the same
// end screen. A replay file that cannot be played is refused with one line and status 1.

#include "support/GameDirectory.hpp"
#include "support/PlayScreen.hpp"
#include "support/PlayedGame.hpp"
#include "support/TestMaps.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace
{
/// A pixel inside the end screens' "Watch replay" button, left of its text.
const sf::Vector2i WatchReplayButton(432, 40);

bool gameOverShown(const sf::Image& image)
{
    return backgroundIs(image, GameOverOverBlack);
}

/// The game-over screen once its first second is over and it takes clicks and keys.
bool gameOverReady(const sf::Image& image)
{
    return gameOverShown(image) && endButtonsAre(image, EndButtonLit);
}

bool playShown(const sf::Image& image)
{
    return backgroundIs(image, Black);
}

bool watchReplayOffered(const sf::Image& image)
{
    const sf::Color button =
        image.getPixel(static_cast<unsigned>(WatchReplayButton.x), static_cast<unsigned>(WatchReplayButton.y));
    return !near(button, GameOverOverBlack) && !near(button, Black);
}

/// The replay files saved in the game directory's data folder.
std::vector<std::filesystem::path> savedReplays(const GameDirectory& directory)
{
    std::vector<std::filesystem::path> files;
    const std::filesystem::path folder = directory.path() / "data" / "quarantide" / "replays";
    if (std::filesystem::is_directory(folder))
    {
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            files.push_back(entry.path());
    }
    return files;
}
} // namespace

TEST(ReplayRun, AGameEndedIsSavedAndWatchedAgainFromItsEndScreenAndFromTheCommandLine)
{
    GameDirectory directory(ZombiesInARoomMap);
    std::vector<std::filesystem::path> replays;
    {
        PlayedGame game;
        ASSERT_TRUE(game.startsPlay());
        const std::optional<sf::Image> end = game.waitFor(gameOverReady, sf::seconds(60));
        ASSERT_TRUE(end) << "no game-over screen";
        EXPECT_TRUE(watchReplayOffered(*end)) << "no Watch replay button";
        replays = savedReplays(directory);
        ASSERT_EQ(replays.size(), 1u);
        EXPECT_EQ(replays[0].filename().string().rfind("quarantine-", 0), 0u) << replays[0];
        EXPECT_NE(replays[0].filename().string().find("-lost.qrp"), std::string::npos) << replays[0];

        // The button plays the game again, which ends as it did.
        game.click(WatchReplayButton);
        ASSERT_TRUE(game.waitFor(playShown, sf::seconds(30))) << "the replay did not start";
        ASSERT_TRUE(game.waitFor(gameOverReady, sf::seconds(60))) << "the replay did not end";
        EXPECT_EQ(savedReplays(directory).size(), 1u) << "a watched game saves no replay";
        ASSERT_TRUE(game.quits());
    }

    // The replay on the command line opens straight into play and ends on the same screen. It
    // brings its own map: the game's own map file is not needed.
    std::filesystem::remove(directory.path() / "TileMap.txt");
    PlayedGame game({{"--replay=" + replays[0].string()}});
    ASSERT_TRUE(game.showsWindow());
    const std::optional<sf::Image> end = game.waitFor(gameOverReady, sf::seconds(60));
    ASSERT_TRUE(end) << "no game-over screen";
    EXPECT_TRUE(watchReplayOffered(*end));
    game.click({600, 500});
    EXPECT_TRUE(game.endsCleanly()) << "a click on the end screen did not close the game";
}

TEST(ReplayRun, AReplayThatCannotBePlayedIsRefusedWithOneLineAndStatusOne)
{
    GameDirectory directory;
    std::ofstream("foreign.qrp") << "6\n1 1 1 1 1 1\n";
    std::filesystem::create_directory("folder.qrp");
    const struct
    {
        const char* file;
        const char* line;
    } cases[] = {
        {"foreign.qrp", "quarantide: replay 'foreign.qrp' cannot be played: it is not a Quarantide replay\n"},
        {"missing.qrp", "quarantide: replay 'missing.qrp' cannot be played: it is missing or not a regular file\n"},
        {"folder.qrp", "quarantide: replay 'folder.qrp' cannot be played: it is missing or not a regular file\n"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.file);
        PlayedGame game({{"--replay", c.file}});
        const std::optional<int> status = game.waitForExit(sf::seconds(30));
        ASSERT_TRUE(status.has_value());
        EXPECT_EQ(*status, 1);
        EXPECT_EQ(game.errorOutput(), c.line);
    }
}
