/*
 * Turns a step count into clock text, m:ss below an hour and h:mm:ss from there, dropping any part
 * second.
 */
#include "app/GameResult.hpp"

#include <cstdio>

std::string clockText(std::uint32_t steps)
{
    const std::uint32_t seconds = steps / StepsPerSecond;
    char text[32];
    if (seconds >= 3600)
        std::snprintf(text, sizeof text, "%u:%02u:%02u", seconds / 3600, seconds / 60 % 60, seconds % 60);
    else
        std::snprintf(text, sizeof text, "%u:%02u", seconds / 60, seconds % 60);
    return text;
}
