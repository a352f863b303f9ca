// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "sim/TileMap.hpp"

#include <cstdint>
#include <vector>

/// For every tile of a map, which of the four tiles beside it are walls: what a creature or a
/// projectile standing on it bounces off. Worked out again only when the map's tiles change, so
/// that the wall check of an entity on the map is one look.
class WallNeighbours
{
public:
    /// A tile beside another, with the normal of the wall face it would present.
    struct Side
    {
        int dc;        ///< Column offset
        int dr;        ///< Row offset
        float normalX; ///< Normal, x
        float normalY; ///< Normal, y
    };

    /// The sides in the order of their bits: left, right, above, below.
    static const Side Sides[4];

    /// The walls among the four tiles beside tile (c, r), one bit per side in the order of Sides;
    /// beyond the grid every tile reads as a wall.
    static unsigned around(const TileMap& tileMap, int column, int row);

    /// Works the walls out again if the map's tiles differ from those they were worked out on.
    void follow(const TileMap& tileMap);

    /// around(tileMap, c, r) of the map last followed; inline, as every creature asks it at
    /// every step.
    unsigned at(const TileMap& tileMap, int column, int row) const
    {
        const unsigned c = static_cast<unsigned>(column);
        const unsigned r = static_cast<unsigned>(row);
        if (c < m_side && r < m_side)
            return m_walls[static_cast<std::size_t>(r) * m_side + c];
        return around(tileMap, column, row);
    }

private:
    std::vector<unsigned> m_tiles;     ///< Codes of the map the walls belong to
    unsigned m_side = 0;               ///< Its side
    std::vector<std::uint8_t> m_walls; ///< The walls beside each tile, row by row
};
