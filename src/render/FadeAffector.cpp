#include "render/FadeAffector.hpp"

#include <algorithm>

namespace
{
/// Alpha for a value in 256 steps; the very edge of a fade gives 256, kept at fully opaque.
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
