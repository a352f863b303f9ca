// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

/// The game speeds, in simulation steps per fixed step, in the order F cycles through them.
constexpr unsigned GameSpeeds[] = {1, 2, 4};

/// The speed that follows in the cycle, back to the first after the last (or after any other value).
inline unsigned nextGameSpeed(unsigned speed)
{
    const unsigned count = sizeof(GameSpeeds) / sizeof(GameSpeeds[0]);
    for (unsigned i = 0; i + 1 < count; ++i)
    {
        if (GameSpeeds[i] == speed)
            return GameSpeeds[i + 1];
    }
    return GameSpeeds[0];
}

/// Whether the value is one of the game speeds.
inline bool isGameSpeed(unsigned speed)
{
    for (const unsigned known : GameSpeeds)
    {
        if (known == speed)
            return true;
    }
    return false;
}
