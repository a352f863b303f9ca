// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "replay/Replay.hpp"

#include <ctime>
#include <filesystem>
#include <optional>

/// The saved replays of finished games, in one folder of the player's data folder: per map the
/// ten written last and the map's best (see GameResult::beats) are kept, older ones removed.
///
/// A replay is saved as "<map>-<date>-<result>.qrp", such as "open-halls-20261216-134502-won.qrp"
/// (a second game ended in the same second gets "-2" after its result, and so on; a map name too
/// long for the file system is cut). Saving is a nicety: a folder that cannot be written loses
/// the replay, never the game.
class ReplayShelf
{
public:
    /// Newest replays kept per map, besides its best.
    static constexpr std::size_t KeptPerMap = 10;

    /// The player's shelf: "replays" in the player's data folder (see RecordBook::playerFolder()).
    ReplayShelf() : ReplayShelf(playerShelf()) {}

    /// A shelf in that folder; an empty path saves nothing.
    explicit ReplayShelf(std::filesystem::path folder) : m_folder(std::move(folder)) {}

    /// The folder of the player's replays: "replays" in the player's data folder, or an empty
    /// path when there is none.
    static std::filesystem::path playerShelf();

    /// Writes the replay whole to a temporary file renamed into place, then removes the map's
    /// replays beyond the ten written last (this one the first of them) and the best; files named
    /// like its replays that do not start as a replay file are left alone. The file written, or
    /// none on any failure and for a map without humans or without zombies (no game to watch).
    std::optional<std::filesystem::path> save(const Replay& replay, std::time_t when = std::time(nullptr)) const;

    /// The map's name as it starts its replays' file names: lower case letters and digits, any
    /// other run of characters one hyphen ("Open halls" gives "open-halls"), cut to at most
    /// maxLength characters.
    static std::string fileStem(const std::string& mapName, std::size_t maxLength = std::string::npos);

    const std::filesystem::path& folder() const { return m_folder; }

private:
    /// Removes the map's replays other than the ten written last, the newest of them the one
    /// just saved, and the best.
    void prune(const std::string& stem, const std::filesystem::path& newest) const;

    std::filesystem::path m_folder; ///< Where the replays are; empty: nowhere
};
