#pragma once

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
