// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <SFML/Graphics/Color.hpp>
#include <SFML/System/Time.hpp>
#include <SFML/System/Vector2.hpp>

/// One particle: a small tinted copy of the particle texture that moves and fades.
struct Particle
{
    sf::Vector2f position;              ///< Centre, in pixels
    sf::Vector2f velocity;              ///< Pixels per second
    float rotation = 0.f;               ///< Degrees, clockwise on screen
    sf::Vector2f scale{1.f, 1.f};       ///< Scale of the drawn quad
    sf::Color color = sf::Color::White; ///< Tint; the fade changes only its alpha
    sf::Time elapsedLifetime;           ///< Time lived so far
    sf::Time totalLifetime;             ///< Time it lives in all
};

/// Share of its life a particle has lived, from 0 to 1.
inline float lifetimeProgress(const Particle& particle)
{
    return particle.elapsedLifetime.asSeconds() / particle.totalLifetime.asSeconds();
}
