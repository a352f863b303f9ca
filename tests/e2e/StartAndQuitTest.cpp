#include "e2e/ExceptionLine.hpp"
#include "support/GameDirectory.hpp"
#include "support/PlayedGame.hpp"

#include <gtest/gtest.h>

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
