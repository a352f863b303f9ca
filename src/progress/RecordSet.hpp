// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "progress/GameResult.hpp"
#include "progress/MapIdentity.hpp"

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>

/// The best result on each map, keyed by the map's content, and the text of the record file
/// that holds them. Works on bytes only: RecordBook reads and writes the file.
///
/// The text starts with the line "quarantide records 2"; then one line per map: "won" or "lost",
/// the humans saved, the humans the map starts with, the game time played in steps of 1/60 s,
/// the map's content key, and after one space the map's name to the end of the line, with a
/// backslash, a line feed and a carriage return written as "\\", "\n" and "\r":
///
///     quarantide records 2
///     won 7 9 11520 3f29a6c01b7d4e85 First Room
///     lost 0 12 5400 - The Long Hall
///
/// A record file of the first revision ("quarantide records 1", lines without the key) knew its
/// maps by name only. Its lines are read as records of a name, written back with "-" for the key:
/// such a record counts for every map of that name until a result on a map of that name is kept
/// that it does not beat. Lines may end in a carriage return, and the text may start with a UTF-8
/// byte-order mark, as a text editor may leave them.
class RecordSet
{
public:
    /// The records of a record file's text; none when the text is not a record file (its first line
    /// is not one of the two revisions'), an empty set for empty text. A line that cannot be read
    /// is skipped, and of two lines for one map the better result is kept.
    static std::optional<RecordSet> parse(std::string_view text);

    /// The record file's text of these records.
    std::string text() const;

    /// The best result kept for the map: its own if it has one, else the record of its name from
    /// a first-revision file, if any.
    std::optional<GameResult> best(const MapIdentity& map) const;

    /// Keeps a finished game's result when it beats the map's best (see best() and
    /// GameResult::beats), or the map has none; true when it became the map's new best. Invalid
    /// results, and results on a map without a content key, are never kept.
    bool offer(const MapIdentity& map, const GameResult& result);

    /// Takes in the other set's records where they are better.
    void merge(const RecordSet& other);

    /// Number of records: one per map key, and one per name of a first-revision record.
    std::size_t size() const { return m_byContent.size() + m_byName.size(); }

private:
    /// A map's best result and the name it was played under.
    struct Kept
    {
        std::string name;  ///< The map's name
        GameResult result; ///< Its best result
    };

    /// Reads one record line into the set; false when the line cannot be read.
    bool parseLine(std::string_view line, bool withKey);

    /// Keeps the record under the key when it beats the one kept there, or none is.
    static void keepBetter(std::map<std::string, Kept>& records, const std::string& key, Kept kept);

    /// Drops every first-revision record for which a result on a map of its name is kept that it
    /// does not beat: that result has taken its place.
    void dropReplacedByName();

    std::map<std::string, Kept> m_byContent; ///< Best result per map content key
    std::map<std::string, Kept> m_byName;    ///< First-revision records, per map name
};
