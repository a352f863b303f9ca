// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "support/ApplicationDriver.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

/// A whole game in a temporary working directory, driven through its own input handlers
/// with synthetic events, one fixed step at a time.
class ApplicationFixture : public ::testing::Test, protected ApplicationDriver
{
protected:
    /// A random seed with which, on this map and without the player, the humans are still there
    /// at entry 1 and all bitten by entry 2; 0 if none of the first 200 seeds does it.
    std::uint32_t findSeedWithLateBite(const std::string& mapText)
    {
        for (std::uint32_t seed = 1; seed <= 200; ++seed)
        {
            start(mapText, seed);
            clickAt({500.f, 500.f});
            playUntilTick(360);
            const std::vector<SnapshotSummary> summaries = app->timeline().summaries();
            if (app->gameState() == Playing && summaries[0].zombieShare < 1.f && summaries[1].zombieShare >= 1.f)
                return seed;
        }
        return 0;
    }
};

/// A square room of the given side with walls around, a zombie in the top-left corner and a
/// human in the bottom-right one.
inline std::string roomMap(unsigned side)
{
    std::string text = std::to_string(side) + "\n";
    for (unsigned r = 0; r < side; ++r)
    {
        for (unsigned c = 0; c < side; ++c)
        {
            unsigned code = (r == 0 || c == 0 || r == side - 1 || c == side - 1) ? 1 : 0;
            if (r == 1 && c == 1)
                code = 2;
            if (r == side - 2 && c == side - 2)
                code = 3;
            text += std::to_string(code) + (c + 1 == side ? "\n" : " ");
        }
    }
    return text;
}

/// A room with a wall block inside it, a zombie start and a human start.
inline const char* const RoomWithAWallMap = "8\n"
                                            "1 1 1 1 1 1 1 1\n"
                                            "1 2 0 0 0 0 0 1\n"
                                            "1 0 0 0 0 0 0 1\n"
                                            "1 0 0 1 0 0 0 1\n"
                                            "1 0 0 0 0 0 0 1\n"
                                            "1 0 0 0 0 0 3 1\n"
                                            "1 0 0 0 0 0 0 1\n"
                                            "1 1 1 1 1 1 1 1\n";
