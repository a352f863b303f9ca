// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <SFML/Graphics/Image.hpp>

/// Largest width and height of the window's icon, in pixels. Window managers show icons small,
/// and the X server refuses a window property as large as the icon of a big picture.
constexpr unsigned MaxIconSide = 64;

/// The window's icon made from a picture: the picture itself when neither side is larger than
/// MaxIconSide, otherwise the picture scaled down, its shape kept, so that the larger side is
/// MaxIconSide. Each icon pixel is the average of the picture's pixels it covers, weighted by
/// their opacity, so that the colours of transparent pixels do not bleed into the icon.
sf::Image windowIcon(const sf::Image& picture);
