// SPDX-License-Identifier: GPL-3.0-or-later

#include "sim/WallNeighbours.hpp"

// Caches a four-bit mask of neighbouring walls for each tile of the map last followed, rebuilding
// the masks only when the map's side or its walls change.
const WallNeighbours::Side WallNeighbours::Sides[4] = {
    {-1, 0, 1.f, 0.f}, {1, 0, -1.f, 0.f}, {0, -1, 0.f, 1.f}, {0, 1, 0.f, -1.f}};

unsigned WallNeighbours::around(const TileMap& tileMap, int column, int row)
{
    unsigned walls = 0;
    for (unsigned i = 0; i < 4; ++i)
    {
        // With walls only to the left and above, bits 0 and 2 are set, giving 1 + 4 = 5.
        if (tileMap.codeAt(column + Sides[i].dc, row + Sides[i].dr) == Wall)
            walls |= 1u << i;
    }
    return walls;
}

void WallNeighbours::follow(const TileMap& tileMap)
{
    if (tileMap.side == m_side && tileMap.tiles == m_tiles)
        return;
    // Buildings come and go in the tile codes; only walls change what is worked out.
    const bool sameWalls = tileMap.side == m_side && TileMap::sameWalls(tileMap.tiles, m_tiles);
    // Stored even when the walls are the same, so the next call with these tiles returns at the
    // first comparison.
    m_tiles = tileMap.tiles;
    if (sameWalls)
        return;
    m_side = tileMap.side;
    // Old masks may survive the resize, but the loops below overwrite every element.
    m_walls.resize(static_cast<std::size_t>(m_side) * m_side);
    for (unsigned row = 0; row < m_side; ++row)
    {
        for (unsigned column = 0; column < m_side; ++column)
            m_walls[static_cast<std::size_t>(row) * m_side + column] =
                static_cast<std::uint8_t>(around(tileMap, static_cast<int>(column), static_cast<int>(row)));
    }
}
