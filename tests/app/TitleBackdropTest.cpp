// SPDX-License-Identifier: GPL-3.0-or-later

// The title screen of a large map draws the map's world once for each chosen map and shows the
// picture of it afterwards: a still title screen costs no redrawing of tens of thousands of tiles.

#include "ApplicationFixture.hpp"

#include <filesystem>
#include <fstream>

TEST_F(ApplicationFixture, TheTitleScreenDrawsALargeMapsWorldOncePerChosenMap)
{
    start(roomMap(30));
    // A second large map and a small one to choose after it.
    std::filesystem::create_directories("maps");
    std::ofstream("maps/01-larger.txt") << roomMap(40);
    std::ofstream("maps/02-small.txt") << roomMap(8);
    app.reset();
    app = std::make_unique<Application>();
    ASSERT_EQ(app->title().maps().size(), 3u);
    ASSERT_LT(app->mapScale(), 1.f);

    steps(1);
    for (int frame = 0; frame < 5; ++frame)
        app->drawFrame();
    EXPECT_EQ(app->title().backdropsDrawn(), 1u);

    stepWith({keyPress(sf::Keyboard::Right)});
    ASSERT_EQ(app->title().mapName(), "Larger");
    for (int frame = 0; frame < 5; ++frame)
        app->drawFrame();
    EXPECT_EQ(app->title().backdropsDrawn(), 2u);

    // A map that fits its room is drawn as it is, every frame.
    stepWith({keyPress(sf::Keyboard::Right)});
    ASSERT_EQ(app->title().mapName(), "Small");
    app->drawFrame();
    EXPECT_EQ(app->title().backdropsDrawn(), 2u);

    // Back to a large map: its picture is taken anew; in play the world is drawn every frame.
    stepWith({keyPress(sf::Keyboard::Right)});
    app->drawFrame();
    EXPECT_EQ(app->title().backdropsDrawn(), 3u);
    clickAt({500.f, 500.f});
    ASSERT_EQ(app->gameState(), Playing);
    app->drawFrame();
    app->drawFrame();
    EXPECT_EQ(app->title().backdropsDrawn(), 3u);
}
