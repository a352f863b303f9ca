// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

/// Side of a map tile in pixels.
constexpr unsigned TileSize = 30;

/// Tile codes of the map file; 4, 5 and 6 double as the building types of the build menu.
enum TileType : unsigned
{
    Floor = 0,
    Wall = 1,
    ZombieStart = 2,
    HumanStart = 3,
    TurretSite = 4,
    BarricadeSite = 5,
    MineSite = 6
};

/// The chosen building type when no building has been chosen yet.
constexpr int NoBuildType = 7;
