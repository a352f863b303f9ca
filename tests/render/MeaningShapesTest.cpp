// SPDX-License-Identifier: GPL-3.0-or-later

// What the colours of meaning say is said by shape too, in every palette: a tick over a tile
// where a building can go and a cross where it cannot, notches that count a health bar's
// quarters, and a ringed tick beside the victory title and a ringed cross beside the defeat's.

#include "RenderFixture.hpp"

#include "render/MeaningColours.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <string>

namespace
{
using MeaningShapes = RenderFixture;

bool nearColour(sf::Color a, sf::Color b, int tolerance = 6)
{
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

sf::Color opaque(sf::Color color)
{
    return sf::Color(color.r, color.g, color.b);
}

/// Ink of one colour in a box of the picture: where it lies.
struct Ink
{
    int left = 0, top = 0, right = -1, bottom = -1; ///< Its bounding box, inclusive; empty if right < left
    int count = 0;
};

Ink inkIn(const sf::Image& image, sf::Color color, sf::IntRect box)
{
    Ink ink;
    ink.left = box.left + box.width;
    ink.top = box.top + box.height;
    for (int y = box.top; y < box.top + box.height; ++y)
        for (int x = box.left; x < box.left + box.width; ++x)
            if (nearColour(image.getPixel(static_cast<unsigned>(x), static_cast<unsigned>(y)), color))
            {
                ink.left = std::min(ink.left, x);
                ink.right = std::max(ink.right, x);
                ink.top = std::min(ink.top, y);
                ink.bottom = std::max(ink.bottom, y);
                ++ink.count;
            }
    return ink;
}

/// Pixels of the colour in the four quarters round a centre, within a radius of it: upper left,
/// upper right, lower left, lower right. The rows and columns through the centre count for none.
std::array<int, 4> quarters(const sf::Image& image, sf::Color color, sf::Vector2f centre, float radius)
{
    std::array<int, 4> counts{};
    for (int y = static_cast<int>(centre.y - radius); y <= static_cast<int>(centre.y + radius); ++y)
        for (int x = static_cast<int>(centre.x - radius); x <= static_cast<int>(centre.x + radius); ++x)
        {
            const float dx = static_cast<float>(x) + 0.5f - centre.x;
            const float dy = static_cast<float>(y) + 0.5f - centre.y;
            if (std::abs(dx) < 1.f || std::abs(dy) < 1.f || dx * dx + dy * dy > radius * radius ||
                !nearColour(image.getPixel(static_cast<unsigned>(x), static_cast<unsigned>(y)), color))
                continue;
            ++counts[(dy > 0.f ? 2 : 0) + (dx > 0.f ? 1 : 0)];
        }
    return counts;
}

/// A tick runs from the lower left up to the upper right and leaves the upper left empty; a cross
/// reaches all four quarters alike.
void expectMark(const std::array<int, 4>& counts, bool tick)
{
    SCOPED_TRACE("upper left " + std::to_string(counts[0]) + ", upper right " + std::to_string(counts[1]) +
                 ", lower left " + std::to_string(counts[2]) + ", lower right " + std::to_string(counts[3]));
    const int most = *std::max_element(counts.begin(), counts.end());
    const int least = *std::min_element(counts.begin(), counts.end());
    ASSERT_GT(most, 4) << "no mark";
    if (tick)
    {
        EXPECT_LT(counts[0] * 4, counts[2]);
        EXPECT_LT(counts[0] * 4, counts[1]);
    }
    else
    {
        EXPECT_GT(least * 3, most * 2);
    }
}

/// The middle of a map tile.
sf::Vector2f tileMiddle(unsigned column, unsigned row)
{
    return {(static_cast<float>(column) + 0.5f) * 30.f, (static_cast<float>(row) + 0.5f) * 30.f};
}
} // namespace

TEST_F(MeaningShapes, APlacementShowsATickWhereItIsAllowedAndACrossWhereNot)
{
    for (const PaletteChoice palette : PaletteChoices)
    {
        for (const bool allowed : {true, false})
        {
            SCOPED_TRACE(std::string(meaningColours(palette).name) + (allowed ? ", allowed" : ", refused"));
            target.clear(sf::Color::Black);
            renderer->setPalette(palette);
            const sf::Vector2f centre = tileMiddle(10, 10);
            renderer->drawPlacementPreview("turret.png", centre, allowed);
            const sf::Image image = capture();
            const MeaningColours& colours = meaningColours(palette);
            const sf::Color color = opaque(allowed ? colours.placementAllowed : colours.placementRefused);
            // The mark is the only opaque ink of the colour, on the tile: the building and the
            // tile are washed in it, translucent.
            const Ink ink = inkIn(image, color, {285, 285, 60, 60});
            ASSERT_GT(ink.count, 10);
            EXPECT_GE(ink.left, 300 - 2);
            EXPECT_LE(ink.right, 330 + 2);
            EXPECT_GE(ink.top, 300 - 2);
            EXPECT_LE(ink.bottom, 330 + 2);
            const sf::Vector2f middle((ink.left + ink.right + 1) * 0.5f, (ink.top + ink.bottom + 1) * 0.5f);
            expectMark(quarters(image, color, middle, 20.f), allowed);
        }
    }
}

TEST_F(MeaningShapes, AHealthBarIsNotchedAtItsQuartersSoItsLengthCountsWithoutColour)
{
    const struct
    {
        float share;
        int pieces; ///< Filled pieces between the notches
    } cases[] = {{1.f, 4}, {0.9f, 4}, {0.75f, 3}, {0.5f, 2}, {0.4f, 2}, {0.2f, 1}};
    for (const PaletteChoice palette : PaletteChoices)
    {
        for (const auto& c : cases)
        {
            SCOPED_TRACE(std::string(meaningColours(palette).name) + ", share " + std::to_string(c.share));
            target.clear(sf::Color::Black);
            renderer->setPalette(palette);
            renderer->drawHealthBar({200.f, 200.f}, c.share);
            const sf::Image image = capture();
            const MeaningColours& colours = meaningColours(palette);
            const sf::Color fill = c.share > 0.3f ? colours.healthFull : colours.healthLow;
            // Along the bar's middle row, the filled runs of pixels between the notches.
            const Ink bar = inkIn(image, fill, {170, 205, 60, 20});
            ASSERT_GT(bar.count, 0);
            const unsigned row = static_cast<unsigned>((bar.top + bar.bottom) / 2);
            int pieces = 0;
            bool inPiece = false;
            for (unsigned x = 170; x < 230; ++x)
            {
                const bool filled = nearColour(image.getPixel(x, row), fill);
                pieces += filled && !inPiece;
                inPiece = filled;
            }
            EXPECT_EQ(pieces, c.pieces);
        }
    }
}

TEST_F(MeaningShapes, TheEndScreensShowARingedTickForVictoryAndACrossForDefeatBesideTheirTitle)
{
    for (const PaletteChoice palette : PaletteChoices)
    {
        for (const bool won : {true, false})
        {
            SCOPED_TRACE(std::string(meaningColours(palette).name) + (won ? ", victory" : ", defeat"));
            target.clear(sf::Color::Black);
            renderer->setPalette(palette);
            if (won)
                renderer->drawVictoryScreen();
            else
                renderer->drawGameOverScreen();
            const sf::Image image = capture();
            const MeaningColours& colours = meaningColours(palette);
            const sf::Color color = won ? colours.victoryText : colours.defeatText;

            // The title's band: the ink furthest left and right is an icon, and one on each side
            // stands as far from the middle.
            const sf::IntRect band(0, 384 - 60, 1024, 120);
            const Ink all = inkIn(image, color, band);
            ASSERT_GT(all.count, 100);
            EXPECT_NEAR(all.left + all.right, 1023, 3);
            for (const int side : {-1, 1})
            {
                // An icon runs from the outermost ink inwards to the first column without any.
                int inner = side < 0 ? all.left : all.right;
                while (inkIn(image, color, {inner, band.top, 1, band.height}).count > 0)
                    inner -= side;
                const int outer = side < 0 ? all.left : all.right;
                const Ink icon =
                    inkIn(image, color, {std::min(inner, outer), band.top, std::abs(outer - inner) + 1, band.height});
                const int width = icon.right - icon.left + 1;
                const int height = icon.bottom - icon.top + 1;
                SCOPED_TRACE(side < 0 ? "left icon" : "right icon");
                EXPECT_GT(width, 30);
                EXPECT_NEAR(width, height, 2) << "a ring is round";
                // Inside the ring, the mark alone.
                const sf::Vector2f centre((icon.left + icon.right + 1) * 0.5f, (icon.top + icon.bottom + 1) * 0.5f);
                expectMark(quarters(image, color, centre, static_cast<float>(width) * 0.5f * 0.7f), won);
            }
        }
    }
}
