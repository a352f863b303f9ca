// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "sim/Rect.hpp"
#include "sim/TileType.hpp"

#include <SFML/System/Vector2.hpp>

#include <istream>
#include <optional>
#include <string>
#include <vector>

/// Column and row of a tile.
struct TileCoords
{
    unsigned column = 0; ///< Column, from the left
    unsigned row = 0;    ///< Row, from the top
};

/// The square grid of tile codes on which everything happens.
class TileMap
{
public:
    /// Largest side a map file may give.
    static constexpr unsigned MaxSide = 256;

    /// All floor with walled borders, side n (0 gives an empty map).
    void reset(unsigned n);

    /// Reads a map file; returns false (leaving side 0) when the file is missing, not a regular
    /// file, or unusable (a side that is not a number from 1 to MaxSide).
    bool loadFromFile(const std::string& path);

    /// Reads a map from a stream, as loadFromFile() reads a file's content.
    bool loadFromStream(std::istream& in);

    /// Code of tile (c, r); a tile outside the grid reads as a wall.
    unsigned at(unsigned column, unsigned row) const
    {
        if (column >= side || row >= side)
            return Wall;
        return tiles[static_cast<std::size_t>(row) * side + column];
    }

    /// Writable code of tile (c, r), which must lie inside the grid (throws std::out_of_range otherwise).
    unsigned& at(unsigned column, unsigned row);

    /// Code of tile (c, r) given by signed coordinates; a tile outside the grid reads as a wall.
    unsigned codeAt(int column, int row) const
    {
        if (column < 0 || row < 0)
            return Wall;
        return at(static_cast<unsigned>(column), static_cast<unsigned>(row));
    }

    /// Column or row under a pixel coordinate, truncated towards zero; negative left of or above the map.
    static int tileIndex(float coordinate)
    {
        // Far-off (or not-a-number) coordinates are held to a range that stays clear of int
        // overflow, well outside any map.
        const float limit = 1e9f;
        if (!(coordinate / TileSize > -limit))
            return -static_cast<int>(limit);
        if (coordinate / TileSize > limit)
            return static_cast<int>(limit);
        return static_cast<int>(coordinate / TileSize);
    }

    /// The 30 x 30 square covered by tile (c, r); signed, so that it also gives the squares of
    /// tiles left of or above the grid.
    static Rect tileRect(int column, int row)
    {
        const float size = static_cast<float>(TileSize);
        return {static_cast<float>(column) * size, static_cast<float>(row) * size, size, size};
    }

    /// Centre of tile (c, r) in pixels: ((c + 0.5) * 30, (r + 0.5) * 30).
    static sf::Vector2f tileCentre(unsigned column, unsigned row)
    {
        const float size = static_cast<float>(TileSize);
        return {(column + 0.5f) * size, (row + 0.5f) * size};
    }

    /// Tile under a pixel position, if the position lies on the map.
    std::optional<TileCoords> tileAtPosition(sf::Vector2f position) const;

    /// True when the two lists of tile codes are as long and have walls in the same tiles.
    static bool sameWalls(const std::vector<unsigned>& a, const std::vector<unsigned>& b);

    /// True when no wall lies on a 6-pixel-wide corridor between the centres of two tiles.
    bool lineOfSight(unsigned c0, unsigned r0, unsigned c1, unsigned r1) const;

    std::vector<unsigned> tiles; ///< Row-major tile codes
    unsigned side = 0;           ///< Tiles per row and per column
};
