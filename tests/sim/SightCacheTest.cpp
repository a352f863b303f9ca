// SPDX-License-Identifier: GPL-3.0-or-later

#include "sim/SightCache.hpp"
#include "sim/DefenceRules.hpp"
#include "sim/TileType.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>

// The sight cache remembers what a tile sees of another; it must answer what the tile map's own
// line of sight answers, on any walls, for any pair of tiles, also once the walls change.

namespace
{
/// A map of the side with walls (and some buildings, which do not stop sight) at random.
TileMap randomWalls(std::mt19937& random, unsigned side, int wallPercent)
{
    TileMap map;
    map.reset(side);
    std::uniform_int_distribution<int> percent(0, 99);
    for (unsigned row = 1; row + 1 < side; ++row)
    {
        for (unsigned column = 1; column + 1 < side; ++column)
        {
            const int roll = percent(random);
            map.at(column, row) = roll < wallPercent ? Wall : roll < wallPercent + 5 ? TurretSite : Floor;
        }
    }
    return map;
}

/// Asks the cache and the map about many pairs of tiles near each other, some far apart and some
/// outside the map, each pair twice; returns the number of pairs that see each other.
int expectSameAnswers(SightCache& cache, const TileMap& map, std::mt19937& random)
{
    cache.follow(map);
    const int side = static_cast<int>(map.side);
    std::uniform_int_distribution<int> tile(0, side + 1);
    std::uniform_int_distribution<int> offset(-9, 9);
    int clear = 0;
    for (int i = 0; i < 400; ++i)
    {
        const int c0 = tile(random);
        const int r0 = tile(random);
        const bool far = i % 10 == 0;
        const int c1 = far ? tile(random) : c0 + offset(random);
        const int r1 = far ? tile(random) : r0 + offset(random);
        if (c1 < 0 || r1 < 0)
            continue;
        const auto [a, b, c, d] = std::make_tuple(unsigned(c0), unsigned(r0), unsigned(c1), unsigned(r1));
        const bool expected = map.lineOfSight(a, b, c, d);
        // Half the pairs are first asked from a tile made ready, half of it afterwards: each way
        // reads what the other worked out.
        const auto fromReadyTile = [&] { return cache.seesFrom(map, cache.prepare(a, b), a, b, c, d); };
        if (i % 2 == 0)
        {
            EXPECT_EQ(fromReadyTile(), expected)
                << "from a tile made ready: " << a << "," << b << " to " << c << "," << d;
        }
        EXPECT_EQ(cache.sees(map, a, b, c, d), expected) << a << "," << b << " to " << c << "," << d;
        EXPECT_EQ(cache.sees(map, a, b, c, d), expected) << "asked again: " << a << "," << b << " to " << c << "," << d;
        EXPECT_EQ(fromReadyTile(), expected) << "from a tile made ready: " << a << "," << b << " to " << c << "," << d;
        clear += expected;
    }
    return clear;
}
} // namespace

TEST(SightCache, AnswersAsTheLineOfSightOnRandomWalls)
{
    for (std::uint32_t seed = 1; seed <= 30; ++seed)
    {
        SCOPED_TRACE(seed);
        std::mt19937 random(seed);
        SightCache cache;
        const TileMap map = randomWalls(random, 5 + seed % 26, static_cast<int>(seed % 4) * 10);
        const int clear = expectSameAnswers(cache, map, random);
        EXPECT_GT(clear, 0);
    }
}

TEST(SightCache, ForgetsWhatItSawWhenTheWallsOrTheSideChange)
{
    for (std::uint32_t seed = 100; seed < 120; ++seed)
    {
        SCOPED_TRACE(seed);
        std::mt19937 random(seed);
        SightCache cache;
        TileMap map = randomWalls(random, 20, 15);
        expectSameAnswers(cache, map, random);

        // Buildings come and go: the answers stay right.
        map.at(5, 5) = BarricadeSite;
        map.at(6, 5) = Floor;
        expectSameAnswers(cache, map, random);

        // Walls come and go.
        const TileMap moved = randomWalls(random, 20, 25);
        map = moved;
        expectSameAnswers(cache, map, random);

        // Another map of another side.
        map = randomWalls(random, 12, 10);
        expectSameAnswers(cache, map, random);
    }
}

TEST(SightCache, RowsOfTilesAnswerAsTheLineOfSight)
{
    // Row j of a tile's square is the map's row r0 - Reach + j, bit k its column c0 - Reach + k.
    // Asked a few tiles at a time, in any order and again, a row gives the tiles in sight.
    const int reach = static_cast<int>(SightCache::Reach);
    for (std::uint32_t seed = 200; seed < 220; ++seed)
    {
        SCOPED_TRACE(seed);
        std::mt19937 random(seed);
        const TileMap map = randomWalls(random, 6 + seed % 20, static_cast<int>(seed % 4) * 10);
        SightCache cache;
        cache.follow(map);
        const int side = static_cast<int>(map.side);
        std::uniform_int_distribution<std::uint32_t> someTiles(0, (1u << SightCache::WindowSide) - 1);
        int seen = 0;
        for (int r0 = 0; r0 < side; r0 += 2)
        {
            for (int c0 = 0; c0 < side; c0 += 3)
            {
                const std::int32_t window = cache.prepare(unsigned(c0), unsigned(r0));
                ASSERT_GE(window, 0);
                for (unsigned row = 0; row < SightCache::WindowSide; ++row)
                {
                    const int r1 = r0 + int(row) - reach;
                    std::uint32_t onMap = 0;
                    std::uint32_t expected = 0;
                    for (int k = 0; k < int(SightCache::WindowSide); ++k)
                    {
                        const int c1 = c0 + k - reach;
                        if (c1 < 0 || r1 < 0 || c1 >= side || r1 >= side)
                            continue;
                        onMap |= 1u << k;
                        if (map.lineOfSight(unsigned(c0), unsigned(r0), unsigned(c1), unsigned(r1)))
                            expected |= 1u << k;
                    }
                    const std::uint32_t some = someTiles(random) & onMap;
                    EXPECT_EQ(cache.seenAmong(map, window, unsigned(c0), unsigned(r0), row, some), expected & some);
                    EXPECT_EQ(cache.seenAmong(map, window, unsigned(c0), unsigned(r0), row, onMap), expected);
                    EXPECT_EQ(cache.seenAmong(map, window, unsigned(c0), unsigned(r0), row, some), expected & some);
                    seen += expected != 0;
                }
            }
        }
        EXPECT_GT(seen, 0);
    }
}

TEST(SightCache, TheTilesInRangeHoldEveryTileAZombieInATurretsRangeMayStandOn)
{
    // Every tile with a point within a turret's range of a point of the centre tile is in range.
    const int reach = static_cast<int>(SightCache::Reach);
    int inRange = 0;
    for (int dr = -reach; dr <= reach; ++dr)
    {
        for (int dc = -reach; dc <= reach; ++dc)
        {
            const float gapX = float(std::max(std::abs(dc) - 1, 0) * TileSize);
            const float gapY = float(std::max(std::abs(dr) - 1, 0) * TileSize);
            const bool set = (SightCache::inRange(unsigned(dr + reach)) >> (dc + reach)) & 1u;
            if (std::hypot(gapX, gapY) < TurretRange)
            {
                EXPECT_TRUE(set) << dc << "," << dr;
            }
            inRange += set;
        }
    }
    EXPECT_LT(inRange, int(SightCache::WindowSide * SightCache::WindowSide)) << "the corners are out of range";
}
