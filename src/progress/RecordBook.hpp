// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "progress/GameResult.hpp"
#include "progress/MapIdentity.hpp"
#include "progress/RecordSet.hpp"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>

/// The best result on each map, kept between games in a small text file of the player's data
/// folder ("records.txt", see RecordSet for its text), keyed by the map's content.
///
/// The records are a nicety: a record file that is missing, unreadable, corrupt or cannot be
/// written never stops the game. The book then starts empty, and what cannot be saved lives on in
/// memory, tried again at the next save and once more when the book goes with the game. But no
/// record is ever lost: games saving at the same time take turns, each merging what the others
/// saved, and a record file that cannot be read whole is kept aside under a dated name, with one
/// line on the warning stream, rather than written over.
class RecordBook
{
public:
    /// Name of the record file in its folder.
    static constexpr const char* FileName = "records.txt";

    /// Name of the lock file beside it, through which saving games take turns.
    static constexpr const char* LockFileName = "records.lock";

    /// Longest a save waits for another game's save to finish before it gives up for now. A save
    /// takes a few milliseconds: a lock held longer is one no game lets go of soon, and the game
    /// must not stand still for it.
    static constexpr std::chrono::milliseconds LockWait{100};

    /// A record file larger than this is not read: it cannot be one the game wrote.
    static constexpr std::uintmax_t MaxFileBytes = 1024 * 1024;

    /// The player's book: kept in playerFolder(), loaded at once.
    RecordBook();

    /// A book kept in the given folder, loaded at once; an empty path keeps it in memory only.
    /// A record file kept aside is reported on the warning stream.
    explicit RecordBook(std::filesystem::path folder, std::ostream& warnings = std::cerr);

    /// Saves the results no save has written yet: the game is quitting, the last chance to keep
    /// them. If the lock cannot be had within LockWait, the file is written all the same (read,
    /// merged and replaced whole as ever). A save that fails then is said on the warning stream.
    ~RecordBook();

    RecordBook(const RecordBook&) = delete;
    RecordBook& operator=(const RecordBook&) = delete;

    /// The game's data folder from the two environment values: "<XDG_DATA_HOME>/quarantide" when
    /// that is set and absolute, else "<HOME>/.local/share/quarantide" when HOME is set and absolute,
    /// else an empty path. Either value may be null.
    static std::filesystem::path playerFolder(const char* xdgDataHome, const char* home);

    /// The game's data folder from this process's environment (see above).
    static std::filesystem::path playerFolder();

    /// The record file, or an empty path for a book kept in memory only.
    std::filesystem::path file() const;

    /// Replaces the records by those of the record file. A missing file, or one that cannot be
    /// read whole (unreadable, too large, not starting with a record file's first line), gives no
    /// records; a line that cannot be read is skipped, and the other lines are kept. The disk is
    /// left as it is.
    void load();

    /// The best result kept for the map, if any (see RecordSet::best).
    std::optional<GameResult> best(const MapIdentity& map) const;

    /// Number of records.
    std::size_t size() const { return m_records.size(); }

    /// Keeps a finished game's result when the map has none yet or the result beats it (see
    /// RecordSet::offer); true when it became the map's new best. Only memory changes: save()
    /// writes the book.
    bool offer(const MapIdentity& map, const GameResult& result);

    /// True when a result was kept that no save has written yet.
    bool hasUnsaved() const { return m_unsaved; }

    /// Writes the book to the record file, creating the folder if needed. While holding the lock
    /// (waiting at most LockWait for it), it reads the file as it is now and keeps the better of
    /// each map's results in the book and the file (another game may have saved since), removes
    /// the temporary files of saves that never finished, then writes a temporary file beside the
    /// record file and renames it over it: a reader sees the old file or the new one, never a
    /// part. A symbolic link is written through to its target; the file keeps its permissions
    /// (0644 when new). A record file that cannot be read whole is first kept aside under a dated
    /// name, and said so on the warning stream. True when written; on any failure the disk keeps
    /// what it had and the book keeps its results, to be saved by a later save or when the book
    /// goes, and one line on the warning stream says so (once until a save succeeds).
    bool save();

    /// The map's best for the screen, e.g. "Best: 7 of 9 saved, won in 3:12", or "No result yet".
    std::string describeBest(const MapIdentity& map) const;

    /// A result for the screen: "Best: 7 of 9 saved, won in 3:12" or "Best: 0 of 9 saved, lost
    /// after 1:05:00". Game time is shown in whole seconds, rounded down.
    static std::string describe(const GameResult& result);

private:
    /// Moves the unusable record file aside to a dated name beside it and says so; false when it
    /// cannot be moved.
    bool keepAside();

    /// Writes the book as save() does; without the lock when it cannot be had and `lockRequired`
    /// is false. Gives why the book could not be written, or none when it was.
    std::optional<std::string> write(bool lockRequired);

    std::filesystem::path m_folder; ///< Folder of the record file; empty: memory only
    std::ostream& m_warnings;       ///< Where a record file kept aside and a failed save are said
    RecordSet m_records;            ///< Best result per map
    bool m_unsaved = false;         ///< A result was kept since the last save that succeeded
    bool m_failureSaid = false;     ///< A failed save was said since the last save that succeeded
};
