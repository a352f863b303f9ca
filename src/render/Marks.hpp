// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <SFML/Graphics/Color.hpp>
#include <SFML/Graphics/Vertex.hpp>
#include <SFML/System/Vector2.hpp>

#include <vector>

/// The tick and the cross that say yes and no by their shape, whatever their colour, as
/// triangles of plain colour.
namespace marks
{
/// Appends a tick whose box of the size is centred on the point, in strokes of the width.
void appendTick(std::vector<sf::Vertex>& triangles, sf::Vector2f centre, float size, float width, sf::Color color);

/// Appends a cross whose box of the size is centred on the point, in strokes of the width.
void appendCross(std::vector<sf::Vertex>& triangles, sf::Vector2f centre, float size, float width, sf::Color color);
} // namespace marks
