// SPDX-License-Identifier: GPL-3.0-or-later

#include "sim/SpatialGrid.hpp"
#include "sim/CreatureRules.hpp"
#include "sim/DefenceRules.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <vector>

// With many humans about, the zombies find their nearest one through cells around themselves;
// these tests hold the cells to the plain scan of the whole container in order that the rules
// describe, on random scenes crowded with equal distances and distances right at the limit.

namespace
{
/// Anything with a position, as the grid sorts entities.
struct Point
{
    sf::Vector2f position;
};

/// Squared reach of a zombie to a building, centre to centre.
constexpr float BuildingSquaredReach = (CreatureRadius + BuildingRadius) * (CreatureRadius + BuildingRadius);

/// Squared reach of a projectile to a zombie.
constexpr float ProjectileSquaredReach = ProjectileReach * ProjectileReach;

/// The limits of the game's searches: a zombie's reach for humans and buildings, a mine's, a
/// projectile's, a turret's, a zombie's reach to hit a building.
const float Limits[] = {NoticeSquaredDistance, MineTriggerSquaredDistance, ProjectileSquaredReach, TurretSquaredRange,
                        BuildingSquaredReach};

/// Side of the scenes' map in pixels (23 tiles).
constexpr float AreaSide = 690.f;

int plainNearest(const std::vector<Point>& points, sf::Vector2f from, float limit)
{
    int best = -1;
    float bestDistance = std::numeric_limits<float>::max();
    for (std::size_t i = 0; i < points.size(); ++i)
    {
        const sf::Vector2f offset = points[i].position - from;
        const float distance = offset.x * offset.x + offset.y * offset.y;
        if (distance < bestDistance && distance < limit)
        {
            best = static_cast<int>(i);
            bestDistance = distance;
        }
    }
    return best;
}

/// Indices of the points whose squared distance from the searcher lies below the limit, in order.
std::vector<int> plainWithin(const std::vector<Point>& points, sf::Vector2f from, float limit)
{
    std::vector<int> within;
    for (std::size_t i = 0; i < points.size(); ++i)
    {
        const sf::Vector2f offset = points[i].position - from;
        if (offset.x * offset.x + offset.y * offset.y < limit)
            within.push_back(static_cast<int>(i));
    }
    return within;
}

/// A random scene: points on a lattice of half pixels around a few spots, so that equal
/// distances and distances exactly at a limit come up often, plus points spread over the map,
/// beyond its edges, far off and not a number.
std::vector<Point> randomScene(std::mt19937& random, const std::vector<sf::Vector2f>& spots)
{
    std::uniform_int_distribution<int> count(0, 120);
    std::uniform_int_distribution<int> kind(0, 99);
    std::uniform_int_distribution<int> lattice(-420, 420);
    std::uniform_real_distribution<float> anywhere(-100.f, AreaSide + 100.f);
    std::uniform_int_distribution<std::size_t> spot(0, spots.size() - 1);
    // Offsets that land exactly on a limit: 3-4-5 triangles and straight lines.
    const sf::Vector2f onLimits[] = {{60.f, 80.f},   {-80.f, 60.f}, {100.f, 0.f},  {0.f, -100.f}, {12.f, 16.f},
                                     {-16.f, -12.f}, {20.f, 0.f},   {9.f, 12.f},   {-15.f, 0.f},  {120.f, 160.f},
                                     {0.f, 200.f},   {19.f, 0.f},   {11.4f, 15.2f}};

    std::vector<Point> points;
    const int n = count(random);
    for (int i = 0; i < n; ++i)
    {
        const int roll = kind(random);
        const sf::Vector2f base = spots[spot(random)];
        if (roll < 45)
            points.push_back({base + sf::Vector2f(lattice(random) * 0.5f, lattice(random) * 0.5f)});
        else if (roll < 70)
            points.push_back({base + onLimits[static_cast<std::size_t>(roll) % std::size(onLimits)]});
        else if (roll < 90)
            points.push_back({{anywhere(random), anywhere(random)}});
        else if (roll < 93)
            points.push_back({{std::nanf(""), anywhere(random)}});
        else if (roll < 96)
            points.push_back({{std::numeric_limits<float>::infinity(), anywhere(random)}});
        else
            points.push_back({{-1e30f, 3e9f}});
    }
    return points;
}
} // namespace

