// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "render/Particle.hpp"

/// Fades particles in at the start of their life and out at its end, by their alpha only.
class FadeAffector
{
public:
    /// Fades in over the first inRatio and out over the last outRatio of a particle's life.
    FadeAffector(float inRatio, float outRatio);

    /// Sets the alpha from the particle's progress; leaves it alone in between the two fades.
    void operator()(Particle& particle, sf::Time dt) const;

private:
    float m_inRatio;  ///< Share of the life spent fading in
    float m_outRatio; ///< Share of the life spent fading out
};
