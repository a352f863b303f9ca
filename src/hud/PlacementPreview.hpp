// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "session/PlacementCheck.hpp"
#include "sim/TileMap.hpp"

#include <vector>

/// Where the chosen building would go if the player clicked now, and whether it would be built.
struct PlacementPreview
{
    int type = 0;                  ///< Building type chosen in the build menu
    unsigned column = 0;           ///< Tile under the pointer
    unsigned row = 0;              ///< Tile under the pointer
    bool allowed = false;          ///< True when the tile is free and the gold suffices
    const char* refusal = nullptr; ///< Why a click would build nothing there; null when allowed
    std::vector<TileCoords> sight; ///< For a turret, the tiles it would cover from there
};

/// What the preview's tooltip says of a placement refused for that reason; null when allowed.
inline const char* placementRefusalText(PlacementCheck check)
{
    switch (check)
    {
    case PlacementCheck::Allowed:
        return nullptr;
    case PlacementCheck::StartTile:
        // A start tile looks like floor but never takes a building: the tooltip says so.
        return "Start tile: never free";
    case PlacementCheck::NotEnoughGold:
        return "Not enough gold";
    case PlacementCheck::NotFree:
    case PlacementCheck::NoBuilding:
        break;
    }
    return "Not a free floor tile";
}
