// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <SFML/System/Vector2.hpp>

#include <algorithm>

/// An axis-aligned rectangle in pixels, with the edge rules the game relies on:
/// left and top edges belong to it, right and bottom edges do not.
struct Rect
{
    float left = 0.f;   ///< Left edge
    float top = 0.f;    ///< Top edge
    float width = 0.f;  ///< Width, may be negative
    float height = 0.f; ///< Height, may be negative

    /// True when the point lies inside (left/top edges inclusive, right/bottom exclusive).
    bool contains(sf::Vector2f point) const
    {
        const float minX = std::min(left, left + width);
        const float maxX = std::max(left, left + width);
        const float minY = std::min(top, top + height);
        const float maxY = std::max(top, top + height);
        return point.x >= minX && point.x < maxX && point.y >= minY && point.y < maxY;
    }

    /// True when the two rectangles overlap with a positive area; touching edges do not count.
    bool intersects(const Rect& other) const
    {
        const float interLeft = std::max(std::min(left, left + width), std::min(other.left, other.left + other.width));
        const float interTop = std::max(std::min(top, top + height), std::min(other.top, other.top + other.height));
        const float interRight = std::min(std::max(left, left + width), std::max(other.left, other.left + other.width));
        const float interBottom = std::min(std::max(top, top + height), std::max(other.top, other.top + other.height));
        return interLeft < interRight && interTop < interBottom;
    }
};
