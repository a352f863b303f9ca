// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <SFML/Config.hpp>
#include <SFML/System/Time.hpp>

#include <cstring>
#include <type_traits>

// SFML compiles its time arithmetic into its library, so every difference or comparison of two
// sf::Time values, and every asSeconds(), costs a call into it. The update steps make several
// per entity and step; they use these inline twins instead, which do the very same arithmetic on
// the 64-bit microsecond count an sf::Time holds.

static_assert(sizeof(sf::Time) == sizeof(sf::Int64) && std::is_trivially_copyable_v<sf::Time>,
              "sf::Time is expected to hold nothing but its microseconds");

/// The microseconds a time holds, as asMicroseconds() gives them.
inline sf::Int64 microsecondsOf(sf::Time time)
{
    sf::Int64 microseconds = 0;
    std::memcpy(&microseconds, &time, sizeof microseconds);
    return microseconds;
}

/// The time in seconds, as asSeconds() gives it: the microseconds divided by 1 000 000 in single precision.
inline float secondsOf(sf::Time time)
{
    return static_cast<float>(microsecondsOf(time)) / 1000000.f;
}

/// time -= dt.
inline void subtract(sf::Time& time, sf::Time dt)
{
    const sf::Int64 microseconds = microsecondsOf(time) - microsecondsOf(dt);
    // Written as raw memory: an sf::Time is trivially copyable, only its constructor is its own.
    std::memcpy(static_cast<void*>(&time), &microseconds, sizeof microseconds);
}

/// A cooldown run down step by step: true when less than one step dt of it is left, so that
/// whatever it paces may happen again (the caller then sets it anew); otherwise it counts down
/// by dt and gives false.
inline bool cooledDown(sf::Time& cooldown, sf::Time dt)
{
    if (microsecondsOf(cooldown) < microsecondsOf(dt))
        return true;
    subtract(cooldown, dt);
    return false;
}
