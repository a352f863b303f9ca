// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "progress/GameResult.hpp"
#include "sim/Random.hpp"
#include "sim/TileMap.hpp"

#include <cstdint>
#include <string>
#include <vector>

/// One thing the player did in a recorded game, with the played step it came before.
struct ReplayAction
{
    /// What the player did.
    enum class Kind
    {
        Build, ///< Placed a building of `buildType` on tile (`column`, `row`)
        Jump,  ///< Jumped to timeline entry `entry`
        Speed, ///< Cycled the game speed
        Pause  ///< Paused or resumed play
    };

    std::uint32_t step = 0; ///< Steps played before it (steps replayed by a forward jump not counted)
    Kind kind = Kind::Build;
    int buildType = 0;   ///< Building type of a Build
    unsigned column = 0; ///< Tile column of a Build
    unsigned row = 0;    ///< Tile row of a Build
    int entry = 0;       ///< Timeline entry of a Jump

    bool operator==(const ReplayAction& other) const
    {
        return step == other.step && kind == other.kind && buildType == other.buildType && column == other.column &&
               row == other.row && entry == other.entry;
    }
};

/// A whole recorded game: what it started from and what the player did, enough to play it again
/// exactly, and how it ended.
struct Replay
{
    /// Most steps a replay may count: some two hundred days of play.
    static constexpr std::uint32_t MaxSteps = 1'000'000'000;
    /// Most actions a replay may hold.
    static constexpr std::uint32_t MaxActions = 1'000'000;
    /// Longest map name a replay holds, in bytes: a map's shown name comes from its file name,
    /// at most 255 bytes, each written as at most four characters.
    static constexpr std::size_t MaxMapNameBytes = 1024;

    std::string mapName;               ///< The map's shown name
    TileMap map;                       ///< The map as the game started on it
    RandomState random;                ///< The random source before the map was populated
    RandomState playRandom;            ///< The random source when play began
    unsigned speed = 1;                ///< Game speed at the start: 1, 2 or 4
    GameResult result;                 ///< How the game ended
    std::vector<ReplayAction> actions; ///< The player's actions, in the order they came
};
