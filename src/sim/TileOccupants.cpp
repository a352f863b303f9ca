#include "sim/TileOccupants.hpp"

void TileOccupants::clear(unsigned side)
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
        // Only the tiles listed last time hold anything.
        for (const std::uint32_t tile : m_used)
        {
            m_first[tile] = -1;
            m_occupied[tile / side * m_wordsPerRow + (tile % side + Margin) / WordBits] = 0;
        }
    }
    m_used.clear();
}

void TileOccupants::use(int tile)
{
    m_used.push_back(static_cast<std::uint32_t>(tile));
    const std::size_t row = static_cast<std::size_t>(tile / m_side);
    const std::size_t bit = static_cast<std::size_t>(tile % m_side + Margin);
    m_occupied[row * m_wordsPerRow + bit / WordBits] |= std::uint64_t{1} << (bit % WordBits);
}
