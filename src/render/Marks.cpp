// SPDX-License-Identifier: GPL-3.0-or-later

#include "render/Marks.hpp"

#include "render/Quad.hpp"

#include <cmath>

namespace
{
/// Appends a straight stroke from one point to another, its ends squared off half its width
/// beyond them, so that two strokes meeting at a point leave no notch at their corner.
void appendStroke(std::vector<sf::Vertex>& triangles, sf::Vector2f from, sf::Vector2f to, float width, sf::Color color)
{
    const sf::Vector2f along = to - from;
    const float length = std::sqrt(along.x * along.x + along.y * along.y);
    if (length <= 0.f)
        return;
    const sf::Vector2f unit = along / length * (width * 0.5f);
    const sf::Vector2f side(-unit.y, unit.x);
    const sf::Vector2f start = from - unit;
    const sf::Vector2f end = to + unit;
    const sf::Vertex corners[4] = {
        {start + side, color}, {start - side, color}, {end + side, color}, {end - side, color}};
    quad::appendTriangles(triangles, corners);
}
} // namespace

void marks::appendTick(std::vector<sf::Vertex>& triangles, sf::Vector2f centre, float size, float width,
                       sf::Color color)
{
    // A short stroke down to the bottom, then a long one up to the right.
    const sf::Vector2f bottom = centre + sf::Vector2f(-0.12f, 0.32f) * size;
    appendStroke(triangles, centre + sf::Vector2f(-0.42f, 0.f) * size, bottom, width, color);
    appendStroke(triangles, bottom, centre + sf::Vector2f(0.42f, -0.34f) * size, width, color);
}

void marks::appendCross(std::vector<sf::Vertex>& triangles, sf::Vector2f centre, float size, float width,
                        sf::Color color)
{
    const float reach = 0.34f * size;
    appendStroke(triangles, centre + sf::Vector2f(-reach, -reach), centre + sf::Vector2f(reach, reach), width, color);
    appendStroke(triangles, centre + sf::Vector2f(-reach, reach), centre + sf::Vector2f(reach, -reach), width, color);
}
