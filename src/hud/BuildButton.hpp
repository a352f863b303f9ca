// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <SFML/Graphics/Rect.hpp>

#include <string>

/// One button of the build menu, laid out by the Hud.
struct BuildButton
{
    int type = 0;            ///< Building type: 4 turret, 5 barricade, 6 mine
    unsigned cost = 0;       ///< Price in gold
    std::string tooltip;     ///< Text shown beside the button
    std::string note;        ///< A quieter line under the price, saying what the building is not; may be empty
    std::string hint;        ///< What the building does, shown while the pointer is on the button
    bool selected = false;   ///< Set while this button's type is the chosen one
    bool dimmed = false;     ///< Drawn greyed out: a watched game takes no building
    sf::FloatRect rect;      ///< Place and size in window pixels
    sf::IntRect textureRect; ///< The button's picture within "build.png"
};
