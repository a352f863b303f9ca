// SPDX-License-Identifier: GPL-3.0-or-later

#include "sim/PlayCounters.hpp"

#include "sim/TileType.hpp"

// Tallies the player's buildings by tile code and compares whole sets of counters; a placement
// touches no jump counter.
void PlayCounters::countPlacement(int type)
{
    switch (type)
    {
    case TurretSite:
        ++turretsPlaced;
        break;
    case BarricadeSite:
        ++barricadesPlaced;
        break;
    case MineSite:
        ++minesPlaced;
        break;
    }
}

bool PlayCounters::operator==(const PlayCounters& other) const
{
    // Operator != relies on this too, so a counter left out would let differing histories pass as
    // equal.
    return turretsPlaced == other.turretsPlaced && barricadesPlaced == other.barricadesPlaced &&
           minesPlaced == other.minesPlaced && jumpsBack == other.jumpsBack && jumpsForward == other.jumpsForward &&
           jumpGoldSpent == other.jumpGoldSpent;
}
