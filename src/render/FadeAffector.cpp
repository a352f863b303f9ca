// SPDX-License-Identifier: GPL-3.0-or-later

#include "render/FadeAffector.hpp"

#include <algorithm>

namespace
{
/// Alpha for a value counted in 256 steps. Right at the start of the fade-out (a progress of
/// exactly 0.2 in single precision) the value is 256, which would wrap to invisible; it is kept
/// fully opaque instead.
sf::Uint8 toAlpha(float value)
{
    return static_cast<sf::Uint8>(std::clamp(value, 0.f, 255.f));
}
} // namespace

FadeAffector::FadeAffector(float inRatio, float outRatio) : m_inRatio(inRatio), m_outRatio(outRatio) {}

void FadeAffector::operator()(Particle& particle, sf::Time) const
{
    const float progress = lifetimeProgress(particle);
    if (progress < m_inRatio)
        particle.color.a = toAlpha(256.f * progress / m_inRatio);
    else if (progress > 1.f - m_outRatio)
        particle.color.a = toAlpha(256.f * (1.f - progress) / m_outRatio);
}
