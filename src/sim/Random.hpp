#pragma once

#include <cstdint>

/// The game's one random source: a multiply-with-carry generator shared by the whole process,
/// seeded from the calendar time at start-up. Returns a value from min to max.
float randomUniform(float min, float max);

/// Reseeds the random source (x = 1 when the given value is 0), so that tests can replay a game.
void seedRandom(std::uint32_t x, std::uint32_t carry = 0);
