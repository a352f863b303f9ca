// The real game's screen and settings: what the player sets survives a restart, the picture
// fills a window of another size in proportion, and a bad antialiasing level in the environment
// is only warned about.

#include "app/Settings.hpp"
#include "e2e/GameWindow.hpp"
#include "e2e/PlayScreen.hpp"
#include "support/EnvironmentVariable.hpp"
#include "support/GameDirectory.hpp"
#include "support/GameProcess.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

namespace
{
/// The colour of the status labels ("Speed 2x", "Muted") under the live numbers.
const sf::Color LabelText(235, 235, 235);

/// Where the status labels stand in the 1024 x 768 window, right of the map, above the build menu.
const sf::IntRect LabelArea(920, 112, 100, 40);

/// The title's colour on the title screen.
const sf::Color TitleText(60, 135, 190);

/// Whether the status labels show.
bool labelsShown(const sf::Image& image)
{
    return pixelsNear(image, LabelArea, LabelText, 30) > 20;
}

/// Waits until the settings file satisfies the condition; false when it does not in time.
bool waitForSettings(const GameDirectory& directory, const std::function<bool(const Settings&)>& condition)
{
    const sf::Clock clock;
    while (clock.getElapsedTime() < sf::seconds(30))
    {
        if (std::filesystem::exists(directory.settingsFile()) && condition(Settings::load(directory.settingsFile())))
            return true;
        sf::sleep(sf::milliseconds(50));
    }
    return false;
}

/// Quits the game with Escape and gives its exit status, if it ends in time.
std::optional<int> quit(GameWindow& window, GameProcess& game)
{
    window.press("Escape");
    return game.waitForExit(sf::seconds(30));
}

/// Screenshots of a window of any size, until one of that size satisfies the condition.
std::optional<sf::Image> waitForPicture(const GameWindow& window, sf::Vector2u size,
                                        const std::function<bool(const sf::Image&)>& condition)
{
    const sf::Clock clock;
    while (clock.getElapsedTime() < sf::seconds(60))
    {
        const sf::Image image = window.screenshot();
        if (image.getSize() == size && condition(image))
            return image;
        sf::sleep(sf::milliseconds(50));
    }
    return std::nullopt;
}
} // namespace

TEST(SettingsRun, SpeedMuteAndVolumesOutliveARestart)
{
    GameDirectory directory;
    {
        GameProcess game;
        GameWindow window(game, sf::seconds(60));
        ASSERT_TRUE(window.found()) << game.errorOutput();
        window.click(500, 400);
        ASSERT_TRUE(window.waitFor([](const sf::Image& image) { return !labelsShown(image); }, sf::seconds(30)));
        window.press("f");
        window.press("m");
        window.press("minus");
        window.press("shift+minus");
        EXPECT_TRUE(
            waitForSettings(directory, [](const Settings& s)
                            { return s.speed == 2 && s.muted && s.effectsVolume == 90 && s.musicVolume == 90; }))
            << "settings on disk:\n"
            << Settings::load(directory.settingsFile()).write();
        EXPECT_TRUE(window.waitFor(labelsShown, sf::seconds(30))) << "no speed and mute labels";
        EXPECT_EQ(quit(window, game), std::optional<int>(0)) << game.errorOutput();
    }
    {
        // The game comes back as it was left: the labels show at once in play, and the volumes
        // go on from where they were.
        GameProcess game;
        GameWindow window(game, sf::seconds(60));
        ASSERT_TRUE(window.found()) << game.errorOutput();
        window.click(500, 400);
        EXPECT_TRUE(window.waitFor(labelsShown, sf::seconds(30))) << "no speed and mute labels after the restart";
        window.press("minus");
        window.press("shift+equal");
        window.press("f");
        window.press("m");
        EXPECT_TRUE(
            waitForSettings(directory, [](const Settings& s)
                            { return s.speed == 4 && !s.muted && s.effectsVolume == 80 && s.musicVolume == 100; }))
            << "settings on disk:\n"
            << Settings::load(directory.settingsFile()).write();
        EXPECT_EQ(quit(window, game), std::optional<int>(0)) << game.errorOutput();
    }
}

TEST(SettingsRun, ThePictureFillsAWindowOfAnotherSizeInProportion)
{
    GameDirectory directory;
    Settings wide;
    wide.windowWidth = 1600;
    wide.windowHeight = 900;
    ASSERT_TRUE(wide.save(directory.settingsFile()));
    GameProcess game;
    GameWindow window(game, sf::seconds(60));
    ASSERT_TRUE(window.found()) << game.errorOutput();

    // 1600 x 900 shows the picture 1.171875 times as large, 1200 x 900, with bars of 200 pixels
    // left and right: black, and the title screen's backdrop and title only between them.
    const auto widePicture = [](const sf::Image& image)
    {
        return pixelsNear(image, {0, 0, 200, 900}, Black, 0) == 200 * 900 &&
               pixelsNear(image, {1400, 0, 200, 900}, Black, 0) == 200 * 900 &&
               near(image.getPixel(1020, 762), TitleOverBlack) && near(image.getPixel(205, 5), TitleOverBlack) &&
               pixelsNear(image, {200, 0, 1200, 900}, TitleText) > 300;
    };
    const std::optional<sf::Image> shot = waitForPicture(window, {1600, 900}, widePicture);
    ASSERT_TRUE(shot.has_value()) << "no scaled title screen in the 1600 x 900 window";

    // Made smaller by the player (here, xdotool): 1280 x 720 shows it 960 x 720, bars of 160.
    GameProcess::run("timeout 10 xdotool windowsize " + window.id() + " 1280 720");
    const auto smallerPicture = [](const sf::Image& image)
    {
        return pixelsNear(image, {0, 0, 160, 720}, Black, 0) == 160 * 720 &&
               pixelsNear(image, {1120, 0, 160, 720}, Black, 0) == 160 * 720 &&
               near(image.getPixel(165, 5), TitleOverBlack) && near(image.getPixel(1115, 715), TitleOverBlack);
    };
    EXPECT_TRUE(waitForPicture(window, {1280, 720}, smallerPicture).has_value())
        << "no scaled title screen in the 1280 x 720 window";
    EXPECT_TRUE(
        waitForSettings(directory, [](const Settings& s) { return s.windowWidth == 1280 && s.windowHeight == 720; }));
    EXPECT_EQ(quit(window, game), std::optional<int>(0)) << game.errorOutput();
}

TEST(SettingsRun, ABadAntialiasingLevelInTheEnvironmentIsIgnoredWithAWarning)
{
    GameDirectory directory;
    const EnvironmentVariable level("QUARANTIDE_ANTIALIASING", "sixteen");
    GameProcess game;
    GameWindow window(game, sf::seconds(60));
    ASSERT_TRUE(window.found()) << game.errorOutput();
    EXPECT_TRUE(window.waitFor(
        [](const sf::Image& image) {
            return pixelsNear(image, {0, 0, 1024, 768}, TitleText) > 200;
        },
        sf::seconds(30)));
    EXPECT_EQ(quit(window, game), std::optional<int>(0));
    EXPECT_NE(game.errorOutput().find("quarantide: QUARANTIDE_ANTIALIASING='sixteen' is not an antialiasing level (0, "
                                      "2, 4 or 8): it is ignored\n"),
              std::string::npos)
        << game.errorOutput();
    EXPECT_EQ(game.errorOutput().find("EXCEPTION"), std::string::npos) << game.errorOutput();
}
