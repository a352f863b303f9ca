#include "sim/SightCache.hpp"

#include "sim/DefenceRules.hpp"
#include "sim/TileType.hpp"

#include <algorithm>
#include <cstdlib>

namespace
{
/// Gap between two tiles kept for a turret's range: a zombie within range of a point of one tile
/// stands on a tile no farther than this from it, with a whole tile to spare for the rounding of
/// the tile under a position.
constexpr float SeenGap = TurretRange + static_cast<float>(TileSize);

/// Pixels between the nearest points of two tiles that many columns (or rows) apart.
float gapOf(int tilesApart)
{
    return static_cast<float>(std::max(std::abs(tilesApart) - 1, 0)) * static_cast<float>(TileSize);
}
} // namespace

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
        m_seenStart.assign(tileMap.tiles.size(), -1);
        m_seen.clear();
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

bool SightCache::seenRows(const TileMap& tileMap, unsigned c0, unsigned r0, const std::uint32_t*& rows)
{
    // Every tile within the gap lies in the square of answers, whose rows fit the bits.
    static_assert(SeenGap <= static_cast<float>(Reach * TileSize) && WindowSide <= 32);
    const std::int32_t window = prepare(c0, r0);
    if (window < 0)
        return false;
    const std::size_t tile = static_cast<std::size_t>(r0) * m_side + c0;
    if (m_seenStart[tile] < 0)
    {
        m_seenStart[tile] = static_cast<std::int32_t>(m_seen.size());
        const int reach = static_cast<int>(Reach);
        for (int dr = -reach; dr <= reach; ++dr)
        {
            std::uint32_t row = 0;
            for (int dc = -reach; dc <= reach; ++dc)
            {
                const unsigned c1 = c0 + static_cast<unsigned>(dc);
                const unsigned r1 = r0 + static_cast<unsigned>(dr);
                const float gapX = gapOf(dc);
                const float gapY = gapOf(dr);
                if (c1 < m_side && r1 < m_side && gapX * gapX + gapY * gapY < SeenGap * SeenGap &&
                    seesFrom(tileMap, window, c0, r0, c1, r1))
                    row |= 1u << static_cast<unsigned>(dc + reach);
            }
            m_seen.push_back(row);
        }
    }
    rows = m_seen.data() + m_seenStart[tile];
    return true;
}
