// SPDX-License-Identifier: GPL-3.0-or-later

#include "sim/SightCache.hpp"

#include "sim/DefenceRules.hpp"
#include "sim/LowestBit.hpp"
#include "sim/TileType.hpp"

#include <array>

namespace
{
/// Gap between two tiles kept for a turret's range: a zombie within range of a point of one tile
/// stands on a tile no farther than this from it, with a pixel to spare for the rounding of the
/// tile under a position (far less than a pixel on any map).
constexpr float SeenGap = TurretRange + 1.f;

/// Pixels between the nearest points of two tiles that many columns (or rows) apart.
constexpr float gapOf(int tilesApart)
{
    const int apart = tilesApart < 0 ? -tilesApart : tilesApart;
    return static_cast<float>(apart > 1 ? apart - 1 : 0) * static_cast<float>(TileSize);
}

/// The tiles of each row of a square within the gap of its centre tile, as SightCache::inRange
/// gives them.
constexpr std::array<std::uint32_t, SightCache::WindowSide> rowsInRange()
{
    std::array<std::uint32_t, SightCache::WindowSide> rows{};
    const int reach = static_cast<int>(SightCache::Reach);
    for (int dr = -reach; dr <= reach; ++dr)
    {
        for (int dc = -reach; dc <= reach; ++dc)
        {
            if (gapOf(dc) * gapOf(dc) + gapOf(dr) * gapOf(dr) < SeenGap * SeenGap)
                rows[static_cast<std::size_t>(dr + reach)] |= 1u << (dc + reach);
        }
    }
    return rows;
}

/// Every tile within the gap lies in the square, whose rows fit the bits.
static_assert(SeenGap <= static_cast<float>(SightCache::Reach * TileSize) && SightCache::WindowSide <= 32);

/// The rows of tiles within a turret's range.
constexpr std::array<std::uint32_t, SightCache::WindowSide> RowsInRange = rowsInRange();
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
        m_rows.clear();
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
        window = static_cast<std::int32_t>(m_rows.size());
        m_rows.resize(m_rows.size() + WindowSide);
    }
    return window;
}

std::uint32_t SightCache::inRange(unsigned row)
{
    return RowsInRange[row];
}

void SightCache::workOut(const TileMap& tileMap, Row& answers, unsigned c0, unsigned r0, unsigned row,
                         std::uint32_t unknown)
{
    // Columns and rows left of or above the map wrap round to large values, off the map.
    const unsigned r1 = r0 + row - Reach;
    for (; unknown != 0; unknown &= unknown - 1)
    {
        const unsigned column = lowestBit(unknown);
        if (tileMap.lineOfSight(c0, r0, c0 + column - Reach, r1))
            answers.seen |= 1u << column;
        answers.known |= 1u << column;
    }
}
