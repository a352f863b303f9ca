// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "progress/GameResult.hpp"
#include "session/CommandLog.hpp"
#include "session/TimedCommand.hpp"
#include "sim/Random.hpp"
#include "sim/TileMap.hpp"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

/// A whole recorded game: what it started from and what the player did, enough to play it again
/// exactly, and how it ended.
struct Replay
{
    /// Most steps a replay may count: some two hundred days of play.
    static constexpr std::uint32_t MaxSteps = CommandLog::MaxSteps;
    /// Most actions a replay may hold.
    static constexpr std::uint32_t MaxActions = CommandLog::MaxCommands;
    /// Longest map name a replay holds, in bytes: a map's shown name comes from its file name,
    /// at most 255 bytes, each written as at most four characters.
    static constexpr std::size_t MaxMapNameBytes = 1024;

    std::string mapName;               ///< The map's shown name
    TileMap map;                       ///< The map as the game started on it
    RandomState random;                ///< The random source before the map was populated
    RandomState playRandom;            ///< The random source when play began
    unsigned speed = 1;                ///< Game speed at the start: 1, 2 or 4
    GameResult result;                 ///< How the game ended
    std::vector<TimedCommand> actions; ///< The player's commands a replay keeps, in the order they came
    /// Steps played so far, for a game still in play kept as a saved game: where continuing it
    /// stops. None for a finished game, whose result tells its end.
    std::optional<std::uint32_t> playedSteps;
};
