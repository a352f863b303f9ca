// SPDX-License-Identifier: GPL-3.0-or-later

#include "progress/GameResult.hpp"

#include <cstdio>

int GameResult::stars() const
{
    if (!won)
        return 0;
    // Comes before the fraction, so a victory with zero starting humans earns full stars.
    if (humansSaved >= startingHumans)
        return MaxStars;
    // Three quarters, counted in whole humans: 3 of 4 is enough, 8 of 11 is not.
    return 4 * humansSaved >= 3 * startingHumans ? 2 : 1;
}

std::string clockText(std::uint32_t steps)
{
    const std::uint32_t seconds = steps / StepsPerSecond;
    char text[32];
    // 3900 seconds give "1:05:00".
    if (seconds >= 3600)
        std::snprintf(text, sizeof text, "%u:%02u:%02u", seconds / 3600, seconds / 60 % 60, seconds % 60);
    else
        std::snprintf(text, sizeof text, "%u:%02u", seconds / 60, seconds % 60);
    return text;
}
