// SPDX-License-Identifier: GPL-3.0-or-later

// The Renderer's game pad pointer: where a click of the pad lands.

#include "render/Renderer.hpp"

#include "render/Palette.hpp"

#include <SFML/Graphics/CircleShape.hpp>

namespace
{
/// Radius of the pointer's ring, inside its outline, in pixels.
constexpr float RingRadius = 9.f;
/// Radius of the dot at its middle, which marks the very pixel a click lands on.
constexpr float DotRadius = 2.f;

/// A circle of the radius centred on the point, filled and outlined in the colours.
sf::CircleShape circleAt(sf::Vector2f point, float radius, sf::Color fill, sf::Color outline, float thickness)
{
    sf::CircleShape circle(radius, 24);
    circle.setOrigin(radius, radius);
    circle.setPosition(point);
    circle.setFillColor(fill);
    circle.setOutlineColor(outline);
    circle.setOutlineThickness(thickness);
    return circle;
}
} // namespace

void Renderer::drawPadPointer(sf::Vector2f point)
{
    // A dark edge round a light ring, and a light dot on a dark one in the middle: the pointer
    // shows over a bright tile as over the dark screens.
    m_batch.add(circleAt(point, RingRadius + 2.f, sf::Color::Transparent, palette::PadPointerEdge, 1.f));
    m_batch.add(circleAt(point, RingRadius, sf::Color::Transparent, palette::PadPointerRing, 2.f));
    m_batch.add(circleAt(point, RingRadius - 1.f, sf::Color::Transparent, palette::PadPointerEdge, 1.f));
    m_batch.add(circleAt(point, DotRadius, palette::PadPointerRing, palette::PadPointerEdge, 1.f));
    drawUnlessFraming();
}
