// SPDX-License-Identifier: GPL-3.0-or-later

#include "sim/TileOccupants.hpp"
#include "sim/NearestCandidate.hpp"

#include <gtest/gtest.h>

#include <limits>
#include <random>
#include <vector>

// The zombies listed by tile must give every search what a plain scan of the container gives,
// on and off the map, and a new listing must hold nothing of the one before.

namespace
{
/// Something that stands somewhere.
struct Standing
{
    sf::Vector2f position; ///< Where it stands
};

/// Side of the map in tiles.
constexpr unsigned Side = 12;

/// Entities at random, many of them close together, some off the map and one not a number.
std::vector<Standing> scatter(std::mt19937& random, int count)
{
    std::uniform_int_distribution<int> halfPixels(-80, 2 * static_cast<int>(Side) * TileSize + 80);
    std::vector<Standing> entities;
    for (int i = 0; i < count; ++i)
        entities.push_back({{halfPixels(random) * 0.5f, halfPixels(random) * 0.5f}});
    entities.push_back({{std::numeric_limits<float>::quiet_NaN(), 10.f}});
    return entities;
}

/// The first entity in container order within the limit that the test accepts, as a plain scan
/// finds it.
template <typename Accept>
int plainFirst(const std::vector<Standing>& entities, sf::Vector2f from, float limit, Accept accept)
{
    for (std::size_t i = 0; i < entities.size(); ++i)
    {
        if (squaredDistance(from, entities[i].position) < limit && accept(static_cast<int>(i)))
            return static_cast<int>(i);
    }
    return -1;
}
} // namespace

TEST(TileOccupants, SearchesFindWhatAPlainScanFindsListingAfterListing)
{
    std::mt19937 random(7);
    TileOccupants occupants;
    std::uniform_int_distribution<int> halfPixels(-60, 2 * static_cast<int>(Side) * TileSize + 60);
    for (int listing = 0; listing < 30; ++listing)
    {
        SCOPED_TRACE(listing);
        // Listings of many entities and of few follow each other: the few must not meet the many.
        const std::vector<Standing> entities = scatter(random, listing % 3 == 0 ? 400 : 6);
        occupants.build(entities, Side);
        const auto accept = [listing](int place) { return (place + listing) % 4 != 0; };
        int found = 0;
        for (int i = 0; i < 300; ++i)
        {
            const sf::Vector2f from(halfPixels(random) * 0.5f, halfPixels(random) * 0.5f);
            for (const float limit : {225.f, 900.f})
            {
                const int expected = plainFirst(entities, from, limit, accept);
                ASSERT_EQ(occupants.firstWithin(entities, from, limit, accept), expected)
                    << "from " << from.x << "," << from.y << " within " << limit;
                found += expected >= 0;
            }
        }
        EXPECT_GT(found, 0);

        // A tile's bit is set exactly when the tile's list holds an entity.
        occupants.markOccupied();
        for (int row = 0; row < static_cast<int>(Side); ++row)
        {
            for (int column = 0; column < static_cast<int>(Side); ++column)
            {
                const bool listed =
                    occupants.first(static_cast<std::uint32_t>(row * static_cast<int>(Side) + column)) >= 0;
                const bool marked = (occupants.occupiedFrom(row, column - 5) >> 5) & 1u;
                ASSERT_EQ(marked, listed) << column << "," << row;
            }
        }
    }
}
