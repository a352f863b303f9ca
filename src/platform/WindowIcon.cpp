// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/WindowIcon.hpp"

#include <algorithm>
#include <cstdint>

// Returns small pictures unchanged and shrinks others by cutting the source into one block per
// icon pixel, then averaging each block in whole numbers.
sf::Image windowIcon(const sf::Image& picture)
{
    const sf::Vector2u size = picture.getSize();
    const unsigned larger = std::max(size.x, size.y);
    if (larger <= MaxIconSide)
        return picture;

    // The shape is kept; a very thin picture still gives at least one pixel across.
    const unsigned width = std::max(1u, size.x * MaxIconSide / larger);
    // A picture of 200 by 100 becomes 64 wide and 100 * 64 / 200 = 32 high.
    const unsigned height = std::max(1u, size.y * MaxIconSide / larger);
    sf::Image icon;
    icon.create(width, height, sf::Color::Transparent);
    for (unsigned y = 0; y < height; ++y)
    {
        // The picture's rows and columns that this icon pixel covers: at least one of each.
        const unsigned top = y * size.y / height;
        // Each block ends where the next begins, so no row is skipped or counted twice: from 100
        // rows to 32, icon row 1 covers rows 3 to 5.
        const unsigned bottom = std::max(top + 1, (y + 1) * size.y / height);
        for (unsigned x = 0; x < width; ++x)
        {
            const unsigned left = x * size.x / width;
            const unsigned right = std::max(left + 1, (x + 1) * size.x / width);
            std::uint64_t red = 0, green = 0, blue = 0, alpha = 0;
            for (unsigned row = top; row < bottom; ++row)
            {
                for (unsigned column = left; column < right; ++column)
                {
                    const sf::Color pixel = picture.getPixel(column, row);
                    red += pixel.r * pixel.a;
                    green += pixel.g * pixel.a;
                    blue += pixel.b * pixel.a;
                    alpha += pixel.a;
                }
            }
            // Without this check the colours would be divided by zero.
            if (alpha == 0)
                continue; // all transparent: stays so
            const std::uint64_t count = static_cast<std::uint64_t>(bottom - top) * (right - left);
            const auto channel = [](std::uint64_t sum, std::uint64_t weight)
            { return static_cast<sf::Uint8>((sum + weight / 2) / weight); };
            // Colours are divided by the alpha sum, alpha by the pixel count: one opaque red pixel
            // beside a transparent one gives red 65025 / 255 = 255 and alpha (255 + 1) / 2 = 128.
            icon.setPixel(
                x, y,
                sf::Color(channel(red, alpha), channel(green, alpha), channel(blue, alpha), channel(alpha, count)));
        }
    }
    return icon;
}
