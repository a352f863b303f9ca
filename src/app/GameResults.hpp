#pragma once

#include "sim/PlayCounters.hpp"

#include <cstddef>
#include <string>
#include <vector>

/// The figures of a game that the end screens show.
struct GameResults
{
    unsigned ticksPlayed = 0;         ///< Steps of play: 60 a second of game time
    std::size_t humansSaved = 0;      ///< Humans alive in the live world
    std::size_t startingHumans = 0;   ///< Humans the map starts with
    std::size_t zombiesDestroyed = 0; ///< Zombies shot or blown up (each left a corpse)
    int goldSpent = 0;                ///< Gold paid for buildings and jumps along this history
    PlayCounters counters;            ///< Buildings placed and jumps made along this history
};

/// Game time of a number of steps as minutes and seconds, "m:ss".
std::string formatGameTime(unsigned ticks);

/// The lines the end screens show, one figure a line.
std::vector<std::string> resultLines(const GameResults& results);