TEST(NearestSearch, CellsFindWhatAPlainScanInOrderFinds)
{
    std::mt19937 random(20240611);
    std::uniform_real_distribution<float> onMap(0.f, AreaSide);
    SpatialGrid grid;
    for (int scene = 0; scene < 300; ++scene)
    {
        // Searchers stand on whole pixels, on half pixels and anywhere; a few off the map.
        std::vector<sf::Vector2f> searchers = {{345.f, 345.f}, {0.f, 0.f}, {689.5f, 12.f}, {-40.f, 700.f}};
        for (int i = 0; i < 6; ++i)
            searchers.push_back({std::round(onMap(random) * 2.f) / 2.f, std::round(onMap(random) * 2.f) / 2.f});
        const std::vector<Point> points = randomScene(random, searchers);
        grid.build(points, AreaSide);

        for (const sf::Vector2f& from : searchers)
        {
            for (const float limit : Limits)
            {
                SCOPED_TRACE(::testing::Message()
                             << "scene " << scene << ", from (" << from.x << ", " << from.y << "), limit " << limit);
                ASSERT_EQ(grid.nearest(from, limit), plainNearest(points, from, limit));

                // Every point within the limit is visited once, with its squared distance.
                std::vector<int> visited;
                grid.forEachWithin(from, limit,
                                   [&](int index, float distance)
                                   {
                                       const sf::Vector2f offset =
                                           points[static_cast<std::size_t>(index)].position - from;
                                       EXPECT_EQ(distance, offset.x * offset.x + offset.y * offset.y);
                                       visited.push_back(index);
                                   });
                std::sort(visited.begin(), visited.end());
                const std::vector<int> within = plainWithin(points, from, limit);
                ASSERT_EQ(visited, within);
            }
        }
    }
}

TEST(NearestSearch, EqualDistancesGoToTheFirstInOrderAndTheLimitItselfIsOut)
{
    // Four points 50 pixels from the searcher in four different cells, listed so that the cell
    // order is not the container order; one exactly at 100 pixels, one just inside.
    const sf::Vector2f from(345.f, 345.f);
    const std::vector<Point> points = {{{445.f, 345.f}}, {{345.f, 395.f}}, {{295.f, 345.f}}, {{345.f, 295.f}},
                                       {{385.f, 375.f}}, {{405.f, 425.f}}, {{404.9f, 425.f}}};
    SpatialGrid grid;
    grid.build(points, AreaSide);

    EXPECT_EQ(grid.nearest(from, 2501.f), 1) << "the four at 50 pixels tie; the first of them wins";
    EXPECT_EQ(grid.nearest(from, 2500.f), -1) << "50 pixels is not below 50";
    EXPECT_EQ(grid.nearest({445.f, 345.f}, 1.f), 0);
    EXPECT_EQ(grid.nearest(from, 10000.f), 1);

    // Only the two exactly 100 pixels away, and the one just inside.
    grid.build(std::vector<Point>{points[0], points[5]}, AreaSide);
    EXPECT_EQ(grid.nearest(from, 10000.f), -1) << "(445, 345) and (405, 425) are exactly 100 pixels away: out";
    grid.build(std::vector<Point>{points[0], points[5], points[6]}, AreaSide);
    EXPECT_EQ(grid.nearest(from, 10000.f), 2) << "(404.9, 425) is just inside";
}

TEST(NearestSearch, NothingIsNearANotANumber)
{
    const std::vector<Point> points = {{{10.f, 10.f}}, {{std::nanf(""), 5.f}}, {{600.f, 20.f}}};
    SpatialGrid grid;
    grid.build(points, AreaSide);
    EXPECT_EQ(grid.nearest({std::nanf(""), 5.f}, 1e9f), -1) << "nothing is near a not-a-number searcher";
    EXPECT_EQ(grid.nearest({10.f, 5.f}, 1e9f), 0) << "a not-a-number position is near nothing";
}
