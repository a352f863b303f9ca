// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>

/// The game's one random source: a multiply-with-carry generator shared by the whole process,
/// seeded from the calendar time at start-up. Returns a value from min to max.
float randomUniform(float min, float max);

/// The random source's whole state: a game started from the same state draws the same values.
struct RandomState
{
    std::uint32_t x = 1;     ///< Current value
    std::uint32_t carry = 0; ///< Carry of the last multiplication

    bool operator==(const RandomState& other) const { return x == other.x && carry == other.carry; }
};

/// The random source's state now.
RandomState randomState();

/// Puts the random source back into a state read with randomState(), exactly.
void setRandomState(RandomState state);

/// Keeps this thread's draws off the shared source while a flag is given: a draw then leaves the
/// source alone, sets the flag and returns min, and randomState() gives a default state without
/// reading the source. Null gives the thread its draws back. A thread
/// that works ahead on a copy of the world uses it to learn that it would have drawn.
void divertRandomDraws(bool* drawn);

/// Reseeds the random source (x = 1 when the given value is 0), so that tests can replay a game.
void seedRandom(std::uint32_t x, std::uint32_t carry = 0);
