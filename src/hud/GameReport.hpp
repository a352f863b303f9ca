// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "progress/GameResult.hpp"
#include "sim/PlayCounters.hpp"

#include <cstddef>
#include <string>
#include <vector>

/// Everything the end screens tell of a game.
struct GameReport
{
    GameResult result;                ///< Outcome, humans saved of the starting ones, game time
    std::size_t zombiesDestroyed = 0; ///< Zombies shot or blown up (each left a corpse)
    int goldSpent = 0;                ///< Gold paid for buildings and jumps along this history
    unsigned goldLeft = 0;            ///< Gold the player had when the game ended
    PlayCounters counters;            ///< Buildings placed and jumps made along this history
};

/// The lines the end screens show, one figure a line.
std::vector<std::string> reportLines(const GameReport& report);
