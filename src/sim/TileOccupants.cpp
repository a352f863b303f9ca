// SPDX-License-Identifier: GPL-3.0-or-later

#include "sim/TileOccupants.hpp"

void TileOccupants::clear(unsigned side, std::size_t count)
{
    // Tiles listed in an earlier listing read as empty: the tiles are not gone over again.
    const std::size_t tiles = static_cast<std::size_t>(side) * side;
    ++m_listing;
    if (static_cast<int>(side) != m_side || m_heads.size() != tiles || m_listing == 0)
    {
        m_side = static_cast<int>(side);
        m_listing = 1;
        m_heads.assign(tiles, {-1, 0});
        // A row's bits run from Margin columns left of the map to past its right side, with a word
        // to spare for the second word occupiedFrom() reads.
        m_wordsPerRow = (side + Margin) / WordBits + 2;
        m_occupied.assign(m_wordsPerRow * side, 0);
    }
    else if (m_marked)
    {
        // Only the words of the tiles listed last time hold bits.
        for (const Listed& entity : m_entities)
        {
            if (entity.tile >= 0)
                m_occupied[wordOf(entity.tile)] = 0;
        }
    }
    extend(count);
    m_offTheMap = -1;
    m_marked = false;
}

void TileOccupants::markOccupied()
{
    if (m_marked)
        return;
    m_marked = true;
    for (const Listed& entity : m_entities)
    {
        if (entity.tile >= 0)
            m_occupied[wordOf(entity.tile)] |= std::uint64_t{1} << bitOf(entity.tile) % WordBits;
    }
}
