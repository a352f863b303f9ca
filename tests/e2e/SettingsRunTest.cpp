// SPDX-License-Identifier: GPL-3.0-or-later

// The real game's screen and settings: what the player sets survives a restart, the picture
// fills a window of another size in proportion, and a bad antialiasing level in the environment
// is only warned about.

#include "progress/Settings.hpp"
#include "render/Palette.hpp"
#include "support/EnvironmentVariable.hpp"
#include "support/GameDirectory.hpp"
#include "support/PlayScreen.hpp"
#include "support/PlayedGame.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

namespace
{

/// Where the status labels stand in the 1024 x 768 window, right of the map, above the build menu.
const sf::IntRect LabelArea(920, 112, 100, 40);

/// Whether the status labels show.
bool labelsShown(const sf::Image& image)
{
    return pixelsNear(image, LabelArea, palette::LabelText, 30) > 20;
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
} // namespace

TEST(SettingsRun, SpeedMuteAndVolumesOutliveARestart)
{
    GameDirectory directory;
    {
        PlayedGame game;
        ASSERT_TRUE(game.startsPlay());
        ASSERT_TRUE(game.waitFor([](const sf::Image& image) { return !labelsShown(image); }, sf::seconds(30)));
        game.press("f");
        game.press("m");
        game.press("minus");
        game.press("shift+minus");
        EXPECT_TRUE(
            waitForSettings(directory, [](const Settings& s)
                            { return s.speed == 2 && s.muted && s.effectsVolume == 90 && s.musicVolume == 90; }))
            << "settings on disk:\n"
            << Settings::load(directory.settingsFile()).write();
        // The file as the game writes it, each line ended, the last one too.
        std::ifstream file(directory.settingsFile(), std::ios::binary);
        const std::string text{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
        EXPECT_EQ(text, Settings::load(directory.settingsFile()).write());
        ASSERT_FALSE(text.empty());
        EXPECT_EQ(text.back(), '\n');
        EXPECT_TRUE(game.waitFor(labelsShown, sf::seconds(30))) << "no speed and mute labels";
        EXPECT_TRUE(game.quits());
    }
    {
        // The game comes back as it was left: the labels show at once in play, and the volumes
        // go on from where they were.
        PlayedGame game;
        ASSERT_TRUE(game.startsPlay());
        EXPECT_TRUE(game.waitFor(labelsShown, sf::seconds(30))) << "no speed and mute labels after the restart";
        game.press("minus");
        game.press("shift+equal");
        game.press("f");
        game.press("m");
        EXPECT_TRUE(
            waitForSettings(directory, [](const Settings& s)
                            { return s.speed == 4 && !s.muted && s.effectsVolume == 80 && s.musicVolume == 100; }))
            << "settings on disk:\n"
            << Settings::load(directory.settingsFile()).write();
        EXPECT_TRUE(game.quits());
    }
}

TEST(SettingsRun, ThePictureFillsAWindowOfAnotherSizeInProportion)
{
    GameDirectory directory;
    // Wide and low, within the display's 1280 x 1024 so that a screenshot holds all of it.
    Settings wide;
    wide.windowWidth = 1260;
    wide.windowHeight = 720;
    ASSERT_TRUE(wide.save(directory.settingsFile()));
    PlayedGame game;
    ASSERT_TRUE(game.showsWindow());

    // 1260 x 720 shows the picture at 0.9375 of its size, 960 x 720, with bars of 150 pixels left
    // and right: black, and the title screen's backdrop and title only between them. The picture's
    // pixels (700, 650) and (1020, 760), beside the small map, show the backdrop over black.
    const auto widePicture = [](const sf::Image& image)
    {
        return pixelsNear(image, {0, 0, 150, 720}, Black, 0) == 150 * 720 &&
               pixelsNear(image, {1110, 0, 150, 720}, Black, 0) == 150 * 720 &&
               near(image.getPixel(806, 609), TitleOverBlack) && near(image.getPixel(1106, 712), TitleOverBlack) &&
               pixelsNear(image, {150, 0, 960, 720}, TitleText) > 200;
    };
    const std::optional<sf::Image> shot = game.waitFor(widePicture, sf::seconds(60), {1260, 720});
    ASSERT_TRUE(shot.has_value()) << "no scaled title screen in the 1260 x 720 window";

    // Made square by the player (here, xdotool): 1000 x 1000 shows it at 0.9765625 of its size,
    // 1000 x 750, with bars of 125 pixels above and below.
    game.resize({1000, 1000});
    const auto squarePicture = [](const sf::Image& image)
    {
        return pixelsNear(image, {0, 0, 1000, 125}, Black, 0) == 1000 * 125 &&
               pixelsNear(image, {0, 875, 1000, 125}, Black, 0) == 1000 * 125 &&
               near(image.getPixel(684, 760), TitleOverBlack) && near(image.getPixel(996, 867), TitleOverBlack) &&
               pixelsNear(image, {0, 125, 1000, 750}, TitleText) > 200;
    };
    EXPECT_TRUE(game.waitFor(squarePicture, sf::seconds(60), {1000, 1000}).has_value())
        << "no scaled title screen in the 1000 x 1000 window";
    EXPECT_TRUE(
        waitForSettings(directory, [](const Settings& s) { return s.windowWidth == 1000 && s.windowHeight == 1000; }));
    EXPECT_TRUE(game.quits());
}

TEST(SettingsRun, ABadAntialiasingLevelInTheEnvironmentIsIgnoredWithAWarning)
{
    GameDirectory directory;
    const EnvironmentVariable level("QUARANTIDE_ANTIALIASING", "sixteen");
    PlayedGame game;
    ASSERT_TRUE(game.showsWindow());
    EXPECT_TRUE(game.waitFor(
        [](const sf::Image& image) {
            return pixelsNear(image, {0, 0, 1024, 768}, TitleText) > 200;
        },
        sf::seconds(30)));
    EXPECT_TRUE(game.quits());
    EXPECT_NE(game.errorOutput().find("quarantide: QUARANTIDE_ANTIALIASING='sixteen' is not an antialiasing level (0, "
                                      "2, 4 or 8): it is ignored\n"),
              std::string::npos)
        << game.errorOutput();
    EXPECT_EQ(game.errorOutput().find("EXCEPTION"), std::string::npos) << game.errorOutput();
}
