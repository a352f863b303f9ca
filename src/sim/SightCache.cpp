#include "sim/SightCache.hpp"

#include "sim/TileType.hpp"

void SightCache::follow(const TileMap& tileMap)
{
    if (tileMap.side == m_side && tileMap.tiles == m_tiles)
        return;
    // Buildings come and go in the tile codes; only walls stop a sight line.
    if (tileMap.side != m_side || !TileMap::sameWalls(tileMap.tiles, m_tiles))
    {
        m_side = tileMap.side;
        m_window.assign(tileMap.tiles.size(), -1);
        m_answers.clear();
    }
    m_tiles = tileMap.tiles;
}

std::int32_t SightCache::prepare(unsigned c0, unsigned r0)
{
    if (c0 >= m_side || r0 >= m_side)
        return -1;
    std::int32_t& window = m_window[static_cast<std::size_t>(r0) * m_side + c0];
    if (window < 0)
    {
        window = static_cast<std::int32_t>(m_answers.size());
        m_answers.resize(m_answers.size() + WindowSide * WindowSide, Unknown);
    }
    return window;
}
