// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "render/Particle.hpp"

#include <functional>
#include <vector>

/// Releases particles at a steady rate, each made from the emitter's particle settings.
///
/// Only whole particles are released: every update adds rate × dt to a carried fraction,
/// emits its whole part and keeps the rest for the next update. The sources are asked anew
/// for every particle, so an emitter can follow a moving entity or scatter its particles.
class ParticleEmitter
{
public:
    /// Adds the particles owed for dt to the end of the list.
    void emit(std::vector<Particle>& particles, sf::Time dt);

    float emissionRate = 1.f;                                                       ///< Particles per second
    sf::Time particleLifetime = sf::seconds(1.f);                                   ///< Lifetime of each particle
    std::function<sf::Vector2f()> particlePosition = [] { return sf::Vector2f(); }; ///< Start position
    std::function<sf::Vector2f()> particleVelocity = [] { return sf::Vector2f(); }; ///< Velocity
    std::function<float()> particleRotation = [] { return 0.f; };                   ///< Rotation in degrees
    sf::Vector2f particleScale{1.f, 1.f};                                           ///< Scale
    sf::Color particleColor = sf::Color::White;                                     ///< Colour

private:
    float m_carried = 0.f; ///< Fraction of a particle owed from earlier updates
};
