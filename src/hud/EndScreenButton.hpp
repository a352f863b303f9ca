// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "hud/EndChoice.hpp"

#include <SFML/Graphics/Rect.hpp>

#include <string>

/// One button of the end screens, laid out by the Hud and drawn by the Renderer.
struct EndScreenButton
{
    EndChoice choice = EndChoice::Quit; ///< What a click on it does
    std::string label;                  ///< Its text
    sf::FloatRect rect;                 ///< Position and size in window pixels
};
