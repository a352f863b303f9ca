// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "sim/NearestCandidate.hpp"
#include "sim/TileMap.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

/// Which entities of a container stand on each tile of the map: for every tile, the places of
/// its entities in the container, and apart from them those that stand off the map. The tile under
/// a position is the one TileMap::tileIndex gives for each coordinate. Each list runs from the
/// last entity listed on it back to the first.
///
/// The zombies are listed as they end their turn, where the wall check has just worked out their
/// tiles: a turret then looks only at the tiles it sees, and a projectile only at the tiles
/// around it, instead of at every zombie.
class TileOccupants
{
public:
    /// Empties the lists, made ready for a map of that side and that many entities.
    void clear(unsigned side, std::size_t count);

    /// Makes room for that many entities in all, keeping those listed.
    void extend(std::size_t count) { m_entities.resize(count); }

    /// Lists the entity at that place of the container (below the count made room for) on tile
    /// (c, r), which may lie off the map.
    void add(int place, int column, int row)
    {
        std::int32_t* first = &m_offTheMap;
        std::int32_t tile = -1;
        if (static_cast<unsigned>(column) < static_cast<unsigned>(m_side) &&
            static_cast<unsigned>(row) < static_cast<unsigned>(m_side))
        {
            tile = row * m_side + column;
            Head& head = m_heads[static_cast<std::size_t>(tile)];
            // A list of an earlier listing is empty now.
            if (head.listing != m_listing)
            {
                head.listing = m_listing;
                head.first = -1;
            }
            first = &head.first;
        }
        m_entities[static_cast<std::size_t>(place)] = {*first, tile};
        *first = place;
    }

    /// Lists the entity at that place of the container at that position.
    void add(int place, sf::Vector2f position)
    {
        add(place, TileMap::tileIndex(position.x), TileMap::tileIndex(position.y));
    }

    /// Lists the container's entities by the tile under their positions, on a map of that side.
    template <typename Container> void build(const Container& entities, unsigned side)
    {
        clear(side, entities.size());
        int place = 0;
        for (const auto& entity : entities)
            add(place++, entity.position);
    }

    /// Place of the last entity listed on the tile (row * side + column of the map listed), or
    /// -1 when none is.
    int first(std::uint32_t tile) const
    {
        const Head& head = m_heads[tile];
        return head.listing == m_listing ? head.first : -1;
    }

    /// Place of the entity listed before that one on its tile (or off the map), or -1 when it
    /// was the first.
    int next(int place) const { return m_entities[static_cast<std::size_t>(place)].next; }

    /// Notes which tiles have entities on them, for occupiedFrom(), unless done since the lists
    /// were last emptied.
    void markOccupied();

    /// The tiles of a row of the map (0 to side - 1) on which some entity stands, of the 32
    /// columns from the first one given (-Margin to the side): bit k for column first + k.
    /// markOccupied() must have been asked since the last entity was listed.
    std::uint32_t occupiedFrom(int row, int firstColumn) const
    {
        const std::size_t bit = static_cast<std::size_t>(firstColumn + Margin);
        const std::uint64_t* words = m_occupied.data() + static_cast<std::size_t>(row) * m_wordsPerRow + bit / WordBits;
        const unsigned shift = bit % WordBits;
        std::uint64_t bits = words[0] >> shift;
        if (shift > WordBits - 32)
            bits |= words[1] << (WordBits - shift);
        return static_cast<std::uint32_t>(bits);
    }

    /// Place of the first entity in container order whose squared distance from the point lies
    /// below the limit and that the test accepts (given the place), or -1 when there is none.
    /// The container is the one listed, its entities where they stood when listed. Only the
    /// tiles around the point and the entities off the map are looked at.
    template <typename Container, typename Accept>
    int firstWithin(const Container& entities, sf::Vector2f from, float limit, Accept accept) const
    {
        int best = -1;
        const auto look = [&](int place)
        {
            for (; place >= 0; place = next(place))
            {
                if ((best < 0 || place < best) &&
                    squaredDistance(from, entities[static_cast<std::size_t>(place)].position) < limit && accept(place))
                    best = place;
            }
        };
        // Far-off or not-a-number points are within no limit, as in a plain scan. A candidate
        // within the limit lies less than the square root of it away along each axis, the margin
        // covering the rounding; the tile under a coordinate never decreases as it grows.
        if (std::isfinite(from.x) && std::isfinite(from.y) && limit > 0.f)
        {
            const float reach = std::sqrt(limit) * 1.001f + 1.f;
            const int left = std::max(TileMap::tileIndex(from.x - reach), 0);
            const int right = std::min(TileMap::tileIndex(from.x + reach), m_side - 1);
            const int top = std::max(TileMap::tileIndex(from.y - reach), 0);
            const int bottom = std::min(TileMap::tileIndex(from.y + reach), m_side - 1);
            for (int row = top; row <= bottom; ++row)
                for (int column = left; column <= right; ++column)
                    look(first(static_cast<std::uint32_t>(row * m_side + column)));
            look(m_offTheMap);
        }
        return best;
    }

    /// Columns a row's bits reach left of the map: occupiedFrom() starts at most this far left.
    static constexpr int Margin = 32;

private:
    /// The start of a tile's list.
    struct Head
    {
        std::int32_t first;    ///< Place of the last entity listed on the tile
        std::uint32_t listing; ///< Listing in which it was listed; an older one's list is empty
    };

    /// Where an entity is listed.
    struct Listed
    {
        std::int32_t next; ///< Place of the entity listed before it on its tile, or -1
        std::int32_t tile; ///< Its tile, or -1 off the map
    };

    /// Bits in each word of m_occupied.
    static constexpr unsigned WordBits = 64;

    /// Bit of the tile (row * side + column) in its row's bits.
    std::size_t bitOf(std::int32_t tile) const { return static_cast<std::size_t>(tile % m_side + Margin); }

    /// Word of m_occupied holding the tile's bit.
    std::size_t wordOf(std::int32_t tile) const
    {
        return static_cast<std::size_t>(tile / m_side) * m_wordsPerRow + bitOf(tile) / WordBits;
    }

    int m_side = 0;                        ///< Side of the map listed, in tiles
    std::vector<Head> m_heads;             ///< Per tile, the start of its list
    std::uint32_t m_listing = 0;           ///< Number of the listing under way, never 0
    std::vector<Listed> m_entities;        ///< Per entity, where it is listed
    std::int32_t m_offTheMap = -1;         ///< Place of the last entity listed off the map, or -1
    bool m_marked = false;                 ///< True once m_occupied notes the tiles listed
    std::size_t m_wordsPerRow = 0;         ///< Words of m_occupied for each row of the map
    std::vector<std::uint64_t> m_occupied; ///< Per row, a bit for each column with entities, from -Margin
};
