// SPDX-License-Identifier: GPL-3.0-or-later

// The picture in a window of any size and in fullscreen: scaled to fit in proportion, with the
// pointer mapped back so that clicks and hovers hit what they show, and the simulation untouched.

#include "app/PictureView.hpp"

#include "ApplicationFixture.hpp"
#include "support/SameState.hpp"

#include <SFML/System/Clock.hpp>
#include <SFML/System/Sleep.hpp>
#include <SFML/Window/VideoMode.hpp>

namespace
{
class Screen : public ApplicationFixture
{
protected:
    /// Resizes the real window, waits until the X server has it so, and hands the game the
    /// resize event, as the main loop would.
    void resizeWindow(sf::Vector2u size)
    {
        app->window().setSize(size);
        waitForWindowSize(size);
        sf::Event event;
        event.type = sf::Event::Resized;
        event.size = {size.x, size.y};
        stepWith({event});
    }

    /// Waits until the window has the size (the X server answers each query afresh).
    void waitForWindowSize(sf::Vector2u size)
    {
        const sf::Clock clock;
        while (app->window().getSize() != size && clock.getElapsedTime() < sf::seconds(30))
            sf::sleep(sf::milliseconds(10));
        ASSERT_EQ(app->window().getSize(), size);
    }

    /// The current settings file, read as the game reads it.
    Settings savedSettings() const { return Settings::load(directory->settingsFile()); }
};

/// A window size and where, in its pixels, two things of the picture show.
struct WindowCase
{
    sf::Vector2u size;    ///< The window's size
    sf::Vector2i turret;  ///< The turret button's middle
    sf::Vector2i tile;    ///< The middle of map tile (3, 2)
    sf::Vector2i outside; ///< A point on a bar beside the picture, or none (-1, -1)
};

// Worked out by hand: the picture is 1024 x 768; the turret button spans (934, 190) to
// (1004, 240) and map tile (3, 2) spans (90, 60) to (120, 90) in it.
const WindowCase WindowCases[] = {
    // The designed window: every pixel is the picture's own.
    {{1024, 768}, {969, 215}, {105, 75}, {-1, -1}},
    // Twice as large both ways: no bars.
    {{2048, 1536}, {1938, 430}, {210, 150}, {-1, -1}},
    // Half as large.
    {{512, 384}, {484, 107}, {52, 37}, {-1, -1}},
    // Wider: full height, bars of 288 pixels left and right.
    {{1600, 768}, {1257, 215}, {393, 75}, {1500, 215}},
    // Higher: full width, bars of 116 pixels above and below.
    {{1024, 1000}, {969, 331}, {105, 191}, {969, 980}},
    // The Xvfb screen's 5:4: scaled by 1.25 to 1280 x 960, bars of 32 pixels above and below.
    {{1280, 1024}, {1211, 301}, {131, 126}, {1211, 1010}},
};
} // namespace

TEST(PictureView, TheDesignedWindowShowsThePictureAsItIs)
{
    const sf::View view = pictureView({1024, 768});
    EXPECT_EQ(view.getCenter(), sf::Vector2f(512.f, 384.f));
    EXPECT_EQ(view.getSize(), sf::Vector2f(1024.f, 768.f));
    EXPECT_EQ(view.getViewport(), sf::FloatRect(0.f, 0.f, 1.f, 1.f));
    EXPECT_EQ(view.getRotation(), 0.f);
}

TEST_F(Screen, ClicksAndHoversHitWhatTheyShowInAWindowOfAnySize)
{
    start(GameDirectory::defaultMap());
    clickAt({500.f, 500.f});
    ASSERT_EQ(app->gameState(), Playing);
    for (const WindowCase& c : WindowCases)
    {
        SCOPED_TRACE(std::to_string(c.size.x) + "x" + std::to_string(c.size.y));
        resizeWindow(c.size);
        // The picture keeps its own size: the head-up display is laid out as ever.
        EXPECT_EQ(app->renderer().targetSize(), sf::Vector2u(1024, 768));
        EXPECT_EQ(app->window().mapPixelToCoords({0, 0}).x <= 0.f, true);

        app->apply(Command::of(Command::Kind::ClearChoice));
        stepWith({click(static_cast<float>(c.turret.x), static_cast<float>(c.turret.y))});
        EXPECT_EQ(app->selectedBuildType(), TurretSite);

        stepWith({move(static_cast<float>(c.tile.x), static_cast<float>(c.tile.y))});
        const std::optional<PlacementPreview> preview = app->play().placementPreview();
        ASSERT_TRUE(preview.has_value());
        EXPECT_EQ(preview->column, 3u);
        EXPECT_EQ(preview->row, 2u);

        if (c.outside.x >= 0)
        {
            // A click on a bar hits nothing: the choice stays and nothing is built.
            const std::size_t turrets = app->world().state.turrets.size();
            stepWith({click(static_cast<float>(c.outside.x), static_cast<float>(c.outside.y))});
            EXPECT_EQ(app->selectedBuildType(), TurretSite);
            EXPECT_EQ(app->world().state.turrets.size(), turrets);
            stepWith({move(static_cast<float>(c.outside.x), static_cast<float>(c.outside.y))});
            EXPECT_FALSE(app->play().placementPreview().has_value());
        }
    }
}

