// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "sim/TileType.hpp"

#include <SFML/System/Vector2.hpp>

#include <cstdint>
#include <vector>

/// For every tile of the map, the buildings that may lie within a distance of some point of it,
/// in the order they are given: a zombie looking for the nearest building looks only at those of
/// its tile. Listed again only when a building has come, gone or moved (to the bit).
///
/// A list holds every building within the distance of the tile's square, widened by a pixel for
/// the rounding of the searches' squared distances, so a search among the list finds what a
/// search among all the buildings finds.
class NearbyBuildings
{
public:
    /// Lists the buildings at the positions by tile, over a map of the given side in tiles, unless
    /// they and the map are those listed last.
    void follow(const std::vector<sf::Vector2f>& positions, unsigned side, float distance);

    /// A building listed for a tile.
    struct Item
    {
        sf::Vector2f position; ///< Where it stands
        std::uint32_t index;   ///< Its place among the positions followed
    };

    /// The buildings listed for one tile, in order.
    struct List
    {
        const Item* begin; ///< The first
        const Item* end;   ///< Just past the last
    };

    /// Gives the buildings listed for the tile under the point, which hold its candidates; false
    /// when the point lies off the map, or so near its far edge that its tile would be worked out
    /// as the one beyond. Inline, as every zombie near a building asks it.
    bool listAt(sf::Vector2f point, List& list) const
    {
        // Left of or above the map a coordinate would be truncated onto the first tile; a tile
        // worked out below the side, to the float, is the coordinate's own.
        const float size = static_cast<float>(TileSize);
        if (!(point.x >= 0.f && point.y >= 0.f))
            return false;
        const float column = point.x / size;
        const float row = point.y / size;
        if (!(column < m_tiles && row < m_tiles))
            return false;
        const std::uint32_t* start = m_start.data() + static_cast<std::size_t>(static_cast<unsigned>(row)) * m_side +
                                     static_cast<unsigned>(column);
        list = {m_items.data() + start[0], m_items.data() + start[1]};
        return true;
    }

private:
    /// Lists m_positions again.
    void list(float distance);

    std::vector<sf::Vector2f> m_positions; ///< The buildings listed
    unsigned m_side = 0;                   ///< Side of the map in tiles
    float m_distance = -1.f;               ///< Distance listed for
    float m_tiles = 0.f;                   ///< Side of the map in tiles, as a float
    std::vector<std::uint32_t> m_start;    ///< Start of each tile's list in m_items, and the end
    std::vector<Item> m_items;             ///< The lists, tile by tile
};
