// SPDX-License-Identifier: GPL-3.0-or-later

#include "sim/NearbyBuildings.hpp"

#include "sim/TileType.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace
{
/// Margin added to the distance, in pixels: far more than the rounding of a squared distance.
constexpr float RoundingMargin = 1.f;
} // namespace

void NearbyBuildings::follow(const std::vector<sf::Vector2f>& positions, unsigned side, float distance)
{
    if (side == m_side && distance == m_distance && positions.size() == m_positions.size() &&
        (positions.empty() ||
         std::memcmp(positions.data(), m_positions.data(), positions.size() * sizeof(sf::Vector2f)) == 0))
        return;
    m_positions = positions;
    m_side = side;
    m_distance = distance;
    m_tiles = static_cast<float>(side);
    list(distance);
}

void NearbyBuildings::list(float distance)
{
    const std::size_t tiles = static_cast<std::size_t>(m_side) * m_side;
    m_start.assign(tiles + 1, 0);
    m_items.clear();
    if (tiles == 0)
        return;
    const float size = static_cast<float>(TileSize);
    const double reach = static_cast<double>(distance) + RoundingMargin;
    const int last = static_cast<int>(m_side) - 1;

    // Tile of a coordinate, held just beyond the map, so that far-off buildings need no care.
    const auto tileFloor = [&](double coordinate)
    { return static_cast<int>(std::clamp(std::floor(coordinate / size), -1.0, static_cast<double>(last + 1))); };

    // Twice over the buildings in order, each over the tiles around it: first counting each
    // tile's buildings, then filling the lists, so that every list keeps the buildings' order.
    const auto eachNearbyTile = [&](auto visit)
    {
        for (std::size_t b = 0; b < m_positions.size(); ++b)
        {
            const sf::Vector2f at = m_positions[b];
            if (!std::isfinite(at.x) || !std::isfinite(at.y))
                continue;
            const int left = std::max(0, tileFloor(at.x - reach));
            const int right = std::min(last, tileFloor(at.x + reach));
            const int top = std::max(0, tileFloor(at.y - reach));
            const int bottom = std::min(last, tileFloor(at.y + reach));
            for (int row = top; row <= bottom; ++row)
            {
                const double y0 = row * static_cast<double>(size);
                const double dy = std::max({y0 - at.y, 0.0, at.y - (y0 + size)});
                for (int column = left; column <= right; ++column)
                {
                    const double x0 = column * static_cast<double>(size);
                    const double dx = std::max({x0 - at.x, 0.0, at.x - (x0 + size)});
                    if (dx * dx + dy * dy <= reach * reach)
                        visit(static_cast<std::size_t>(row) * m_side + static_cast<std::size_t>(column),
                              static_cast<std::uint32_t>(b));
                }
            }
        }
    };
    eachNearbyTile([&](std::size_t tile, std::uint32_t) { ++m_start[tile + 1]; });
    for (std::size_t tile = 1; tile <= tiles; ++tile)
        m_start[tile] += m_start[tile - 1];
    m_items.resize(m_start[tiles]);
    std::vector<std::uint32_t> next(m_start.begin(), m_start.end() - 1);
    eachNearbyTile(
        [&](std::size_t tile, std::uint32_t building) {
            m_items[next[tile]++] = {m_positions[building], building};
        });
}
