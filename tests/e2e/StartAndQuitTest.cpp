// SPDX-License-Identifier: GPL-3.0-or-later

#include "e2e/ExceptionLine.hpp"
#include "support/GameDirectory.hpp"
#include "support/PlayedGame.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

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

TEST(StartAndQuit, TheGameRunsWithTheAllocatorsLargePages)
{
    GameDirectory directory;
    PlayedGame game({{}, {"GLIBC_TUNABLES"}});
    ASSERT_TRUE(game.showsWindow());

    // The environment the running program was started with, its variables ended by zero bytes.
    std::ifstream file("/proc/" + std::to_string(game.pid()) + "/environ", std::ios::binary);
    const std::string environment{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    EXPECT_NE(environment.find(std::string("GLIBC_TUNABLES=glibc.malloc.hugetlb=1") + '\0'), std::string::npos);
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
    // The message names the track's path.
    EXPECT_TRUE(endsWithExceptionLine(game.errorOutput(), "Music assets/music/music1.ogg could not be loaded."));
}
