// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "progress/MapIdentity.hpp"
#include "replay/Replay.hpp"

#include <filesystem>
#include <iostream>
#include <optional>
#include <set>
#include <string>

/// The games left in play, one per map, kept in the player's data folder as
/// "saved-<map>.replay" (the map's name as its replays start theirs, see ReplayShelf::fileStem):
/// the replay so far of the game, with the steps played (see ReplayFormat.hpp), written whole to
/// a temporary file renamed into place, so that a game stopped at any moment leaves the last
/// whole one.
///
/// A saved game that cannot be read, or whose map has changed since, is set aside (renamed to
/// "saved-<map>.replay.set-aside", an older one of that name replaced) with one line on the
/// warning stream and is not offered; one of a newer version of the game is left as it is and
/// refused with one line.
class SavedGames
{
public:
    /// Start and end of a saved game's file name.
    static constexpr const char* Prefix = "saved-";
    static constexpr const char* Extension = ".replay";
    /// Added to the name of a saved game set aside.
    static constexpr const char* SetAsideExtension = ".set-aside";

    /// The player's saved games: in the player's data folder (see RecordBook::playerFolder()).
    SavedGames();

    /// Saved games in the given folder, said on the given stream; an empty path keeps none.
    explicit SavedGames(std::filesystem::path folder, std::ostream& warnings = std::cerr);

    /// The saved game's file of the map with that name; an empty path when none are kept.
    std::filesystem::path fileOf(const std::string& mapName) const;

    /// How a saved game is written: put on the disk before it replaces the one before (when the
    /// game is closed), or left to the system (after each recording: no wait for the disk, and a
    /// crash of the game still leaves a whole file; only a loss of power may lose it).
    enum class Write
    {
        Durable,
        Quick
    };

    /// Writes the game in play (a replay with its played steps) as its map's saved game, the one
    /// before it replaced; true when written whole.
    bool keep(const Replay& game, Write write = Write::Durable) const;

    /// Removes the map's saved game, if there is one.
    void forget(const std::string& mapName) const;

    /// The map's saved game, if it has one that continues on the map as it is now: one that cannot
    /// be read or is of another map is set aside, one of a newer version refused, each said once.
    std::optional<Replay> find(const MapIdentity& map);

    const std::filesystem::path& folder() const { return m_folder; }

private:
    /// Says the line once per file and run.
    void say(const std::filesystem::path& file, const std::string& line);

    /// Renames the file aside and says why.
    void setAside(const std::filesystem::path& file, const std::string& why);

    std::filesystem::path m_folder;         ///< Where the saved games are; empty: nowhere
    std::ostream& m_warnings;               ///< Where a saved game set aside or refused is said
    std::set<std::filesystem::path> m_said; ///< Files of a newer version said already this run
};
