// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <SFML/System/Vector2.hpp>

/// Squared distance from one point to another, as every search of the game measures it:
/// dx * dx + dy * dy of the second point less the first, in single precision.
inline float squaredDistance(sf::Vector2f from, sf::Vector2f to)
{
    const sf::Vector2f offset = to - from;
    return offset.x * offset.x + offset.y * offset.y;
}

/// Whether a candidate at that squared distance, at that index of its container, comes before
/// the one kept so far (none when kept is negative): nearer, or as near and earlier in the
/// container, as a plain scan in container order would keep it.
inline bool comesBefore(float distance, int index, float keptDistance, int kept)
{
    return kept < 0 || distance < keptDistance || (distance == keptDistance && index < kept);
}

/// The nearest of the candidates offered to it, one by one, whose squared distance from a point
/// lies below a limit. Distances are compared strictly, so of equally near candidates the first
/// offered wins: offered in container order, that is the first in the container.
template <typename Candidate> class NearestCandidate
{
public:
    /// A search from the point for candidates with a squared distance below the limit.
    NearestCandidate(sf::Vector2f from, float squaredLimit) : m_from(from), m_squaredDistance(squaredLimit) {}

    /// Keeps the candidate if it is nearer than every one kept so far and below the limit.
    void offer(Candidate& candidate)
    {
        const float distance = squaredDistance(m_from, candidate.position);
        if (distance < m_squaredDistance)
        {
            m_nearest = &candidate;
            m_squaredDistance = distance;
        }
    }

    /// The nearest candidate offered, or null when none lay below the limit.
    Candidate* nearest() const { return m_nearest; }

private:
    sf::Vector2f m_from;            ///< The searcher's position
    float m_squaredDistance;        ///< The limit, then the squared distance of the nearest so far
    Candidate* m_nearest = nullptr; ///< The nearest so far
};
