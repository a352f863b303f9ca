#pragma once

#include "sim/TileType.hpp"

#include <SFML/System/Vector2.hpp>

#include <algorithm>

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

    /// True when the point lies on the map, where its tile's list holds its candidates.
    bool covers(sf::Vector2f point) const
    {
        return point.x >= 0.f && point.y >= 0.f && point.x < m_extent && point.y < m_extent;
    }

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

    /// The buildings listed for the tile under a covered point.
    List listAt(sf::Vector2f point) const
    {
        const std::uint32_t* start = m_start.data() + tileOf(point);
        return {m_items.data() + start[0], m_items.data() + start[1]};
    }

private:
    /// Index of the tile under a covered point; inline, as every zombie near a building asks it.
    std::size_t tileOf(sf::Vector2f point) const
    {
        const float size = static_cast<float>(TileSize);
        const unsigned column = std::min(static_cast<unsigned>(point.x / size), m_side - 1);
        const unsigned row = std::min(static_cast<unsigned>(point.y / size), m_side - 1);
        return static_cast<std::size_t>(row) * m_side + column;
    }

    /// Lists m_positions again.
    void list(float distance);

    std::vector<sf::Vector2f> m_positions; ///< The buildings listed
    unsigned m_side = 0;                   ///< Side of the map in tiles
    float m_distance = -1.f;               ///< Distance listed for
    float m_extent = 0.f;                  ///< Side of the map in pixels
    std::vector<std::uint32_t> m_start;    ///< Start of each tile's list in m_items, and the end
    std::vector<Item> m_items;             ///< The lists, tile by tile
};
