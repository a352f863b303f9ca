// SPDX-License-Identifier: GPL-3.0-or-later

#include "replay/ReplayWriter.hpp"

#include "replay/ReplayChecksum.hpp"
#include "replay/ReplayFormat.hpp"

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
    if (name.size() > Replay::MaxMapNameBytes)
    {
        std::size_t end = Replay::MaxMapNameBytes;
        while (end > 0 && (static_cast<unsigned char>(name[end]) & 0xc0) == 0x80)
            --end;
        name.resize(end);
    }
    return name;
}

std::string actionLine(const ReplayAction& action)
{
    std::string line = std::to_string(action.step);
    switch (action.kind)
    {
    case ReplayAction::Kind::Build:
        line += " build " + std::to_string(action.buildType) + ' ' + std::to_string(action.column) + ' ' +
                std::to_string(action.row);
        break;
    case ReplayAction::Kind::Jump:
        line += " jump " + std::to_string(action.entry);
        break;
    case ReplayAction::Kind::Speed:
        line += " speed";
        break;
    case ReplayAction::Kind::Pause:
        line += " pause";
        break;
    }
    return line + '\n';
}
} // namespace

std::string ReplayWriter::text(const Replay& replay)
{
    const GameResult& result = replay.result;
    std::string text = std::string(ReplayFormat::FirstLine) + '\n';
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
            text += column + 1 == map.side ? '\n' : ' ';
        }
    }

    text += "actions " + std::to_string(replay.actions.size()) + '\n';
    for (const ReplayAction& action : replay.actions)
        text += actionLine(action);

    char checksum[17];
    std::snprintf(checksum, sizeof checksum, "%016llx", static_cast<unsigned long long>(replayChecksum(text)));
    return text + ReplayFormat::Checksum + ' ' + checksum + '\n';
}
