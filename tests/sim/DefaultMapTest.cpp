// SPDX-License-Identifier: GPL-3.0-or-later

#include "sim/Random.hpp"
#include "sim/TileType.hpp"
#include "sim/TimeStep.hpp"
#include "sim/World.hpp"

#include "support/Recorder.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>

namespace
{
/// The game's own map, read from the source tree.
std::string defaultMapPath()
{
    const char* sourceDir = std::getenv("QUARANTIDE_SOURCE_DIR");
    return sourceDir ? std::string(sourceDir) + "/TileMap.txt" : std::string("TileMap.txt");
}

TEST(DefaultMap, FitsAboveTheTimelineBarAndStartsWithoutDefences)
{
    Recorder recorder;
    const World world(recorder, recorder, recorder, defaultMapPath());
    const TileMap& map = world.state.tileMap;
    // The timeline bar starts at y = 698: the map must end above it.
    EXPECT_LE(map.side, 23u);
    EXPECT_LE(map.side * TileSize, 690u);
    for (unsigned i = 0; i < map.side; ++i)
    {
        EXPECT_EQ(map.at(i, 0u), unsigned(Wall)) << i;
        EXPECT_EQ(map.at(i, map.side - 1), unsigned(Wall)) << i;
        EXPECT_EQ(map.at(0u, i), unsigned(Wall)) << i;
        EXPECT_EQ(map.at(map.side - 1, i), unsigned(Wall)) << i;
    }
    // No building stands at the start: the player causes the first death.
    EXPECT_TRUE(world.state.turrets.empty());
    EXPECT_TRUE(world.state.barricades.empty());
    EXPECT_TRUE(world.state.mines.empty());
    EXPECT_GE(world.state.humans.size(), 15u);
    EXPECT_GE(world.state.zombies.size(), 1u);
    EXPECT_LT(world.state.zombies.size(), world.state.humans.size());
}

// Left alone, the zombies infect every human within roughly two to five minutes of play
// (7200 to 18000 steps of 1/60 s), whatever headings the random source deals out.
TEST(DefaultMap, WithoutDefenceEveryHumanFallsWithinTwoToFiveMinutes)
{
    const int fewestSteps = 2 * 60 * 60;
    const int mostSteps = 5 * 60 * 60;
    for (std::uint32_t seed = 1; seed <= 12; ++seed)
    {
        SCOPED_TRACE("seed " + std::to_string(seed));
        seedRandom(seed);
        Recorder recorder;
        World world(recorder, recorder, recorder, defaultMapPath());
        const std::size_t humans = world.state.humans.size();
        int steps = 0;
        while (!world.state.humans.empty() && steps <= mostSteps)
        {
            world.update(TimeStep);
            ++steps;
        }
        std::cout << "seed " << seed << ": every human infected after " << steps << " steps (" << steps / 60 << " s)"
                  << std::endl;
        EXPECT_TRUE(world.state.humans.empty());
        EXPECT_GE(steps, fewestSteps);
        EXPECT_LE(steps, mostSteps);
        // Nobody died: every human became a zombie.
        EXPECT_TRUE(world.state.corpses.empty());
        EXPECT_GE(world.state.zombies.size(), humans);
    }
}
} // namespace
