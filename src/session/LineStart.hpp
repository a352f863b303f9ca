// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "sim/PlayCounters.hpp"

/// How a line of play went on from one of its entries: the play clock and the two fields of the
/// world that a jump landing there sets. Played through, the clock stands at the entry's own step;
/// landed on by a jump, one step past it, with the jump counted.
struct LineStart
{
    unsigned tick = 0;     ///< The play clock as play went on from the entry
    int index = 0;         ///< The live world's time-point index then
    PlayCounters counters; ///< The live world's counters then
};
