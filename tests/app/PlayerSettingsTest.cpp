// SPDX-License-Identifier: GPL-3.0-or-later

// The player's settings in the game: read from the settings file at start, changed by the keys
// and kept in the file at once; a damaged or unwritable file never stops the game.

#include "ApplicationFixture.hpp"

#include "hud/KeyLine.hpp"
#include "sim/TileType.hpp"

#include <SFML/Audio/Listener.hpp>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace
{
class PlayerSettings : public ApplicationFixture
{
protected:
    void TearDown() override
    {
        // Mute is the sound device's, shared by every test of the program.
        sf::Listener::setGlobalVolume(100.f);
    }

    /// Writes the settings file of the game directory.
    void writeSettings(const std::string& text) const
    {
        std::filesystem::create_directories(directory->settingsFile().parent_path());
        std::ofstream(directory->settingsFile(), std::ios::binary | std::ios::trunc) << text;
    }

    /// The settings file as it is on disk now.
    std::string settingsText() const
    {
        std::ifstream in(directory->settingsFile(), std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    static sf::Event key(sf::Keyboard::Key code, bool shift)
    {
        sf::Event event = keyPress(code);
        event.key.shift = shift;
        return event;
    }
};
} // namespace

TEST_F(PlayerSettings, WithoutASettingsFileTheGameStartsAsDesignedAndWritesNothing)
{
    start(GameDirectory::defaultMap());
    EXPECT_EQ(app->preferences().settings(), Settings());
    EXPECT_EQ(app->session().speed(), 1u);
    EXPECT_FALSE(app->preferences().muted());
    EXPECT_FALSE(app->preferences().fullscreen());
    EXPECT_EQ(app->preferences().antialiasing(), 8u);
    EXPECT_EQ(app->window().getSize(), sf::Vector2u(1024, 768));
    EXPECT_EQ(app->sounds().volume(), 100.f);
    EXPECT_EQ(app->music().volume(), 100.f);
    clickAt({500.f, 500.f});
    steps(10);
    EXPECT_FALSE(std::filesystem::exists(directory->settingsFile()));
}

TEST_F(PlayerSettings, TheSettingsFileSetsTheGameUpAtStart)
{
    start(GameDirectory::defaultMap());
    writeSettings("quarantide settings 1\nfullscreen no\nwindow 800 600\nmusic-volume 30\neffects-volume 60\n"
                  "mute yes\nspeed 4\nantialiasing 0\nspeculation no\n");
    restartGame();
    EXPECT_EQ(app->session().speculation(), nullptr);
    EXPECT_EQ(app->session().speed(), 4u);
    EXPECT_TRUE(app->preferences().muted());
    EXPECT_EQ(sf::Listener::getGlobalVolume(), 0.f);
    EXPECT_EQ(app->sounds().volume(), 60.f);
    EXPECT_EQ(app->music().volume(), 30.f);
    EXPECT_EQ(app->preferences().antialiasing(), 0u);
    EXPECT_EQ(app->window().getSettings().antialiasingLevel, 0u);
    EXPECT_EQ(app->window().getSize(), sf::Vector2u(800, 600));
    // The picture is the designed one, shown smaller.
    EXPECT_EQ(app->renderer().targetSize(), sf::Vector2u(1024, 768));
    EXPECT_EQ(app->window().mapPixelToCoords({400, 300}), sf::Vector2f(512.f, 384.f));
    // Four steps of play a step.
    clickAt({500.f, 500.f});
    app->advance();
    EXPECT_EQ(app->tickCount(), 5u);
}

TEST_F(PlayerSettings, AWindowLargerThanTheScreenOpensAtTheScreensSize)
{
    start(GameDirectory::defaultMap());
    writeSettings("quarantide settings 1\nwindow 16384 600\n");
    restartGame();
    const sf::VideoMode desktop = sf::VideoMode::getDesktopMode();
    EXPECT_EQ(app->window().getSize(), sf::Vector2u(desktop.width, 600));
    EXPECT_EQ(app->renderer().targetSize(), sf::Vector2u(1024, 768));
    // The size kept is the player's until the window changes.
    EXPECT_EQ(app->preferences().settings().windowWidth, 16384u);
    // The window manager tells the game the size it opened at: that is not the player's choice.
    sf::Event opened;
    opened.type = sf::Event::Resized;
    opened.size = {desktop.width, 600};
    stepWith({opened});
    EXPECT_EQ(app->preferences().settings().windowWidth, 16384u);
    EXPECT_EQ(Settings::load(directory->settingsFile()).windowWidth, 16384u);
    EXPECT_EQ(settingsText(), "quarantide settings 1\nwindow 16384 600\n");
}

TEST_F(PlayerSettings, TheKeysChangeTheSettingsAndTheFileKeepsThem)
{
    start(GameDirectory::defaultMap());
    stepWith({keyPress(sf::Keyboard::F)});
    stepWith({keyPress(sf::Keyboard::M)});
    EXPECT_EQ(Settings::load(directory->settingsFile()).speed, 2u);
    EXPECT_TRUE(Settings::load(directory->settingsFile()).muted);

    struct Press
    {
        sf::Keyboard::Key code;
        bool shift;
        int music;        ///< Music volume after the press
        int effects;      ///< Effects volume after the press
        const char* note; ///< What the screen says
    };
    const Press presses[] = {
        {sf::Keyboard::Hyphen, false, 100, 90, "Effects volume 90% (muted: M)"},
        {sf::Keyboard::Subtract, false, 100, 80, "Effects volume 80% (muted: M)"},
        {sf::Keyboard::Equal, false, 100, 90, "Effects volume 90% (muted: M)"},
        // Already as loud as it goes.
        {sf::Keyboard::Equal, true, 100, 90, "Music volume 100% (muted: M)"},
        {sf::Keyboard::Hyphen, true, 90, 90, "Music volume 90% (muted: M)"},
        {sf::Keyboard::Add, true, 100, 90, "Music volume 100% (muted: M)"},
        {sf::Keyboard::Subtract, true, 90, 90, "Music volume 90% (muted: M)"},
    };
    for (const Press& press : presses)
    {
        SCOPED_TRACE(press.note);
        stepWith({key(press.code, press.shift)});
        EXPECT_EQ(app->preferences().settings().musicVolume, press.music);
        EXPECT_EQ(app->preferences().settings().effectsVolume, press.effects);
        EXPECT_EQ(app->music().volume(), static_cast<float>(press.music));
        EXPECT_EQ(app->sounds().volume(), static_cast<float>(press.effects));
        EXPECT_EQ(app->preferences().volumeNote(), std::optional<std::string>(press.note));
        EXPECT_EQ(Settings::load(directory->settingsFile()), app->preferences().settings());
    }
    // Down to silence, and no further.
    for (int i = 0; i < 12; ++i)
        stepWith({key(sf::Keyboard::Hyphen, false)});
    EXPECT_EQ(app->preferences().settings().effectsVolume, 0);
    stepWith({keyPress(sf::Keyboard::M)});
    stepWith({key(sf::Keyboard::Hyphen, false)});
    EXPECT_EQ(app->preferences().volumeNote(), std::optional<std::string>("Effects volume 0%"));
    // The note shows for a second and a half of the main loop's fixed steps, then goes.
    for (int i = 0; i < 89; ++i)
        app->advance();
    EXPECT_TRUE(app->preferences().volumeNote().has_value());
    app->advance();
    EXPECT_FALSE(app->preferences().volumeNote().has_value());

    // Every effect plays at the effects' volume, those playing and those to come.
    stepWith({key(sf::Keyboard::Equal, false)});
    app->sounds().play("turret-shoot.wav");
    if (app->sounds().output() == SoundOutput::Device)
    {
        ASSERT_FALSE(app->sounds().playingSounds().empty());
        // The device keeps a gain from 0 to 1, so the percent comes back rounded.
        EXPECT_NEAR(app->sounds().playingSounds().back().getVolume(), 10.f, 0.01f);
        stepWith({key(sf::Keyboard::Equal, false)});
        EXPECT_NEAR(app->sounds().playingSounds().back().getVolume(), 20.f, 0.01f);
    }

    // Another game finds them all as they were left.
    const Settings left = app->preferences().settings();
    restartGame();
    EXPECT_EQ(app->preferences().settings(), left);
    EXPECT_EQ(app->session().speed(), 2u);
    EXPECT_FALSE(app->preferences().muted());
    EXPECT_EQ(app->music().volume(), 90.f);
    EXPECT_EQ(app->sounds().volume(), static_cast<float>(left.effectsVolume));
    EXPECT_FALSE(app->preferences().volumeNote().has_value());
}

TEST_F(PlayerSettings, ADamagedFileCostsOnlyItsDamagedValuesAndIsWrittenWholeAtTheNextChange)
{
    start(GameDirectory::defaultMap());
    writeSettings("quarantide settings 1\nspeed 9\nmute maybe\nmusic-volume 40\nwindow 900 -5\n\xff\xfe\n");
    restartGame();
    EXPECT_EQ(app->session().speed(), 1u);
    EXPECT_FALSE(app->preferences().muted());
    EXPECT_EQ(app->music().volume(), 40.f);
    EXPECT_EQ(app->window().getSize(), sf::Vector2u(1024, 768));
    stepWith({keyPress(sf::Keyboard::F)});
    Settings expected;
    expected.musicVolume = 40;
    expected.speed = 2;
    EXPECT_EQ(settingsText(), expected.write());

    // Not ours at all: the defaults, and the game plays.
    writeSettings("\x89PNG\r\n\x1a\n");
    restartGame();
    EXPECT_EQ(app->preferences().settings(), Settings());
    clickAt({500.f, 500.f});
    steps(5);
    EXPECT_EQ(app->tickCount(), 6u);
}

TEST_F(PlayerSettings, SettingsThatCannotBeKeptStillChangeTheGame)
{
    struct Blocker
    {
        const char* name;
        void (*block)(const std::filesystem::path& settingsFile);
    };
    const Blocker blockers[] = {
        // A file where the game's settings folder should be.
        {"FileForFolder",
         [](const std::filesystem::path& file)
         {
             std::filesystem::create_directories(file.parent_path().parent_path());
             std::ofstream(file.parent_path()) << "in the way";
         }},
        // A folder where the settings file should be.
        {"FolderForFile", [](const std::filesystem::path& file) { std::filesystem::create_directories(file / "x"); }},
        // A pipe where the settings file should be: never opened, so the game does not wait on it.
        {"PipeForFile",
         [](const std::filesystem::path& file)
         {
             std::filesystem::create_directories(file.parent_path());
             mkfifo(file.c_str(), 0600);
         }},
    };
    for (const Blocker& blocker : blockers)
    {
        SCOPED_TRACE(blocker.name);
        start(GameDirectory::defaultMap());
        app.reset();
        blocker.block(directory->settingsFile());
        restartGame();
        EXPECT_EQ(app->preferences().settings(), Settings());
        stepWith({keyPress(sf::Keyboard::F)});
        stepWith({keyPress(sf::Keyboard::Hyphen)});
        EXPECT_EQ(app->session().speed(), 2u);
        EXPECT_EQ(app->sounds().volume(), 90.f);
        clickAt({500.f, 500.f});
        app->advance();
        EXPECT_EQ(app->tickCount(), 3u);
    }
}

TEST_F(PlayerSettings, TheOptionsChangeOneRunAndNotTheSettingsKept)
{
    start(GameDirectory::defaultMap());
    writeSettings("quarantide settings 1\nantialiasing 4\n");
    app.reset();
    app = std::make_unique<Application>(StartOptions{false, 0u});
    EXPECT_EQ(app->preferences().antialiasing(), 0u);
    EXPECT_EQ(app->window().getSettings().antialiasingLevel, 0u);
    stepWith({keyPress(sf::Keyboard::F)});
    EXPECT_EQ(Settings::load(directory->settingsFile()).antialiasing, 4u);
    EXPECT_EQ(Settings::load(directory->settingsFile()).speed, 2u);

    app.reset();
    app = std::make_unique<Application>(StartOptions{true, std::nullopt});
    EXPECT_TRUE(app->preferences().fullscreen());
    EXPECT_EQ(app->preferences().antialiasing(), 4u);
    EXPECT_FALSE(app->preferences().settings().fullscreen);
}

TEST_F(PlayerSettings, AChangedVolumeShowsAtTheTopForAMoment)
{
    start(GameDirectory::defaultMap());
    clickAt({500.f, 500.f});
    // Bright text pixels at the top middle of the picture, right of the small map.
    const auto brightPixelsAtTheTop = [this]
    {
        const sf::Image image = drawnFrame();
        int count = 0;
        for (unsigned y = 10; y < 45; ++y)
            for (unsigned x = 400; x < 624; ++x)
                count += image.getPixel(x, y).r > 180 ? 1 : 0;
        return count;
    };
    EXPECT_EQ(brightPixelsAtTheTop(), 0);
    stepWith({key(sf::Keyboard::Hyphen, true)});
    EXPECT_GT(brightPixelsAtTheTop(), 50);
    for (int i = 0; i < 90; ++i)
        app->advance();
    EXPECT_EQ(brightPixelsAtTheTop(), 0);
}

TEST_F(PlayerSettings, KeysBoundInTheSettingsFileAreTheGamesAndKeptWhenItWritesThem)
{
    start(RoomWithAWallMap);
    const std::string keyLines =
        "key turret Q\nkey turret K\nkey pause Banana\nkey again Space\nkey fly Q\nkey mute N\n";
    writeSettings("quarantide settings 1\nspeed 2\n" + keyLines);
    testing::internal::CaptureStderr();
    restartGame();
    const std::string warnings = testing::internal::GetCapturedStderr();
    EXPECT_NE(warnings.find("key pause Banana"), std::string::npos) << warnings;
    EXPECT_NE(warnings.find("key fly Q"), std::string::npos) << warnings;
    // One line each, among whatever else the window's start says.
    std::size_t settingsLines = 0;
    for (std::size_t at = warnings.find("quarantide: settings:"); at != std::string::npos;
         at = warnings.find("quarantide: settings:", at + 1))
        ++settingsLines;
    EXPECT_EQ(settingsLines, 2u) << warnings;

    // The bound keys in place of the turret's own; the bad line leaves pause its own key.
    const auto triggers = [this](sf::Keyboard::Key key, const char* action)
    {
        ActionMap actions = app->actions();
        actions.clearEvents();
        actions.pushEvent(keyPress(key));
        return actions.isActive(action);
    };
    EXPECT_TRUE(triggers(sf::Keyboard::Q, "turret"));
    EXPECT_TRUE(triggers(sf::Keyboard::K, "turret"));
    EXPECT_FALSE(triggers(sf::Keyboard::Num1, "turret"));
    EXPECT_FALSE(triggers(sf::Keyboard::Numpad1, "turret"));
    EXPECT_TRUE(triggers(sf::Keyboard::Space, "pause"));
    EXPECT_TRUE(triggers(sf::Keyboard::Space, "again"));
    EXPECT_FALSE(triggers(sf::Keyboard::Return, "again"));
    clickAt({500.f, 500.f});
    stepWith({keyPress(sf::Keyboard::Num1)});
    EXPECT_EQ(app->selectedBuildType(), NoBuildType);
    stepWith({keyPress(sf::Keyboard::K)});
    EXPECT_EQ(app->selectedBuildType(), TurretSite);

    // The lines the player reads name the bound keys.
    EXPECT_NE(keyLine(ControlsLine, ControlsLineBetween, app->hud().keys).find("Q K 2 3 build"), std::string::npos);
    EXPECT_EQ(keyLine(EndScreenLine, EndScreenLineBetween, app->hud().keys).find("Space: play again"), 0u);

    // A change the game writes keeps the player's key lines, the bad ones too, as written.
    stepWith({keyPress(sf::Keyboard::M)});
    EXPECT_FALSE(app->preferences().muted());
    stepWith({keyPress(sf::Keyboard::N)});
    EXPECT_TRUE(app->preferences().muted());
    // The note of a volume changed meanwhile names the key that brings the sound back.
    stepWith({keyPress(sf::Keyboard::Hyphen)});
    EXPECT_EQ(app->preferences().volumeNote(), "Effects volume 90% (muted: N)");
    const std::string text = settingsText();
    EXPECT_NE(text.find("mute yes\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\n" + keyLines), std::string::npos) << text;
}
