// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

/// The replay file's words, shared by its reader and its writer. A replay file is text:
///
///     quarantide replay 1
///     map Open halls
///     random 1765889121 0 3316054211 1541287394
///     speed 1
///     result won 7 9 11520
///     tiles 23
///     1 1 1 ... (one line of codes per row of the map)
///     actions 3
///     540 build 4 11 6
///     900 jump 3
///     1200 speed
///     checksum 8f3a5c2e0b1d4967
///
/// A saved game, a game still in play, is the same file with one more line before the checksum,
/// "played 1380": the steps played so far. Its result line holds the humans left and the game
/// time so far, as lost.
namespace ReplayFormat
{
/// The format's revision, the number its first line ends with.
inline constexpr unsigned Revision = 1;
/// First line: names the format and its revision.
inline constexpr const char* FirstLine = "quarantide replay 1";
/// What the first line of every revision starts with.
inline constexpr const char* FirstLinePrefix = "quarantide replay ";
/// Keyword of the last line, followed by the checksum of everything above it in 16 hex digits.
inline constexpr const char* Checksum = "checksum";
/// Keyword of a saved game's line of the steps played so far.
inline constexpr const char* Played = "played";
} // namespace ReplayFormat
