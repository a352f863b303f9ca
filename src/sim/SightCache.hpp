// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "sim/TileMap.hpp"

#include <cstdint>
#include <vector>

/// What one tile sees of the tiles around it, remembered once worked out.
///
/// A sight line runs from the centre of one tile to the centre of another and is stopped only by
/// walls, so its answer depends on the two tiles and the walls alone; walls never change during a
/// game. The cache follows the tile map it is given: when its walls (or its side) differ from
/// those the answers were worked out on, every answer is forgotten. Tiles too far apart for a
/// turret's range, and tiles outside the map, are asked of the tile map every time.
class SightCache
{
public:
    /// Forgets every answer if the walls of the map differ from those the answers belong to.
    void follow(const TileMap& tileMap);

    /// TileMap::lineOfSight(c0, r0, c1, r1) of the map last followed: what seesFrom answers from
    /// the tile made ready.
    bool sees(const TileMap& tileMap, unsigned c0, unsigned r0, unsigned c1, unsigned r1)
    {
        return seesFrom(tileMap, prepare(c0, r0), c0, r0, c1, r1);
    }

    /// Makes ready the square of answers of tile (c0, r0), where one is kept, and returns its
    /// start for seesFrom; -1 for a tile off the map. The start holds until the cache follows
    /// another map or another tile is made ready.
    std::int32_t prepare(unsigned c0, unsigned r0);

    /// sees(tileMap, c0, r0, c1, r1) for a tile made ready, given the start prepare returned for
    /// it: a turret asks it of every zombie in its range, so the seeing tile's square is found
    /// once.
    bool seesFrom(const TileMap& tileMap, std::int32_t window, unsigned c0, unsigned r0, unsigned c1, unsigned r1)
    {
        // Offsets beyond the square wrap round to large unsigned values.
        const unsigned dc = c1 - c0 + Reach;
        const unsigned dr = r1 - r0 + Reach;
        if (window < 0 || c1 >= m_side || r1 >= m_side || dc >= WindowSide || dr >= WindowSide)
            return tileMap.lineOfSight(c0, r0, c1, r1);
        return seenAmong(tileMap, window, c0, r0, dr, 1u << dc) != 0;
    }

    /// Tiles remembered on each side of a seeing tile: a zombie within a turret's range of a
    /// point anywhere in the turret's tile lies no farther off.
    static constexpr unsigned Reach = 8;

    /// Tiles of the square remembered around a seeing tile.
    static constexpr unsigned WindowSide = 2 * Reach + 1;

    /// Of some tiles of one row of the square around tile (c0, r0), made ready, those the tile
    /// sees (as sees() answers): row j is the map's row r0 - Reach + j, and bit k of the tiles
    /// stands for column c0 - Reach + k. Answers not known yet are worked out and kept.
    std::uint32_t seenAmong(const TileMap& tileMap, std::int32_t window, unsigned c0, unsigned r0, unsigned row,
                            std::uint32_t tiles)
    {
        Row& answers = m_rows[static_cast<std::size_t>(window) + row];
        if (const std::uint32_t unknown = tiles & ~answers.known)
            workOut(tileMap, answers, c0, r0, row, unknown);
        return answers.seen & tiles;
    }

    /// Of some tiles of one row of the square around tile (c0, r0), made ready, those already
    /// known to be out of its sight: what seenAmong would leave out without a sight line.
    std::uint32_t hiddenAmong(std::int32_t window, unsigned row, std::uint32_t tiles) const
    {
        const Row& answers = m_rows[static_cast<std::size_t>(window) + row];
        return tiles & answers.known & ~answers.seen;
    }

    /// The tiles of row j of the square around a tile, as bits in the order of seenAmong, on
    /// which a zombie within a turret's range of a point of that tile may stand.
    static std::uint32_t inRange(unsigned row);

private:
    /// The answers of one row of a square: which tiles are known, and which of those are seen.
    struct Row
    {
        std::uint32_t known = 0; ///< Tiles whose answer is worked out
        std::uint32_t seen = 0;  ///< Tiles seen, among those
    };

    /// Works out and keeps the answers of the unknown tiles of a row of tile (c0, r0)'s square.
    void workOut(const TileMap& tileMap, Row& answers, unsigned c0, unsigned r0, unsigned row, std::uint32_t unknown);

    std::vector<unsigned> m_tiles;      ///< Codes of the map the answers belong to
    unsigned m_side = 0;                ///< Its side
    std::vector<std::int32_t> m_window; ///< Per tile, the start of its square in m_rows, or -1
    std::vector<Row> m_rows;            ///< The squares of answers, WindowSide rows each
};
