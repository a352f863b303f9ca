#pragma once

#include <SFML/Graphics/Color.hpp>

/// Colours that several of the Renderer's pieces share.
namespace palette
{
/// Outlines of past entries and texts that cannot be acted on.
const sf::Color Grey(100, 100, 100);
/// The price of a jump, above the map and in the timeline preview.
const sf::Color JumpCostText(140, 105, 215);
} // namespace palette
