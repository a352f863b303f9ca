// SPDX-License-Identifier: GPL-3.0-or-later

#include "sim/TileMap.hpp"

#include "files/RegularFile.hpp"
#include "sim/TileType.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <stdexcept>

namespace
{
/// Offset of the two side lines of a sight corridor from its middle line, in pixels.
constexpr float SightSideOffset = 3.f;

/// How far behind and ahead of itself a sight sample looks, as a share of one step.
constexpr float SightProbeReach = 0.3f;
} // namespace

void TileMap::reset(unsigned n)
{
    tiles.assign(static_cast<std::size_t>(n) * n, Floor);
    side = n;
    for (unsigned i = 0; i < n; ++i)
    {
        at(i, 0) = Wall;
        at(i, n - 1) = Wall;
        at(0, i) = Wall;
        at(n - 1, i) = Wall;
    }
}

bool TileMap::loadFromFile(const std::string& path)
{
    reset(0);
    if (!isRegularFile(path))
        return false;
    std::ifstream file(path);
    return loadFromStream(file);
}

bool TileMap::loadFromStream(std::istream& in)
{
    reset(0);
    // The side is read signed, so that a minus sign cannot wrap round to a small side: only
    // 1 to MaxSide gives a map.
    long long givenSide = 0;
    if (!(in >> givenSide) || givenSide < 1 || givenSide > MaxSide)
        return false;

    reset(static_cast<unsigned>(givenSide));
    // Codes fill the grid row by row; reading stops at the first thing that is not a number,
    // and codes beyond the grid are ignored.
    int code = 0;
    for (std::size_t i = 0; i < tiles.size() && in >> code; ++i)
        tiles[i] = static_cast<unsigned>(code);
    return true;
}

unsigned& TileMap::at(unsigned column, unsigned row)
{
    if (column >= side || row >= side)
        throw std::out_of_range("Tile outside the map");
    return tiles[static_cast<std::size_t>(row) * side + column];
}

std::optional<TileCoords> TileMap::tileAtPosition(sf::Vector2f position) const
{
    const float extent = static_cast<float>(side * TileSize);
    if (!(position.x >= 0.f && position.x < extent && position.y >= 0.f && position.y < extent))
        return std::nullopt;
    const unsigned column = std::min(static_cast<unsigned>(position.x / TileSize), side - 1);
    const unsigned row = std::min(static_cast<unsigned>(position.y / TileSize), side - 1);
    return TileCoords{column, row};
}

bool TileMap::lineOfSight(unsigned c0, unsigned r0, unsigned c1, unsigned r1) const
{
    if (c0 == c1 && r0 == r1)
        return true;
    // Sight never reaches into or out of a tile beyond the grid: such a tile is a wall.
    if (c0 >= side || r0 >= side || c1 >= side || r1 >= side)
        return false;

    const float size = static_cast<float>(TileSize);
    const sf::Vector2f start = tileCentre(c0, r0);
    const sf::Vector2f end = tileCentre(c1, r1);
    const sf::Vector2f delta = end - start;

    const int steps = static_cast<int>(std::lround(std::max(std::abs(delta.x), std::abs(delta.y)) / size));
    const sf::Vector2f step = delta / static_cast<float>(steps);
    const float length = std::sqrt(delta.x * delta.x + delta.y * delta.y);
    const sf::Vector2f perp = sf::Vector2f(-delta.y / length, delta.x / length) * SightSideOffset;
    const sf::Vector2f half = step * SightProbeReach;

    // Three parallel lines, 3 pixels apart; each sample looks a little behind and ahead of itself.
    for (int i = 0; i < steps; ++i)
    {
        const sf::Vector2f point = start + step * static_cast<float>(i);
        for (const sf::Vector2f& sample : {point, point + perp, point - perp})
        {
            for (const sf::Vector2f& probe : {sample - half, sample + half})
            {
                if (codeAt(tileIndex(probe.x), tileIndex(probe.y)) == Wall)
                    return false;
            }
        }
    }
    return true;
}

bool TileMap::sameWalls(const std::vector<unsigned>& a, const std::vector<unsigned>& b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
    {
        if ((a[i] == Wall) != (b[i] == Wall))
            return false;
    }
    return true;
}
