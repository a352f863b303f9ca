// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <SFML/System/Time.hpp>

/// Simulation steps in one second of game time.
inline constexpr unsigned StepsPerSecond = 60;

/// The fixed simulation step: 1/60 s, which SFML truncates to exactly 16 666 microseconds.
inline const sf::Time TimeStep = sf::seconds(1.f / static_cast<float>(StepsPerSecond));
