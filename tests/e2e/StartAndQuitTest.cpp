// SPDX-License-Identifier: GPL-3.0-or-later

#include "e2e/ExceptionLine.hpp"
#include "hud/Version.hpp"
#include "support/GameDirectory.hpp"
#include "support/PlayedGame.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace
{
/// The system's dynamic loader, which can start any program of the system's own kind.
const char* const DynamicLoader = "/lib64/ld-linux-x86-64.so.2";

/// How the game is started through the system's dynamic loader, with the arguments given after
/// the game's binary: the way a debugger, a profiler or a packaging tool may start it.
GameLaunch throughTheDynamicLoader(std::vector<std::string> arguments)
{
    GameLaunch launch;
    arguments.insert(arguments.begin(), std::filesystem::absolute(launch.binary).string());
    launch.arguments = std::move(arguments);
    launch.binary = DynamicLoader;
    return launch;
}
} // namespace

TEST(StartAndQuit, WindowOpensAndEscapeQuitsWithStatusZero)
{
    GameDirectory directory;
    PlayedGame game;

    ASSERT_TRUE(game.showsWindow());
    EXPECT_EQ(PlayedGame::run("xdotool getwindowname " + game.windowId()), "Quarantide");
    const std::string geometry = PlayedGame::run("xdotool getwindowgeometry " + game.windowId());
    EXPECT_NE(geometry.find("Geometry: 1024x768"), std::string::npos) << geometry;
    EXPECT_TRUE(game.quits());
}

TEST(StartAndQuit, ThroughTheDynamicLoaderTheGameAnswersItsVersion)
{
    GameDirectory directory(GameDirectory::defaultMap(), GameDirectory::Assets::None);
    PlayedGame game(throughTheDynamicLoader({"--version"}));
    const std::optional<int> status = game.waitForExit(sf::seconds(30));
    ASSERT_TRUE(status.has_value()) << "the game did not answer";
    EXPECT_EQ(*status, 0);
    // The game's own answer, not the loader's.
    EXPECT_EQ(game.standardOutput(), "quarantide " + std::string(GameVersion) + "\n");
    EXPECT_EQ(game.errorOutput(), "");
}

TEST(StartAndQuit, ThroughTheDynamicLoaderTheWindowOpensAndEscapeQuits)
{
    GameDirectory directory;
    PlayedGame game(throughTheDynamicLoader({}));
    ASSERT_TRUE(game.showsTitle());
    EXPECT_EQ(PlayedGame::run("xdotool getwindowname " + game.windowId()), "Quarantide");
    EXPECT_TRUE(game.quits());
}

TEST(StartAndQuit, MissingMusicEndsTheGameWithItsMessageAndStatusOne)
{
    GameDirectory directory;
    directory.removeAsset("music/music1.ogg");
    PlayedGame game;

    const std::optional<int> status = game.waitForExit(sf::seconds(30));
    ASSERT_TRUE(status.has_value()) << "the game did not stop";
    EXPECT_EQ(*status, 1);
    // The message names the track by its bare name, as the game asks for it.
    EXPECT_TRUE(endsWithExceptionLine(game.errorOutput(), "Music music1.ogg could not be loaded."));
}
