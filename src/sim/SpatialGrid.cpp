// SPDX-License-Identifier: GPL-3.0-or-later

#include "sim/SpatialGrid.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace
{
/// Side of a cell in pixels: two tiles.
constexpr float CellSide = 60.f;

/// Most cells along a side: enough for the largest map.
constexpr int MaxCells = 128;
} // namespace

int SpatialGrid::nearest(sf::Vector2f from, float limit) const
{
    // The cells are visited row by row, not in container order: of equally near entities the
    // smallest index is kept.
    int best = -1;
    float bestDistance = 0.f;
    forEachWithin(from, limit,
                  [&](int index, float distance)
                  {
                      if (comesBefore(distance, index, bestDistance, best))
                      {
                          best = index;
                          bestDistance = distance;
                      }
                  });
    return best;
}

bool SpatialGrid::cellsAround(sf::Vector2f from, float limit, Cells& cells) const
{
    // Far-off or not-a-number searchers are within no limit, as in a plain scan.
    if (m_items.empty() || !std::isfinite(from.x) || !std::isfinite(from.y) || !(limit > 0.f))
        return false;
    // A candidate within the limit lies less than the square root of it away along each axis;
    // the margin covers the rounding of the differences and of the cell arithmetic.
    const float reach = std::sqrt(limit) * 1.001f + 1.f;
    const float lastCell = static_cast<float>(m_cells - 1);
    cells = {cellIn(from.x - reach, m_cellsPerPixel, lastCell), cellIn(from.x + reach, m_cellsPerPixel, lastCell),
             cellIn(from.y - reach, m_cellsPerPixel, lastCell), cellIn(from.y + reach, m_cellsPerPixel, lastCell)};
    return true;
}

void SpatialGrid::sortIfMoved(float areaSide)
{
    const bool same = areaSide == m_areaSide && m_incoming.size() == m_positions.size() &&
                      (m_incoming.empty() || std::memcmp(m_incoming.data(), m_positions.data(),
                                                         m_incoming.size() * sizeof(sf::Vector2f)) == 0);
    if (same)
        return;
    m_incoming.swap(m_positions);
    m_areaSide = areaSide;
    sort(areaSide);
}

void SpatialGrid::layOut(float areaSide)
{
    const float cells = std::ceil(areaSide / CellSide);
    m_cells = cells >= 1.f ? static_cast<int>(std::min(cells, static_cast<float>(MaxCells))) : 1;
    m_cellsPerPixel = static_cast<float>(m_cells) / std::max(areaSide, 1.f);
}

void SpatialGrid::sort(float areaSide)
{
    layOut(areaSide);
    // A far-off or not-a-number position is within no limit of anything: it is left out.
    // The working array keeps its size from sort to sort.
    if (m_picked.size() < m_positions.size())
        m_picked.resize(m_positions.size());
    Picked* picked = m_picked.data();
    const Locator locate = locator();
    const sf::Vector2f* positions = m_positions.data();
    std::size_t count = 0;
    for (std::size_t i = 0; i < m_positions.size(); ++i)
    {
        const sf::Vector2f position = positions[i];
        if (std::isfinite(position.x) && std::isfinite(position.y))
            picked[count++] = {{position, static_cast<int>(i)}, locate.cellOf(position)};
    }
    m_pickedCount = count;
    fillCells();
}

void SpatialGrid::fillCells()
{
    // A counting sort: count the entities of each cell, turn the counts into the cells' ends,
    // then fill each cell from its end, going through the entities backwards, so that every cell
    // lists its entities in container order. The arrays are read through plain pointers, which
    // the stores into the others cannot be taken to change.
    const std::size_t cellCount = this->cellCount();
    m_cellStart.resize(cellCount + 1);
    std::memset(m_cellStart.data(), 0, m_cellStart.size() * sizeof(std::uint32_t));
    std::uint32_t* cellStart = m_cellStart.data();
    const Picked* picked = m_picked.data();
    const std::size_t count = m_pickedCount;
    for (std::size_t i = 0; i < count; ++i)
        ++cellStart[static_cast<std::size_t>(picked[i].cell)];
    for (std::size_t cell = 1; cell <= cellCount; ++cell)
        cellStart[cell] += cellStart[cell - 1];
    m_items.resize(count);
    Item* items = m_items.data();
    for (std::size_t i = count; i-- > 0;)
        items[--cellStart[static_cast<std::size_t>(picked[i].cell)]] = picked[i].item;
    cellStart[cellCount] = static_cast<std::uint32_t>(count);
}
