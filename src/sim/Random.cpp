// SPDX-License-Identifier: GPL-3.0-or-later

#include "sim/Random.hpp"

#include <ctime>

namespace
{
RandomState makeStartState()
{
    const auto now = static_cast<std::uint32_t>(std::time(nullptr));
    // With x and carry both 0 the state would stay 0 and every draw return min.
    return {now != 0 ? now : 1u, 0u};
}

RandomState state = makeStartState();

/// Set while this thread's draws are kept off the shared source.
thread_local bool* diverted = nullptr;
} // namespace

float randomUniform(float min, float max)
{
    if (diverted)
    {
        *diverted = true;
        return min;
    }
    const std::uint64_t t = 1967773755ull * state.x + state.carry;
    state.x = static_cast<std::uint32_t>(t);
    state.carry = static_cast<std::uint32_t>(t >> 32);
    const float u = static_cast<float>(state.x) * (1.f / 4294967296.f);
    return min + u * (max - min);
}

void seedRandom(std::uint32_t x, std::uint32_t carry)
{
    state.x = x != 0 ? x : 1u;
    state.carry = carry;
}

RandomState randomState()
{
    // A diverted thread never reads the shared source either: it belongs to another thread.
    if (diverted)
        return RandomState();
    return state;
}

void setRandomState(RandomState given)
{
    state = given;
}

void divertRandomDraws(bool* drawn)
{
    diverted = drawn;
}
