// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <SFML/Graphics/Vertex.hpp>

#include <array>
#include <vector>

/// How a quad becomes the two triangles it is drawn as.
///
/// A quad's four corners are kept in the order of a sprite's triangle strip: top-left,
/// bottom-left, top-right, bottom-right. Its two triangles are the first three corners and the
/// last three, in that order, so they share the edge from the bottom-left corner to the
/// top-right one, as a sprite's do: a quad shows the pixels that a sprite in its place shows.
namespace quad
{
/// Corners of a quad, in the order they are kept.
enum Corner
{
    TopLeft = 0,
    BottomLeft = 1,
    TopRight = 2,
    BottomRight = 3
};

/// Corners of a quad's two triangles, one after the other.
constexpr std::array<unsigned, 6> TriangleCorners = {TopLeft, BottomLeft, TopRight, BottomLeft, TopRight, BottomRight};

/// Appends the two triangles of the quad whose corners are given in the order they are kept.
inline void appendTriangles(std::vector<sf::Vertex>& triangles, const sf::Vertex (&corners)[4])
{
    for (const unsigned corner : TriangleCorners)
        triangles.push_back(corners[corner]);
}
} // namespace quad
