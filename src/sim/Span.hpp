// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <SFML/System/Vector2.hpp>

#include <algorithm>
#include <limits>

/// The box around some entities' positions, widened by a margin on every side. A point beyond
/// it along an axis is at least the margin away from each of them along that axis, so with a
/// margin one pixel more than a search distance, no squared distance from the point comes below
/// that distance squared, whatever the rounding: the search can be skipped.
struct Span
{
    float left = std::numeric_limits<float>::infinity();    ///< Least x, less the margin
    float right = -std::numeric_limits<float>::infinity();  ///< Greatest x, plus the margin
    float top = std::numeric_limits<float>::infinity();     ///< Least y, less the margin
    float bottom = -std::numeric_limits<float>::infinity(); ///< Greatest y, plus the margin

    /// Takes in a position; one that is not a number is never near anything and is left out.
    void add(sf::Vector2f position)
    {
        left = std::min(left, position.x);
        right = std::max(right, position.x);
        top = std::min(top, position.y);
        bottom = std::max(bottom, position.y);
    }

    /// Takes in the position of every entity of a container.
    template <typename Container> void addPositionsOf(const Container& entities)
    {
        for (const auto& entity : entities)
            add(entity.position);
    }

    /// Widens the box by one pixel more than a search distance on every side: no position taken
    /// in then lies within that distance of a point beyond the box.
    void widenFor(float searchDistance) { widen(searchDistance + 1.f); }

    /// Widens the box by the margin on every side.
    void widen(float margin)
    {
        left -= margin;
        right += margin;
        top -= margin;
        bottom += margin;
    }

    /// True when no position has been taken in.
    bool empty() const { return !(left <= right); }

    /// False when the point lies beyond the box along an axis (a point that is not a number is
    /// held, and left to the search itself).
    bool holds(sf::Vector2f point) const
    {
        return !(point.x < left || point.x > right || point.y < top || point.y > bottom);
    }
};
