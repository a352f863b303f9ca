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
                      if (best < 0 || distance < bestDistance || (distance == bestDistance && index < best))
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
    cells = {cellOf(from.x - reach), cellOf(from.x + reach), cellOf(from.y - reach), cellOf(from.y + reach)};
    return true;
}

int SpatialGrid::cellOf(float coordinate) const
{
    // Held to the grid without a branch, as every sorted position goes through here: the maximum
    // puts a negative or not-a-number cell at 0, the minimum one beyond the last into the last.
    const float cell = std::max(0.f, coordinate * m_cellsPerPixel);
    return static_cast<int>(std::min(cell, static_cast<float>(m_cells - 1)));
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

void SpatialGrid::sort(float areaSide)
{
    const float cells = std::ceil(areaSide / CellSide);
    m_cells = cells >= 1.f ? static_cast<int>(std::min(cells, static_cast<float>(MaxCells))) : 1;
    m_cellsPerPixel = static_cast<float>(m_cells) / std::max(areaSide, 1.f);

    // A counting sort: count the positions of each cell, turn the counts into the cells' ends,
    // then fill each cell from its end, going through the positions backwards, so that every cell
    // lists its entities in container order.
    const std::size_t cellCount = static_cast<std::size_t>(m_cells) * static_cast<std::size_t>(m_cells);
    m_cellStart.assign(cellCount + 1, 0);
    m_cellOfPosition.resize(m_positions.size());
    for (std::size_t i = 0; i < m_positions.size(); ++i)
    {
        const sf::Vector2f position = m_positions[i];
        // A far-off or not-a-number position is within no limit of anything: it is left out.
        if (!std::isfinite(position.x) || !std::isfinite(position.y))
        {
            m_cellOfPosition[i] = -1;
            continue;
        }
        const int cell = cellOf(position.y) * m_cells + cellOf(position.x);
        m_cellOfPosition[i] = cell;
        ++m_cellStart[static_cast<std::size_t>(cell)];
    }
    for (std::size_t cell = 1; cell <= cellCount; ++cell)
        m_cellStart[cell] += m_cellStart[cell - 1];
    m_items.resize(m_cellStart[cellCount - 1]);
    for (std::size_t i = m_positions.size(); i-- > 0;)
    {
        const int cell = m_cellOfPosition[i];
        if (cell >= 0)
            m_items[--m_cellStart[static_cast<std::size_t>(cell)]] = {m_positions[i], static_cast<int>(i)};
    }
    m_cellStart[cellCount] = static_cast<std::uint32_t>(m_items.size());
}
