// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "sim/TileMap.hpp"

#include <cstdint>

/// A building placed on a line of play, with what it takes to place it again exactly.
struct LineBuild
{
    unsigned tick = 0;      ///< The play clock when it was placed
    std::uint32_t step = 0; ///< Steps played before it, as the command log counts them
    TileCoords tile;        ///< Where it went
    int type = 0;           ///< Building type
    float heading = 0.f;    ///< A turret's heading, drawn from the random source as it was placed
};
