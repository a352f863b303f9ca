// SPDX-License-Identifier: GPL-3.0-or-later

// A thread that works ahead on a copy of the world keeps its draws off the game's one random
// source, and learns that it would have drawn.

#include "sim/Random.hpp"

#include <gtest/gtest.h>

#include <thread>

namespace
{
TEST(RandomDivert, ADivertedDrawLeavesTheSourceAloneAndSaysSo)
{
    seedRandom(12345);
    const RandomState before = randomState();
    bool drawn = false;
    divertRandomDraws(&drawn);
    EXPECT_EQ(randomUniform(2.f, 5.f), 2.f);
    EXPECT_EQ(randomState(), RandomState());
    EXPECT_FALSE(before == RandomState());
    divertRandomDraws(nullptr);
    EXPECT_TRUE(drawn);
    EXPECT_EQ(randomState(), before);

    // Given back, the thread draws from the source again.
    randomUniform(0.f, 1.f);
    EXPECT_FALSE(randomState() == before);
}

TEST(RandomDivert, OnlyTheThreadThatDivertsItsDrawsIsDiverted)
{
    seedRandom(777);
    bool drawnThere = false;
    std::thread other(
        [&drawnThere]
        {
            divertRandomDraws(&drawnThere);
            randomUniform(0.f, 1.f);
            divertRandomDraws(nullptr);
        });
    other.join();
    EXPECT_TRUE(drawnThere);
    EXPECT_EQ(randomState(), (RandomState{777, 0}));

    // This thread was never diverted: its draws move the source.
    randomUniform(0.f, 1.f);
    EXPECT_FALSE(randomState() == (RandomState{777, 0}));
}
} // namespace
