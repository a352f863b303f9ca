// SPDX-License-Identifier: GPL-3.0-or-later

// The batch's shapes: a plain shape's fill is a fan of triangles from the centre of its points,
// its outline a band of triangles around them; a textured shape is drawn alone.

#include "render/DrawBatch.hpp"

#include <SFML/Graphics/Shape.hpp>

#include <algorithm>
#include <cmath>

namespace
{
/// Appends the triangles of a strip, each with its vertices in the strip's order.
void appendStrip(std::vector<sf::Vertex>& triangles, const sf::Vertex* strip, std::size_t count)
{
    for (std::size_t i = 0; i + 2 < count; ++i)
        triangles.insert(triangles.end(), {strip[i], strip[i + 1], strip[i + 2]});
}

/// Unit normal of the edge from a to b, or the zero vector for an edge of no length.
sf::Vector2f edgeNormal(sf::Vector2f a, sf::Vector2f b)
{
    sf::Vector2f normal(a.y - b.y, b.x - a.x);
    const float length = std::sqrt(normal.x * normal.x + normal.y * normal.y);
    if (length != 0.f)
        normal /= length;
    return normal;
}

float dot(sf::Vector2f a, sf::Vector2f b)
{
    return a.x * b.x + a.y * b.y;
}

/// Centre of the box around a shape's points, the common corner of its fill's triangles.
sf::Vector2f shapeCentre(const sf::Shape& shape)
{
    const std::size_t count = shape.getPointCount();
    sf::Vector2f low = shape.getPoint(0), high = low;
    for (std::size_t i = 1; i < count; ++i)
    {
        const sf::Vector2f point = shape.getPoint(i);
        low = sf::Vector2f(std::min(low.x, point.x), std::min(low.y, point.y));
        high = sf::Vector2f(std::max(high.x, point.x), std::max(high.y, point.y));
    }
    const sf::Vector2f size = high - low;
    return sf::Vector2f(low.x + size.x / 2.f, low.y + size.y / 2.f);
}
} // namespace

void DrawBatch::add(const sf::Shape& shape)
{
    if (shape.getTexture())
    {
        drawAlone(shape);
        return;
    }
    if (shape.getPointCount() < 3)
        return;
    // A fully transparent fill changes no pixel.
    if (shape.getFillColor().a != 0)
        appendShapeFill(shape);
    if (shape.getOutlineThickness() != 0.f)
        appendShapeOutline(shape);
}

void DrawBatch::appendShapeFill(const sf::Shape& shape)
{
    const sf::Transform& transform = shape.getTransform();
    const sf::Color color = shape.getFillColor();
    const std::size_t count = shape.getPointCount();
    const sf::Vertex centre(transform.transformPoint(shapeCentre(shape)), color, WhiteTexel);

    m_scratch.clear();
    sf::Vertex previous(transform.transformPoint(shape.getPoint(0)), color, WhiteTexel);
    const sf::Vertex first = previous;
    for (std::size_t i = 1; i <= count; ++i)
    {
        const sf::Vertex next =
            i < count ? sf::Vertex(transform.transformPoint(shape.getPoint(i)), color, WhiteTexel) : first;
        m_scratch.insert(m_scratch.end(), {centre, previous, next});
        previous = next;
    }
    append(m_scratch.data(), m_scratch.size(), nullptr, Kind::Plain);
}

void DrawBatch::appendShapeOutline(const sf::Shape& shape)
{
    // Each point gets an inner vertex on it and an outer one pushed out along the mitre of its
    // two edges by the thickness; the band closes on the first point again.
    const std::size_t count = shape.getPointCount();
    const sf::Vector2f centre = shapeCentre(shape);
    const float thickness = shape.getOutlineThickness();
    const sf::Transform& transform = shape.getTransform();
    const sf::Color color = shape.getOutlineColor();

    std::vector<sf::Vertex> band;
    band.reserve(2 * count + 2);
    for (std::size_t i = 0; i < count; ++i)
    {
        const sf::Vector2f before = shape.getPoint(i == 0 ? count - 1 : i - 1);
        const sf::Vector2f point = shape.getPoint(i);
        const sf::Vector2f after = shape.getPoint(i + 1 == count ? 0 : i + 1);
        sf::Vector2f n1 = edgeNormal(before, point);
        sf::Vector2f n2 = edgeNormal(point, after);
        // Both normals point away from the shape's centre, whichever way its points turn.
        if (dot(n1, centre - point) > 0.f)
            n1 = -n1;
        if (dot(n2, centre - point) > 0.f)
            n2 = -n2;
        const float factor = 1.f + (n1.x * n2.x + n1.y * n2.y);
        const sf::Vector2f mitre = (n1 + n2) / factor;
        band.emplace_back(transform.transformPoint(point), color, WhiteTexel);
        band.emplace_back(transform.transformPoint(point + mitre * thickness), color, WhiteTexel);
    }
    band.push_back(band[0]);
    band.push_back(band[1]);

    m_scratch.clear();
    appendStrip(m_scratch, band.data(), band.size());
    append(m_scratch.data(), m_scratch.size(), nullptr, Kind::Plain);
}
