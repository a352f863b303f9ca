#pragma once

#include <SFML/Graphics/Color.hpp>

/// Colours that several of the Renderer's pieces share.
namespace palette
{
/// Outlines of past entries and texts that cannot be acted on.
const sf::Color Grey(100, 100, 100);
/// The price of a jump, above the map and in the timeline preview.
const sf::Color JumpCostText(140, 105, 215);
/// Hints of the keys and other quiet texts.
const sf::Color HintText(150, 150, 150);
/// Status labels and tooltips over the map.
const sf::Color LabelText(235, 235, 235);
/// Dark panels behind tooltips and miniatures.
const sf::Color Panel(10, 10, 10, 225);
/// Humans, zombies and corpses, in miniatures and in the live counts.
const sf::Color Human(40, 170, 255);
const sf::Color Zombie(255, 90, 0);
const sf::Color Corpse(140, 0, 0);
} // namespace palette
