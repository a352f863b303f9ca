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
        Answer& answer = m_answers[static_cast<std::size_t>(window) + dr * WindowSide + dc];
        if (answer == Unknown)
            answer = tileMap.lineOfSight(c0, r0, c1, r1) ? Clear : Blocked;
        return answer == Clear;
    }

    /// Tiles remembered on each side of a seeing tile: a zombie within a turret's range of a
    /// point anywhere in the turret's tile lies no farther off.
    static constexpr unsigned Reach = 8;

    /// Tiles of the square remembered around a seeing tile.
    static constexpr unsigned WindowSide = 2 * Reach + 1;

    /// What tile (c0, r0) sees of the square around it, row by row from Reach rows above it:
    /// in each row's bits, bit k stands for column c0 - Reach + k and is set when the tile sees it
    /// (as sees() answers), it lies on the map and a zombie within a turret's range of a point of
    /// tile (c0, r0) may stand on it. False for a tile off the map. Worked out once for each tile,
    /// until the walls change; the rows hold until the cache follows another map or another
    /// tile's rows are asked for.
    bool seenRows(const TileMap& tileMap, unsigned c0, unsigned r0, const std::uint32_t*& rows);

private:
    /// An answer: not yet worked out, clear or blocked.
    enum Answer : std::uint8_t
    {
        Unknown = 0,
        Clear = 1,
        Blocked = 2
    };

    std::vector<unsigned> m_tiles;          ///< Codes of the map the answers belong to
    unsigned m_side = 0;                    ///< Its side
    std::vector<std::int32_t> m_window;     ///< Per tile, the start of its square in m_answers, or -1
    std::vector<Answer> m_answers;          ///< The squares of answers, WindowSide x WindowSide each
    std::vector<std::int32_t> m_seenStart;  ///< Per tile, the start of its list in m_seen, or -1
    std::vector<std::uint32_t> m_seenCount; ///< Per tile, the length of its list
    std::vector<std::uint32_t> m_seen;      ///< The lists of tiles seen, one after the other
};
