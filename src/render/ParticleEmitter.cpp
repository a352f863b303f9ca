// SPDX-License-Identifier: GPL-3.0-or-later

#include "render/ParticleEmitter.hpp"

// Turns elapsed time into new particles at the back of the caller's list; the entries already
// there are not touched.
void ParticleEmitter::emit(std::vector<Particle>& particles, sf::Time dt)
{
    // At a rate of 25 and a dt of 0.1 s the sum is 2.5: two particles go out, 0.5 stays, and the
    // next call releases three.
    m_carried += emissionRate * dt.asSeconds();
    const auto count = static_cast<unsigned>(m_carried);
    m_carried -= static_cast<float>(count);

    for (unsigned i = 0; i < count; ++i)
    {
        Particle particle;
        particle.position = particlePosition();
        particle.velocity = particleVelocity();
        particle.rotation = particleRotation();
        particle.scale = particleScale;
        particle.color = particleColor;
        particle.totalLifetime = particleLifetime;
        particles.push_back(particle);
    }
}
