// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "app/StartOptions.hpp"
#include "audio/MusicPlayer.hpp"
#include "audio/SoundPlayer.hpp"
#include "progress/Settings.hpp"

#include <SFML/System/Vector2.hpp>
#include <SFML/Window/ContextSettings.hpp>
#include <SFML/Window/VideoMode.hpp>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

/// The player's settings as this run uses and keeps them: the window's mode, the sound's
/// volumes and silence, the game speed a game starts at and the palette of the colours that tell
/// something. Every change is written to the settings file at once; a failure to write is not
/// reported and the game plays on.
class Preferences
{
public:
    /// The two volumes that the player sets.
    enum class Volume
    {
        Music,
        Effects
    };

    /// The player's settings file, and the options over it for this run.
    explicit Preferences(const StartOptions& options);

    /// The window's video mode: the desktop's in fullscreen, else the size kept in the settings,
    /// within the desktop's.
    sf::VideoMode windowMode() const;

    /// The window's style: fullscreen, or a resizable window with a title bar and a close button.
    std::uint32_t windowStyle() const;

    /// The window's OpenGL settings, with this run's antialiasing level.
    sf::ContextSettings windowContext() const;

    /// Sets the sound's silence and volumes as the player left them.
    void applySound(SoundPlayer& sounds, MusicPlayer& music) const;

    /// Switches between a window and the whole screen, in the settings; the window is opened
    /// anew by its owner.
    void toggleFullscreen();

    /// Keeps the size of a window that is not fullscreen, which has just changed.
    void resized(sf::Vector2u size);

    /// Silences or restores sound effects and music.
    void toggleMute();

    /// Makes the music or the effects one step louder (positive steps) or quieter (negative),
    /// within 0 to 100 %, and shows the new volume for a moment, while muted with the mute key's
    /// name (`muteKeys`) that brings the sound back.
    void changeVolume(Volume volume, int steps, SoundPlayer& sounds, MusicPlayer& music, const std::string& muteKeys);

    /// Keeps the game speed the player chose.
    void keepSpeed(unsigned speed);

    /// Turns to the next palette, and names it on the screen for a moment.
    void cyclePalette();

    /// Counts a fixed step off the moment the note shows for.
    void countStep();

    /// The volume or the palette just changed, as it shows on the screen ("Music volume 40%");
    /// none once it has shown for its moment, a second and a half of fixed steps (paused or not).
    std::optional<std::string> volumeNote() const;

    bool muted() const { return m_muted; }
    bool fullscreen() const { return m_fullscreen; }
    unsigned antialiasing() const { return m_antialiasing; }
    const Settings& settings() const { return m_settings; }

private:
    /// Writes the settings file.
    void save();

    std::filesystem::path m_settingsFile; ///< The player's settings file; empty: kept in memory only
    Settings m_settings;                  ///< The player's settings, as they are kept
    bool m_fullscreen;                    ///< The window fills the screen
    unsigned m_antialiasing;              ///< The window's antialiasing level in this run
    bool m_muted;                         ///< Sound effects and music are silenced
    std::string m_volumeNote;             ///< The volume or palette last changed, as the screen shows it
    unsigned m_volumeNoteSteps = 0;       ///< Fixed steps the note still shows for
};
