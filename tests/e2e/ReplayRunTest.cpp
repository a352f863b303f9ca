// SPDX-License-Identifier: GPL-3.0-or-later

// A game played in the real game is saved as a replay when it ends, and watched again: from its
// end screen's "Watch replay" button and with `quarantide --replay=FILE`, each ending on the same
// end screen. A replay file that cannot be played is refused with one line and status 1.

#include "replay/ReplayChecksum.hpp"
#include "support/GameDirectory.hpp"
#include "support/PlayScreen.hpp"
#include "support/PlayedGame.hpp"
#include "support/TestMaps.hpp"

#include <gtest/gtest.h>

#include <cstdio>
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

/// A human walled in by three zombies: bitten within its first steps, whatever way it heads, so
/// the game is over at its first recording.
const char* const HumanAmongZombiesMap = "5\n"
                                         "1 1 1 1 1\n"
                                         "1 2 3 2 1\n"
                                         "1 1 2 1 1\n"
                                         "1 0 0 0 1\n"
                                         "1 1 1 1 1\n";

TEST(ReplayRun, AGameEndedIsSavedAndWatchedAgainFromItsEndScreenAndFromTheCommandLine)
{
    GameDirectory directory(HumanAmongZombiesMap);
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
    // A first line that would set the terminal's title and clear its screen.
    std::ofstream("escape.qrp") << "quarantide replay \x1b]0;x\x07\x1b[2J\nmap x\n";
    // Whole and untouched, but of a map without zombies, and of a map name of 20 000 characters.
    const auto withChecksum = [](const std::string& content)
    {
        char line[40];
        std::snprintf(line, sizeof line, "checksum %016llx\n",
                      static_cast<unsigned long long>(replayChecksum(content)));
        return content + line;
    };
    const std::string rest = "random 1 0 1 0\nspeed 1\nresult lost 0 1 180\ntiles 3\n1 1 1\n1 3 1\n1 1 1\nactions 0\n";
    std::ofstream("no-zombies.qrp") << withChecksum("quarantide replay 1\nmap Lonely\n" + rest);
    std::ofstream("long-name.qrp") << withChecksum("quarantide replay 1\nmap " + std::string(20000, 'n') + "\n" + rest);
    const struct
    {
        const char* file;
        const char* line;
    } cases[] = {
        {"foreign.qrp", "quarantide: replay 'foreign.qrp' cannot be played: it is not a Quarantide replay\n"},
        {"missing.qrp", "quarantide: replay 'missing.qrp' cannot be played: it is missing or not a regular file\n"},
        {"folder.qrp", "quarantide: replay 'folder.qrp' cannot be played: it is missing or not a regular file\n"},
        {"escape.qrp", "quarantide: replay 'escape.qrp' cannot be played: its first line 'quarantide replay "
                       "\\x1b]0;x\\x07\\x1b[2J' is damaged\n"},
        {"no-zombies.qrp", "quarantide: replay 'no-zombies.qrp' cannot be played: its map has no zombies, so there "
                           "is no game to play\n"},
        {"long-name.qrp", "quarantide: replay 'long-name.qrp' cannot be played: its map's name is 20000 characters "
                          "long, more than 1024\n"},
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
