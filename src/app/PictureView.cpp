// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/PictureView.hpp"

#include <algorithm>
#include <cmath>

// Fits the fixed-size picture into the window by changing only the viewport, so the world
// coordinates stay the same at each window size.
sf::View pictureView(sf::Vector2u windowSize)
{
    const sf::Vector2f picture(static_cast<float>(PictureWidth), static_cast<float>(PictureHeight));
    sf::View view(sf::FloatRect(0.f, 0.f, picture.x, picture.y));
    // A minimised window can have a zero side, which the viewport fractions below would divide by.
    if (windowSize.x == 0 || windowSize.y == 0)
        return view;

    const sf::Vector2f window(static_cast<float>(windowSize.x), static_cast<float>(windowSize.y));
    // The tighter side decides: 1920 x 1080 gives min(1.875, 1.40625), so 1440 x 1080 is shown
    // with side bars of 240.
    const float scale = std::min(window.x / picture.x, window.y / picture.y);
    // The bars are whole pixels, so that the picture's pixels start on the window's.
    const sf::Vector2f shown(std::round(picture.x * scale), std::round(picture.y * scale));
    const sf::Vector2f bars(std::floor((window.x - shown.x) * 0.5f), std::floor((window.y - shown.y) * 0.5f));
    view.setViewport(sf::FloatRect(bars.x / window.x, bars.y / window.y, shown.x / window.x, shown.y / window.y));
    return view;
}
