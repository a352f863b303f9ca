#include "sim/TileOccupants.hpp"

void TileOccupants::clear(unsigned side, std::size_t count)
{
    const std::size_t tiles = static_cast<std::size_t>(side) * side;
    if (static_cast<int>(side) != m_side || m_first.size() != tiles)
    {
        m_side = static_cast<int>(side);
        m_first.assign(tiles, -1);
        // A row's bits run from Margin columns left of the map to past its right side, with a word
        // to spare for the second word occupiedFrom() reads.
        m_wordsPerRow = (side + Margin) / WordBits + 2;
        m_occupied.assign(m_wordsPerRow * side, 0);
    }
    else
    {
        // Only the tiles of the entities listed last time hold anything: far fewer than the
        // tiles of the map, which are not all gone over again.
        for (const Listed& entity : m_entities)
        {
            if (entity.tile >= 0)
            {
                m_first[static_cast<std::size_t>(entity.tile)] = -1;
                if (m_marked)
                    m_occupied[wordOf(entity.tile)] = 0;
            }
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
