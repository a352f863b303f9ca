// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "session/FutureEnd.hpp"
#include "session/FuturePoint.hpp"

#include <vector>

/// How the game would have gone without the player's jumps: the first line of play, played on
/// with its own buildings and no jump.
struct NoJumpResult
{
    std::vector<FuturePoint> points; ///< Its entries, from the first of the game
    FutureEnd end;                   ///< Lost or won at an entry, or as far as it was played
    bool cutShort = false;           ///< Played no further than the longest game time it is given
};
