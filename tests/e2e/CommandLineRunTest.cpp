// SPDX-License-Identifier: GPL-3.0-or-later

// The real binary's command line: answers that need no game (help, version, usage errors) come
// at once without a window, and a map named on the command line is the one played.

#include "app/CommandLine.hpp"
#include "e2e/ExceptionLine.hpp"
#include "hud/Version.hpp"
#include "support/GameDirectory.hpp"
#include "support/PlayedGame.hpp"
#include "support/TestMaps.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sys/stat.h>

TEST(CommandLineRun, AnswersHelpVersionAndUsageErrorsWithoutADisplay)
{
    struct Case
    {
        std::vector<std::string> arguments; ///< After the binary's name
        int status;                         ///< Exit status
        std::string out;                    ///< All of the standard output
        std::string err;                    ///< All of the standard error
    };
    const Case cases[] = {
        {{"--help"}, 0, CommandLine::helpText(), ""},
        {{"-h"}, 0, CommandLine::helpText(), ""},
        {{"--version"}, 0, "quarantide " + std::string(GameVersion) + "\n", ""},
        {{"--x"}, 2, "", "quarantide: unknown option '--x' (try --help)\n"},
        {{"first.txt", "second.txt"},
         2,
         "",
         "quarantide: more than one map: 'first.txt' and 'second.txt' (try --help)\n"},
        {{"--antialiasing", "5"}, 2, "", "quarantide: antialiasing level '5' is not 0, 2, 4 or 8 (try --help)\n"},
    };
    // Without a display (and without assets) a game could not even start: these answers must not
    // try. The display comes back at the end of the test, whatever happens.
    struct WithoutDisplay
    {
        WithoutDisplay() { unsetenv("DISPLAY"); }
        ~WithoutDisplay()
        {
            if (saved)
                setenv("DISPLAY", saved->c_str(), 1);
        }
        std::optional<std::string> saved =
            std::getenv("DISPLAY") ? std::optional<std::string>(std::getenv("DISPLAY")) : std::nullopt;
    } withoutDisplay;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.arguments.front());
        GameDirectory directory(GameDirectory::defaultMap(), GameDirectory::Assets::None);
        PlayedGame game({c.arguments});
        const std::optional<int> status = game.waitForExit(sf::seconds(30));
        ASSERT_TRUE(status.has_value()) << "the game did not answer";
        EXPECT_EQ(*status, c.status);
        EXPECT_EQ(game.standardOutput(), c.out);
        EXPECT_EQ(game.errorOutput(), c.err);
    }
}

TEST(CommandLineRun, AMapFileThatCannotBeLoadedStopsTheGameWithItsMessageAndStatusOne)
{
    // A folder or a named pipe nothing writes to is no map file: the game says so at once rather
    // than waiting on the pipe for ever.
    // A name that is empty or holds control characters is written so that it can be read, on
    // the one line.
    const struct
    {
        const char* map;
        std::function<void()> make;
        const char* shown; ///< The name as the message writes it
    } cases[] = {
        {"no such map.txt", [] {}, "no such map.txt"},
        {"a folder.txt", [] { std::filesystem::create_directory("a folder.txt"); }, "a folder.txt"},
        {"a pipe.txt", [] { ASSERT_EQ(mkfifo("a pipe.txt", 0644), 0); }, "a pipe.txt"},
        {"", [] {}, "(empty name)"},
        {"two\nlines\t.txt", [] { std::ofstream("two\nlines\t.txt") << "0\n"; }, "two\\nlines\\t.txt"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.map);
        GameDirectory directory;
        c.make();
        PlayedGame game({{c.map}});

        const std::optional<int> status = game.waitForExit(sf::seconds(30));
        ASSERT_TRUE(status.has_value()) << "the game did not stop";
        EXPECT_EQ(*status, 1);
        EXPECT_TRUE(endsWithExceptionLine(game.errorOutput(), "Map " + std::string(c.shown) + " could not be loaded."));
        // The map is read before the window opens: no window ever shows.
        EXPECT_TRUE(PlayedGame::shown().empty());
    }
}

TEST(CommandLineRun, TheMapNamedOnTheCommandLineIsPlayed)
{
    // No map where the game looks by default: only the one named can be played.
    GameDirectory directory;
    directory.removeMap();
    std::filesystem::create_directory("my maps");
    std::ofstream("my maps/small room.txt") << GameDirectory::defaultMap();
    PlayedGame game({{"my maps/small room.txt"}});

    ASSERT_TRUE(game.showsTitle());
    EXPECT_TRUE(game.quits());
}

TEST(CommandLineRun, AMapWithoutHumansOrZombiesIsRefusedWithOneLineAndStatusOne)
{
    const struct
    {
        const char* map;
        std::string text;
        const char* lack;
    } cases[] = {
        {"calm.txt", HumansOnlyMap, "has no zombies"},
        {"lost cause.txt", "5\n1 1 1 1 1\n1 2 0 0 1\n1 0 0 0 1\n1 0 0 6 1\n1 1 1 1 1\n", "has no humans"},
        {"walls.txt", "5\n1 1 1 1 1\n1 0 0 0 1\n1 0 4 0 1\n1 0 0 0 1\n1 1 1 1 1\n", "has neither humans nor zombies"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.map);
        GameDirectory directory;
        std::ofstream(c.map) << c.text;
        PlayedGame game({{c.map}});

        const std::optional<int> status = game.waitForExit(sf::seconds(30));
        ASSERT_TRUE(status.has_value()) << "the game did not stop";
        EXPECT_EQ(*status, 1);
        // Refused before any window opens: the one line is all there is.
        EXPECT_EQ(game.errorOutput(),
                  "quarantide: map '" + std::string(c.map) + "' " + c.lack + ", so there is no game to play\n");
        EXPECT_EQ(game.standardOutput(), "");
    }
}

TEST(CommandLineRun, TheDefaultMapIsPlayedEvenWithoutZombies)
{
    // Only the game's own map is never refused: without an argument it is played as it is.
    GameDirectory directory(HumansOnlyMap);
    PlayedGame game;

    ASSERT_TRUE(game.showsTitle());
    EXPECT_TRUE(game.quits());
}
