// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

/// Whether a building of the chosen type may go on a tile now, and if not, why.
enum class PlacementCheck
{
    Allowed,       ///< The tile is free floor and the gold pays for the building
    StartTile,     ///< A start tile: it looks like floor but never takes a building
    NotFree,       ///< A wall, a building's tile, or no tile of the map at all
    NotEnoughGold, ///< The tile is free but the gold does not pay for the building
    NoBuilding     ///< The type is no building of the build menu
};
