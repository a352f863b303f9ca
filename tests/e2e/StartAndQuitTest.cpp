#include "e2e/ExceptionLine.hpp"
#include "support/GameDirectory.hpp"
#include "support/GameProcess.hpp"

#include <gtest/gtest.h>

TEST(StartAndQuit, WindowOpensAndEscapeQuitsWithStatusZero)
{
    GameDirectory directory;
    GameProcess game;

    const std::string window = game.waitForWindow(sf::seconds(30));
    ASSERT_FALSE(window.empty()) << game.errorOutput();
    EXPECT_EQ(GameProcess::run("xdotool getwindowname " + window), "Quarantide");
    const std::string geometry = GameProcess::run("xdotool getwindowgeometry " + window);
    EXPECT_NE(geometry.find("Geometry: 1024x768"), std::string::npos) << geometry;

    GameProcess::run("xdotool windowmove " + window + " 0 0; xdotool mousemove --window " + window +
                     " 500 300; xdotool windowfocus --sync " + window + "; xdotool key Escape");
    const std::optional<int> status = game.waitForExit(sf::seconds(20));
    ASSERT_TRUE(status.has_value()) << "the game did not quit on Escape";
    EXPECT_EQ(*status, 0) << game.errorOutput();
}

TEST(StartAndQuit, MissingMusicEndsTheGameWithItsMessageAndStatusOne)
{
    GameDirectory directory;
    directory.removeAsset("music/music1.ogg");
    GameProcess game;

    const std::optional<int> status = game.waitForExit(sf::seconds(30));
    ASSERT_TRUE(status.has_value()) << "the game did not stop";
    EXPECT_EQ(*status, 1);
    // The message names the track's path.
    EXPECT_TRUE(endsWithExceptionLine(game.errorOutput(), "Music assets/music/music1.ogg could not be loaded."));
}
