// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/WindowIcon.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace
{
/// Empty when the two images are equal pixel for pixel, otherwise what differs first.
std::string firstDifference(const sf::Image& a, const sf::Image& b)
{
    // Sizes come first because the loops run over a's size alone and getPixel does not check its
    // coordinates.
    if (a.getSize() != b.getSize())
        return "sizes differ";
    for (unsigned y = 0; y < a.getSize().y; ++y)
        for (unsigned x = 0; x < a.getSize().x; ++x)
            if (a.getPixel(x, y) != b.getPixel(x, y))
                return "pixel " + std::to_string(x) + ", " + std::to_string(y);
    return "";
}

bool near(sf::Color a, sf::Color b)
{
    // The channels are bytes that widen to int before the subtraction, so a difference can go
    // below zero without wrapping. One step of rounding is let through: for 128, both 127 and 129
    // pass.
    return std::abs(a.r - b.r) <= 1 && std::abs(a.g - b.g) <= 1 && std::abs(a.b - b.b) <= 1 && std::abs(a.a - b.a) <= 1;
}
} // namespace

TEST(WindowIcon, ASmallPictureIsTheIconAsItIs)
{
    for (const sf::Vector2u size :
         {sf::Vector2u(24, 24), sf::Vector2u(64, 64), sf::Vector2u(64, 3), sf::Vector2u(1, 1)})
    {
        SCOPED_TRACE(std::to_string(size.x) + " x " + std::to_string(size.y));
        sf::Image picture;
        picture.create(size.x, size.y, sf::Color::Transparent);
        // Every other column stays transparent. The rest differ by place, so a shifted or flipped
        // copy would show, and every value fits a byte: at x = 62, y = 63 the colour is (248, 252,
        // 200, 193).
        for (unsigned y = 0; y < size.y; ++y)
            for (unsigned x = 0; x < size.x; x += 2)
                picture.setPixel(x, y, sf::Color(x * 4, y * 4, 200, 255 - x));
        EXPECT_EQ(firstDifference(windowIcon(picture), picture), "");
    }
}

TEST(WindowIcon, ALargePictureIsScaledDownKeepingItsShapeAndColours)
{
    const struct
    {
        sf::Vector2u picture;
        // The longer side becomes 64 and the other follows in proportion, but never below 1: 1000
        // * 64 / 4000 is 16, 100 * 64 / 3000 is cut to 2, and 10 * 64 / 5000 would be 0 and is
        // held at 1.
        sf::Vector2u icon;
    } cases[] = {
        {{2048, 2048}, {64, 64}}, {{65, 65}, {64, 64}},  {{4000, 1000}, {64, 16}},
        {{100, 3000}, {2, 64}},   {{5000, 10}, {64, 1}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.picture.x) + " x " + std::to_string(c.picture.y));
        // Left half red, right half blue; the top left quarter half transparent.
        sf::Image picture;
        picture.create(c.picture.x, c.picture.y, sf::Color::Red);
        for (unsigned y = 0; y < c.picture.y; ++y)
            for (unsigned x = 0; x < c.picture.x; ++x)
                picture.setPixel(x, y,
                                 x >= c.picture.x / 2  ? sf::Color::Blue
                                 : y < c.picture.y / 2 ? sf::Color(255, 0, 0, 128)
                                                       : sf::Color::Red);
        const sf::Image icon = windowIcon(picture);
        // A wrong size ends the test here, before the corners below are read at places the icon
        // may not have.
        ASSERT_EQ(icon.getSize(), c.icon);
        const unsigned right = c.icon.x - 1, bottom = c.icon.y - 1;
        EXPECT_TRUE(near(icon.getPixel(right, bottom), sf::Color::Blue));
        EXPECT_TRUE(near(icon.getPixel(right, 0), sf::Color::Blue));
        // An icon one pixel high, as from 5000 x 10, blends the upper and lower halves in its
        // single row, so its left end matches neither colour. The right end is blue at every
        // height and needs no such condition.
        if (c.icon.x > 1 && c.icon.y > 1)
        {
            EXPECT_TRUE(near(icon.getPixel(0, bottom), sf::Color::Red));
            EXPECT_TRUE(near(icon.getPixel(0, 0), sf::Color(255, 0, 0, 128)));
        }
    }
}

TEST(WindowIcon, TheColoursOfTransparentPixelsDoNotShow)
{
    // Opaque green on every other pixel, fully transparent red between: the icon is green, half
    // transparent, with no trace of the red.
    sf::Image picture;
    picture.create(256, 256, sf::Color(255, 0, 0, 0));
    // The start shifts by one on odd rows, which makes a chequerboard: each icon pixel covers 4 x
    // 4 picture pixels, 8 of them opaque, so its alpha is 255 * 8 / 16, about 128.
    for (unsigned y = 0; y < 256; ++y)
        for (unsigned x = y % 2; x < 256; x += 2)
            picture.setPixel(x, y, sf::Color::Green);
    // A corner all transparent stays so.
    for (unsigned y = 0; y < 8; ++y)
        for (unsigned x = 0; x < 8; ++x)
            picture.setPixel(x, y, sf::Color(255, 0, 0, 0));

    const sf::Image icon = windowIcon(picture);
    ASSERT_EQ(icon.getSize(), sf::Vector2u(64, 64));
    EXPECT_EQ(icon.getPixel(0, 0).a, 0);
    // These three lie outside the 2 x 2 icon pixels that the cleared corner covers. Averaging the
    // channels without regard to alpha would give about (128, 128, 0) here and fail.
    for (const sf::Vector2u pixel : {sf::Vector2u(10, 10), sf::Vector2u(63, 0), sf::Vector2u(31, 47)})
        EXPECT_TRUE(near(icon.getPixel(pixel.x, pixel.y), sf::Color(0, 255, 0, 128))) << pixel.x << ", " << pixel.y;
}
