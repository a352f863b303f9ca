#pragma once

#include <SFML/System/Time.hpp>

/// The fixed simulation step: 1/60 s, which SFML truncates to exactly 16 666 microseconds.
inline const sf::Time TimeStep = sf::seconds(1.f / 60.f);

/// Simulation steps in one second of game time.
inline constexpr unsigned StepsPerSecond = 60;