TEST_F(Screen, ResizingKeepsTheWindowsSizeButNeverChangesTheGame)
{
    // The same game twice from the same seed, once in a window resized over and over.
    start(RoomWithAWallMap, 31);
    clickAt({500.f, 500.f});
    steps(600);
    const WorldState steady = app->world().state;
    const unsigned steadyGold = app->world().gold;

    start(RoomWithAWallMap, 31);
    clickAt({500.f, 500.f});
    const sf::Vector2u sizes[] = {{1600, 900}, {640, 480}, {1024, 768}, {1200, 700}};
    for (const sf::Vector2u& size : sizes)
    {
        resizeWindow(size);
        steps(149);
    }
    ASSERT_EQ(app->tickCount(), 601u);
    EXPECT_TRUE(sameState(app->world().state, steady));
    EXPECT_EQ(app->world().gold, steadyGold);
    // The last size is kept for the next game.
    EXPECT_EQ(savedSettings().windowWidth, 1200u);
    EXPECT_EQ(savedSettings().windowHeight, 700u);
    restartGame();
    EXPECT_EQ(app->window().getSize(), sf::Vector2u(1200, 700));
    EXPECT_EQ(app->renderer().targetSize(), sf::Vector2u(1024, 768));
}

TEST_F(Screen, F11FillsTheScreenAndGoesBackToTheWindow)
{
    start(GameDirectory::defaultMap());
    clickAt({500.f, 500.f});
    const WorldState before = app->world().state;
    stepWith({keyPress(sf::Keyboard::F11)});
    ASSERT_TRUE(app->preferences().fullscreen());
    const sf::VideoMode desktop = sf::VideoMode::getDesktopMode();
    waitForWindowSize({desktop.width, desktop.height});
    EXPECT_TRUE(savedSettings().fullscreen);
    // The picture fills the screen as far as its proportions let it, centred, and still answers
    // clicks.
    const sf::Vector2i topLeft = app->window().mapCoordsToPixel({0.f, 0.f});
    const sf::Vector2i bottomRight = app->window().mapCoordsToPixel({1024.f, 768.f});
    const sf::Vector2i screen(static_cast<int>(desktop.width), static_cast<int>(desktop.height));
    EXPECT_TRUE(topLeft.x == 0 || topLeft.y == 0) << topLeft.x << ", " << topLeft.y;
    EXPECT_NEAR(topLeft.x, screen.x - bottomRight.x, 1);
    EXPECT_NEAR(topLeft.y, screen.y - bottomRight.y, 1);
    EXPECT_NEAR((bottomRight.x - topLeft.x) * 3, (bottomRight.y - topLeft.y) * 4, 4);
    const sf::Vector2i turret = app->window().mapCoordsToPixel(buttonCentre(0));
    stepWith({click(static_cast<float>(turret.x), static_cast<float>(turret.y))});
    EXPECT_EQ(app->selectedBuildType(), TurretSite);

    stepWith({keyPress(sf::Keyboard::F11)});
    EXPECT_FALSE(app->preferences().fullscreen());
    waitForWindowSize({1024, 768});
    EXPECT_FALSE(savedSettings().fullscreen);
    EXPECT_EQ(app->window().mapPixelToCoords({969, 215}), sf::Vector2f(969.f, 215.f));
    // The world went on as if nothing happened: three steps since, and nothing else changed.
    EXPECT_EQ(app->tickCount(), 4u);
    EXPECT_EQ(app->world().state.tileMap.tiles, before.tileMap.tiles);
}
