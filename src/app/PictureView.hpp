// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "progress/PictureSize.hpp"

#include <SFML/Graphics/View.hpp>
#include <SFML/System/Vector2.hpp>

/// The view that shows the game's whole 1024 x 768 picture in a window of the given size: scaled
/// to fit, in proportion, centred, with black bars where the window's proportions differ. The
/// window's pixels map back to the picture's through it (mapPixelToCoords), so clicks and hovers
/// hit what they show. In a 1024 x 768 window it is the window's default view.
sf::View pictureView(sf::Vector2u windowSize);
