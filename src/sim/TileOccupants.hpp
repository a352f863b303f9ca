#pragma once

#include "sim/TileMap.hpp"

#include <cstdint>
#include <vector>

/// Which entities of a container stand on each tile of the map: for every tile, the places of
/// its entities in the container, in container order. An entity left of, above, right of or
/// below the map (or at a not-a-number position) stands on none.
///
/// A turret looks for its target only on the tiles it sees: with the zombies listed by tile it
/// reads the few tiles in sight instead of every zombie in range.
class TileOccupants
{
public:
    /// Lists the container's entities by the tile under their positions, on a map of that side.
    template <typename Container> void build(const Container& entities, unsigned side)
    {
        clear(side);
        m_next.resize(entities.size());
        // Backwards, each entity going to the front of its tile's list: every list ends up in
        // container order.
        for (std::size_t i = entities.size(); i-- > 0;)
        {
            const int tile = tileOf(entities[i].position);
            if (tile < 0)
                continue;
            std::int32_t& first = m_first[static_cast<std::size_t>(tile)];
            if (first < 0)
                use(tile);
            m_next[i] = first;
            first = static_cast<std::int32_t>(i);
        }
    }

    /// Place of the first entity standing on the tile (row * side + column of the map listed),
    /// or -1 when none does.
    int first(std::uint32_t tile) const { return m_first[tile]; }

    /// Place of the entity after that one on its tile, or -1 when it is the last.
    int next(int place) const { return m_next[static_cast<std::size_t>(place)]; }

    /// The tiles of a row of the map (0 to side - 1) on which some entity stands, of the 32
    /// columns from the first one given (-Margin to the side): bit k for column first + k.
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

    /// Columns a row's bits reach left of the map: occupiedFrom() starts at most this far left.
    static constexpr int Margin = 32;

private:
    /// Bits in each word of m_occupied.
    static constexpr unsigned WordBits = 64;

    /// Empties the lists, made ready for a map of that side.
    void clear(unsigned side);

    /// Notes the tile (as row * side + column) as one with entities on it.
    void use(int tile);

    /// Tile under the position, as row * side + column, or -1 off the map.
    int tileOf(sf::Vector2f position) const
    {
        const int column = TileMap::tileIndex(position.x);
        const int row = TileMap::tileIndex(position.y);
        if (column < 0 || row < 0 || column >= m_side || row >= m_side)
            return -1;
        return row * m_side + column;
    }

    int m_side = 0;                        ///< Side of the map listed, in tiles
    std::vector<std::int32_t> m_first;     ///< Per tile, the place of its first entity, or -1
    std::vector<std::int32_t> m_next;      ///< Per entity, the place of the next on its tile, or -1
    std::vector<std::uint32_t> m_used;     ///< The tiles whose lists are not empty
    std::size_t m_wordsPerRow = 0;         ///< Words of m_occupied for each row of the map
    std::vector<std::uint64_t> m_occupied; ///< Per row, a bit for each column with entities, from -Margin
};
