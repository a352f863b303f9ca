// SPDX-License-Identifier: GPL-3.0-or-later

// The keys the player is told of are the keys the game answers to.

#include "ApplicationFixture.hpp"

#include "hud/KeyBindings.hpp"
#include "hud/KeyLine.hpp"
#include "sim/TileType.hpp"

#include <SFML/Audio/Listener.hpp>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace
{

class KeyBindingsTest : public ApplicationFixture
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

    /// Whether the key triggers the action in the game's own action map.
    bool triggers(sf::Keyboard::Key key, const char* action)
    {
        ActionMap actions = app->actions();
        actions.clearEvents();
        actions.pushEvent(keyPress(key));
        return actions.isActive(action);
    }
};

TEST_F(KeyBindingsTest, EveryListedKeyTriggersItsBoundAction)
{
    start(RoomWithAWallMap);
    for (const KeyBinding& binding : KeyBindings)
    {
        for (const std::vector<sf::Keyboard::Key>* keys : {&binding.keys, &binding.twins})
        {
            for (sf::Keyboard::Key key : *keys)
            {
                ActionMap actions = app->actions();
                actions.clearEvents();
                actions.pushEvent(keyPress(key));
                EXPECT_TRUE(actions.isActive(binding.action)) << binding.action << ", key " << key;
            }
        }
    }
}

TEST_F(KeyBindingsTest, AnUnlistedKeyTriggersNoKeyAction)
{
    start(RoomWithAWallMap);
    ActionMap actions = app->actions();
    actions.clearEvents();
    actions.pushEvent(keyPress(sf::Keyboard::Q));
    for (const KeyBinding& binding : KeyBindings)
        EXPECT_FALSE(actions.isActive(binding.action)) << binding.action;
}

TEST_F(KeyBindingsTest, KeysBoundInTheSettingsFileAreTheGamesAndKeptWhenItWritesThem)
{
    start(RoomWithAWallMap);
    const std::string keyLines =
        "key turret Q\nkey turret T\nkey pause Banana\nkey again Space\nkey fly Q\nkey mute N\n";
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
    EXPECT_TRUE(triggers(sf::Keyboard::Q, "turret"));
    EXPECT_TRUE(triggers(sf::Keyboard::T, "turret"));
    EXPECT_FALSE(triggers(sf::Keyboard::Num1, "turret"));
    EXPECT_FALSE(triggers(sf::Keyboard::Numpad1, "turret"));
    EXPECT_TRUE(triggers(sf::Keyboard::Space, "pause"));
    EXPECT_TRUE(triggers(sf::Keyboard::Space, "again"));
    EXPECT_FALSE(triggers(sf::Keyboard::Return, "again"));
    clickAt({500.f, 500.f});
    stepWith({keyPress(sf::Keyboard::Num1)});
    EXPECT_EQ(app->selectedBuildType(), NoBuildType);
    stepWith({keyPress(sf::Keyboard::T)});
    EXPECT_EQ(app->selectedBuildType(), TurretSite);

    // The lines the player reads name the bound keys.
    EXPECT_NE(keyLine(ControlsLine, ControlsLineBetween, app->hud().keys).find("Q T 2 3 build"), std::string::npos);
    EXPECT_EQ(keyLine(EndScreenLine, EndScreenLineBetween, app->hud().keys).find("Space: play again"), 0u);

    // A change the game writes keeps the player's key lines, the bad ones too, as written.
    stepWith({keyPress(sf::Keyboard::M)});
    EXPECT_FALSE(app->preferences().muted());
    stepWith({keyPress(sf::Keyboard::N)});
    EXPECT_TRUE(app->preferences().muted());
    // The note of a volume changed meanwhile names the key that brings the sound back.
    stepWith({keyPress(sf::Keyboard::Hyphen)});
    EXPECT_EQ(app->preferences().volumeNote(), "Effects volume 90% (muted: N)");
    std::ifstream in(directory->settingsFile(), std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    EXPECT_NE(text.str().find("mute yes\n"), std::string::npos) << text.str();
    EXPECT_NE(text.str().find("\n" + keyLines), std::string::npos) << text.str();
}

} // namespace
