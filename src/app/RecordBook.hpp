#pragma once

#include "app/GameResult.hpp"

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>

/// The best result on each map, kept between games in a small text file of the player's data
/// folder, keyed by the map's shown name.
///
/// The records are a nicety: a record file that is missing, unreadable, corrupt or cannot be
/// written never stops the game and is never reported. The book then starts empty, and what
/// cannot be saved lives on in memory until the game ends.
///
/// The record file ("records.txt") starts with the line "quarantide records 1"; then one line
/// per map: "won" or "lost", the humans saved, the humans the map starts with, the game time
/// played in steps of 1/60 s, and after one space the map's name to the end of the line, with
/// a backslash, a line feed and a carriage return written as "\\", "\n" and "\r":
///
///     quarantide records 1
///     won 7 9 11520 First Room
///     lost 0 12 5400 The Long Hall
class RecordBook
{
public:
    /// Name of the record file in its folder.
    static constexpr const char* FileName = "records.txt";

    /// The player's book: kept in playerFolder(), loaded at once.
    RecordBook();

    /// A book kept in the given folder, loaded at once; an empty path keeps it in memory only.
    explicit RecordBook(std::filesystem::path folder);

    /// The game's data folder from the two environment values: "<XDG_DATA_HOME>/quarantide" when
    /// that is set and absolute, else "<HOME>/.local/share/quarantide" when HOME is set and absolute,
    /// else an empty path. Either value may be null.
    static std::filesystem::path playerFolder(const char* xdgDataHome, const char* home);

    /// The game's data folder from this process's environment (see above).
    static std::filesystem::path playerFolder();

    /// The record file, or an empty path for a book kept in memory only.
    std::filesystem::path file() const;

    /// Replaces the records by those of the record file. A missing or unreadable file, one that is
    /// too large or does not start with the record file's first line gives no records; a line that
    /// cannot be read is skipped, and the other lines are kept.
    void load();

    /// The best result kept for the map, if any.
    std::optional<GameResult> best(const std::string& mapName) const;

    /// Number of maps with a result.
    std::size_t size() const { return m_records.size(); }

    /// Keeps a finished game's result when the map has none yet or the result beats it (see
    /// GameResult::beats); true when it became the map's new best. Invalid results are never kept.
    /// Only memory changes: save() writes the book.
    bool offer(const std::string& mapName, const GameResult& result);

    /// Writes the book to the record file, atomically: first the better of each map's results in
    /// the book and in the file as it is now (another game may have saved since), then written to
    /// a temporary file in the same folder and renamed over the record file, creating the folder
    /// if needed. True when written; on any failure nothing changes on disk and nothing is said.
    bool save();

    /// The map's best for the screen, e.g. "Best: 7 of 9 saved, won in 3:12", or "No result yet".
    std::string describeBest(const std::string& mapName) const;

    /// A result for the screen: "Best: 7 of 9 saved, won in 3:12" or "Best: 0 of 9 saved, lost
    /// after 1:05:00". Game time is shown in whole seconds, rounded down.
    static std::string describe(const GameResult& result);

private:
    /// Records read from the record file; empty when it cannot be used.
    std::map<std::string, GameResult> read() const;

    /// Keeps the result when it beats the map's best; true when it did.
    static bool keepBetter(std::map<std::string, GameResult>& records, const std::string& mapName,
                           const GameResult& result);

    std::filesystem::path m_folder;              ///< Folder of the record file; empty: memory only
    std::map<std::string, GameResult> m_records; ///< Best result per map name
};
