// SPDX-License-Identifier: GPL-3.0-or-later

#include "replay/ReplayWriter.hpp"

#include "replay/ReplayChecksum.hpp"
#include "replay/ReplayFormat.hpp"

#include <algorithm>
#include <cstdio>

namespace
{
/// The map name on one line: a line break in it becomes a space, and a name longer than a
/// replay holds is cut, between two characters.
std::string oneLine(std::string name)
{
    for (char& c : name)
    {
        if (c == '\n' || c == '\r')
            c = ' ';
    }
    // A name of exactly MaxMapNameBytes is kept whole. Past that, `name[end]` is the first byte to
    // be cut and is sure to exist, since the name is longer than `end`.
    if (name.size() > Replay::MaxMapNameBytes)
    {
        std::size_t end = Replay::MaxMapNameBytes;
        // In UTF-8 a byte of the form 10xxxxxx continues a character, so the cut moves back to the
        // byte that starts one. If a two-byte character sits at MaxMapNameBytes - 1 and
        // MaxMapNameBytes, `end` steps back once and the character goes whole, rather than leaving
        // half of it.
        while (end > 0 && (static_cast<unsigned char>(name[end]) & 0xc0) == 0x80)
            --end;
        name.resize(end);
    }
    return name;
}

// The step comes first, then a word for the kind and its operands, parted by single spaces: a jump
// to entry 3 kept at step 120 becomes "120 jump 3".
std::string actionLine(const TimedCommand& action)
{
    std::string line = std::to_string(action.step);
    const Command& command = action.command;
    switch (command.kind)
    {
    case Command::Kind::Build:
        line += " build " + std::to_string(command.buildType) + ' ' + std::to_string(command.tile.column) + ' ' +
                std::to_string(command.tile.row);
        break;
    case Command::Kind::Jump:
        line += " jump " + std::to_string(command.entry);
        break;
    case Command::Kind::EnterBranch:
        line += " enter " + std::to_string(command.branch) + ' ' + std::to_string(command.entry);
        break;
    case Command::Kind::Speed:
        line += " speed";
        break;
    case Command::Kind::Pause:
        line += " pause";
        break;
    default:
        // A replay keeps no other command.
        break;
    }
    return line + '\n';
}
} // namespace

std::string ReplayWriter::text(const Replay& replay)
{
    const GameResult& result = replay.result;
    // Only a replay that enters a future left behind needs the newer revision.
    const bool enters =
        std::any_of(replay.actions.begin(), replay.actions.end(),
                    [](const TimedCommand& action) { return action.command.kind == Command::Kind::EnterBranch; });
    std::string text = std::string(enters ? ReplayFormat::FirstLine : ReplayFormat::FirstLineWithoutEntering) + '\n';
    text += "map " + oneLine(replay.mapName) + '\n';
    text += "random " + std::to_string(replay.random.x) + ' ' + std::to_string(replay.random.carry) + ' ' +
            std::to_string(replay.playRandom.x) + ' ' + std::to_string(replay.playRandom.carry) + '\n';
    text += "speed " + std::to_string(replay.speed) + '\n';
    text += std::string("result ") + (result.won ? "won " : "lost ") + std::to_string(result.humansSaved) + ' ' +
            std::to_string(result.startingHumans) + ' ' + std::to_string(result.steps) + '\n';

    // Codes are written as the map reader reads them: signed.
    const TileMap& map = replay.map;
    text += "tiles " + std::to_string(map.side) + '\n';
    for (unsigned row = 0; row < map.side; ++row)
    {
        for (unsigned column = 0; column < map.side; ++column)
        {
            text += std::to_string(static_cast<int>(map.at(column, row)));
            // Codes are parted by one space and the last of a row is followed by the line break
            // alone, so no row ends in a blank.
            text += column + 1 == map.side ? '\n' : ' ';
        }
    }

    text += "actions " + std::to_string(replay.actions.size()) + '\n';
    for (const TimedCommand& action : replay.actions)
        text += actionLine(action);
    // The line is left out when no steps are given, and SavedGames::find tells a finished game's
    // replay from a game in play by that.
    if (replay.playedSteps)
        text += std::string(ReplayFormat::Played) + ' ' + std::to_string(*replay.playedSteps) + '\n';

    // Sixteen hexadecimal digits and the terminating null.
    char checksum[17];
    // The sum covers all the text so far, its last line break included, so every other line must
    // be added before this point.
    std::snprintf(checksum, sizeof checksum, "%016llx", static_cast<unsigned long long>(replayChecksum(text)));
    return text + ReplayFormat::Checksum + ' ' + checksum + '\n';
}
