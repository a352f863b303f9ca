// SPDX-License-Identifier: GPL-3.0-or-later

// The stars of a result and the title screen's map chooser as they reach the screen.

#include "RenderFixture.hpp"

#include "progress/MapChoice.hpp"
#include "sim/WorldState.hpp"

namespace
{
/// Whether a pixel is of a lit star: bright and golden.
bool golden(sf::Color pixel)
{
    return pixel.r > 200 && pixel.g > 140 && pixel.b < 120;
}

/// Pixels in [left, right) x [top, bottom) that are golden, and that are drawn at all.
struct Ink
{
    unsigned gold = 0;
    unsigned any = 0;
};

Ink inkIn(const sf::Image& image, unsigned left, unsigned top, unsigned right, unsigned bottom)
{
    Ink ink;
    for (unsigned y = top; y < bottom; ++y)
        for (unsigned x = left; x < right; ++x)
        {
            const sf::Color pixel = image.getPixel(x, y);
            ink.gold += golden(pixel);
            ink.any += pixel != sf::Color::Black;
        }
    return ink;
}

using MapChooserDraw = RenderFixture;
} // namespace

TEST_F(MapChooserDraw, StarsAreLitFromTheLeftForTheStarsEarned)
{
    const float size = 30.f;
    const float step = Renderer::starRowWidth(size) / 3.f;
    for (int earned = 0; earned <= 3; ++earned)
    {
        SCOPED_TRACE(earned);
        target.clear(sf::Color::Black);
        renderer->drawStars(earned, {512.f, 100.f}, size);
        const sf::Image image = capture();

        const float left = 512.f - Renderer::starRowWidth(size) * 0.5f;
        for (int star = 0; star < 3; ++star)
        {
            const unsigned from = static_cast<unsigned>(left + step * static_cast<float>(star));
            const Ink ink = inkIn(image, from, 80, from + static_cast<unsigned>(step), 120);
            // Every star shows, lit or not; a star covers about half of its box, far from all of it.
            EXPECT_GT(ink.any, 200u) << "star " << star;
            EXPECT_LT(ink.any, 700u) << "star " << star;
            if (star < earned)
                EXPECT_GT(ink.gold, ink.any / 2) << "star " << star << " should be lit";
            else
                EXPECT_EQ(ink.gold, 0u) << "star " << star << " should be dark";
        }
        // Nothing beyond the row.
        EXPECT_EQ(inkIn(image, 0, 0, Width, 78).any, 0u);
        EXPECT_EQ(inkIn(image, 0, 122, Width, Height).any, 0u);
        EXPECT_EQ(inkIn(image, 0, 0, static_cast<unsigned>(left) - 2, Height).any, 0u);
    }
}

TEST_F(MapChooserDraw, ALabelOrHintTooLongForTheScreenIsCutToFit)
{
    MapChoice choice;
    choice.name = "River crossing";
    choice.number = 7;
    for (int i = 0; i < 20; ++i)
        choice.difficulty += "Very ";
    choice.difficulty += "hard";
    std::string hint;
    while (hint.size() < 400)
        hint += "Hold the bridge with turrets, and mine the ford before the horde wades across. ";
    choice.hint = hint;
    const WorldState empty; // no miniature: the lines under it start at the top

    renderer->drawMapChooser(choice, empty, 2, "No result yet", {}, {}, false);
    const sf::Image image = capture();

    // The hint is the lowest line: everything drawn under the best result.
    unsigned top = 0;
    for (unsigned y = Height; y-- > 0 && top == 0;)
        if (inkIn(image, 0, y, Width, y + 1).any > 0)
            top = y;
    ASSERT_GT(top, 0u);
    const unsigned bandTop = top - 18;
    unsigned inkLeft = Width, inkRight = 0;
    for (unsigned y = bandTop; y <= top; ++y)
        for (unsigned x = 0; x < Width; ++x)
            if (image.getPixel(x, y) != sf::Color::Black)
            {
                inkLeft = std::min(inkLeft, x);
                inkRight = std::max(inkRight, x);
            }
    // Within 900 pixels, centred, and filling most of them.
    EXPECT_GE(inkLeft, 512u - 452u);
    EXPECT_LE(inkRight, 512u + 452u);
    EXPECT_GT(inkRight - inkLeft, 800u);
    // The stars earned are lit beside the label.
    EXPECT_GT(inkIn(image, 0, 0, Width, bandTop).gold, 200u);

    // The label and the stars beside it, centred: the label at most 300 pixels wide.
    unsigned rowLeft = Width, rowRight = 0;
    for (unsigned y = 84; y < 112; ++y)
        for (unsigned x = 0; x < Width; ++x)
            if (image.getPixel(x, y) != sf::Color::Black)
            {
                rowLeft = std::min(rowLeft, x);
                rowRight = std::max(rowRight, x);
            }
    const float rowWidth = 300.f + 14.f + Renderer::starRowWidth(20.f);
    EXPECT_GE(rowLeft + 4, static_cast<unsigned>(512.f - rowWidth / 2.f));
    EXPECT_LE(rowRight, static_cast<unsigned>(512.f + rowWidth / 2.f) + 4);
    EXPECT_GT(rowRight - rowLeft, 300u);
}
