// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "sim/TileType.hpp"

// The player's gold and what the buildings cost.

/// Gold the player starts with.
constexpr unsigned StartingGold = 50;

/// Price of a turret, in gold.
constexpr unsigned TurretPrice = 40;

/// Price of a barricade, in gold.
constexpr unsigned BarricadePrice = 20;

/// Price of a mine, in gold.
constexpr unsigned MinePrice = 50;

/// Price of a building type (a tile code); 0 for a code that is no building.
constexpr unsigned buildingPrice(int type)
{
    switch (type)
    {
    case TurretSite:
        return TurretPrice;
    case BarricadeSite:
        return BarricadePrice;
    case MineSite:
        return MinePrice;
    default:
        return 0;
    }
}
