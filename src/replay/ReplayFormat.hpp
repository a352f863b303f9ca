// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

/// The replay file's words, shared by its reader and its writer. A replay file is text:
///
///     quarantide replay 2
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
///     1500 enter 0 6
///     checksum 8f3a5c2e0b1d4967
///
/// An enter action enters the future left behind with that id (the futures are numbered as the
/// jumps back leave them) at its entry. Only revision 2 has it; a replay without one is written
/// as revision 1, which every version of the game reads.
///
/// A saved game, a game still in play, is the same file with one more line before the checksum,
/// "played 1380": the steps played so far. Its result line holds the humans left and the game
/// time so far, as lost.
namespace ReplayFormat
{
/// The newest revision, the number its first line ends with: a file of a later one was written
/// by a newer game.
inline constexpr unsigned Revision = 2;
/// First line: names the format and its revision.
inline constexpr const char* FirstLine = "quarantide replay 2";
/// First line of the revision before entering a future left behind was an action.
inline constexpr const char* FirstLineWithoutEntering = "quarantide replay 1";
/// What the first line of every revision starts with.
inline constexpr const char* FirstLinePrefix = "quarantide replay ";
/// Keyword of the last line, followed by the checksum of everything above it in 16 hex digits.
inline constexpr const char* Checksum = "checksum";
/// Keyword of a saved game's line of the steps played so far.
inline constexpr const char* Played = "played";
} // namespace ReplayFormat
