// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "sim/EffectType.hpp"

#include <SFML/System/Time.hpp>

// How many particles the effects the simulation asks for release, shared by the particle system
// and the stand-ins that count particles without drawing them.

/// Particles per second a projectile's trail releases.
constexpr float TrailRate = 50.f;

/// Particles per second a burst of the given kind releases while it lasts.
constexpr float burstRate(EffectType type)
{
    return type == Impact ? 100.f : type == Explosion ? 600.f : 300.f;
}

/// How long a burst releases particles.
inline const sf::Time BurstDuration = sf::seconds(0.1f);
