// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "progress/PaletteChoice.hpp"
#include "progress/PictureSize.hpp"

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

/// What the player chose and keeps between games: fullscreen, the window's size, the music's and
/// the effects' volume, mute, the game speed, the window's antialiasing, whether the future is
/// worked out ahead for forward jumps, the palette of the colours that tell something, and the
/// keys the player gave the game's actions.
///
/// The settings are a nicety: a settings file that is missing, unreadable, damaged or cannot be
/// written never stops the game. The settings file ("settings.txt") is a small text file: the
/// line "quarantide settings 1", then one line per setting, its name, one space and its value.
/// A line that is not understood (a first line edited by hand too) is skipped and a setting
/// whose value is damaged keeps its default, alone:
///
///     quarantide settings 1
///     fullscreen no
///     window 1024 768
///     music-volume 100
///     effects-volume 100
///     mute no
///     speed 1
///     antialiasing 8
///     speculation yes
///     palette designed
///     key pause P
///     key next-map D
///
/// A `key` line gives an action a key, by names the settings hold as written: which actions
/// and keys the game knows is not theirs to say. The lines are kept in their order, so the
/// game writes them back as the player wrote them.
struct Settings
{
    /// One `key` line: an action's name and a key's name, each one word of visible characters.
    struct KeyChoice
    {
        std::string action; ///< The action, its spaces written as hyphens ("next-map")
        std::string key;    ///< The key's name ("Num1", "Space")

        bool operator==(const KeyChoice& other) const { return action == other.action && key == other.key; }
    };

    /// Name of the settings file in its folder.
    static constexpr const char* FileName = "settings.txt";

    /// Smallest window the game keeps: a smaller one shows the picture too small to play.
    static constexpr unsigned MinWindowSide = 160;

    /// Largest window side the game keeps, beyond any screen.
    static constexpr unsigned MaxWindowSide = 16384;

    /// Loudest volume, in percent; the quietest is 0.
    static constexpr int MaxVolume = 100;

    /// How much one press of a volume key changes a volume, in percent.
    static constexpr int VolumeStep = 10;

    /// Default antialiasing level: the window's designed eight samples per pixel.
    static constexpr unsigned DefaultAntialiasing = 8;

    bool fullscreen = false;                         ///< The game fills the screen
    unsigned windowWidth = PictureWidth;             ///< Width of the window when not fullscreen
    unsigned windowHeight = PictureHeight;           ///< Height of the window when not fullscreen
    int musicVolume = MaxVolume;                     ///< Music volume in percent
    int effectsVolume = MaxVolume;                   ///< Sound effects volume in percent
    bool muted = false;                              ///< All sound silenced
    unsigned speed = 1;                              ///< Game speed, in steps per fixed step
    unsigned antialiasing = DefaultAntialiasing;     ///< Antialiasing level of the window: 0, 2, 4 or 8
    bool speculation = true;                         ///< The future is worked out ahead on another core
    PaletteChoice palette = PaletteChoice::Designed; ///< Colours that tell something, for the player's eyes
    std::vector<KeyChoice> keys;                     ///< The `key` lines, in the order the file gives them

    bool operator==(const Settings& other) const;
    bool operator!=(const Settings& other) const { return !(*this == other); }

    /// Settings from the text of a settings file: the defaults, with every setting that the text
    /// gives a good value replaced. A byte-order mark before the text is skipped.
    static Settings read(std::string_view text);

    /// The text of the settings file for these settings, ending with a line feed.
    std::string write() const;

    /// Settings from the file; the defaults when it is missing or unreadable. Of a file larger
    /// than a settings file can be, its whole lines within the first 64 KiB are read.
    static Settings load(const std::filesystem::path& file);

    /// Writes the settings file whole (through a temporary file renamed over it), creating its
    /// folder if needed; a symbolic link is written through to its target, which keeps its
    /// permissions (0644 when new). True when written; on any failure nothing changes on disk.
    bool save(const std::filesystem::path& file) const;

    /// The settings file from the two environment values: "<XDG_CONFIG_HOME>/quarantide/settings.txt"
    /// when that is set and absolute, else "<HOME>/.config/quarantide/settings.txt" when HOME is set
    /// and absolute, else an empty path. Either value may be null.
    static std::filesystem::path playerFile(const char* xdgConfigHome, const char* home);

    /// The settings file from this process's environment (see above).
    static std::filesystem::path playerFile();

    /// An antialiasing level from its text: "0", "2", "4" or "8"; none for anything else.
    static std::optional<unsigned> antialiasingLevel(std::string_view text);

    /// The antialiasing level that the environment variable QUARANTIDE_ANTIALIASING asks for, from
    /// its value (null when it is not set). A bad value is ignored with one warning line.
    static std::optional<unsigned> environmentAntialiasing(const char* value, std::ostream& warnings);
};
