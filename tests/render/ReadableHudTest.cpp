// SPDX-License-Identifier: GPL-3.0-or-later

// What must stay readable on the head-up display: entry numbers of three digits, the captions
// of the panels above the timeline bar however long they run, the tiles a turret would cover,
// and the end screens' buttons, dimmed until the screen takes input.

#include "RenderFixture.hpp"

#include "hud/EndScreenButton.hpp"
#include "hud/KeyLine.hpp"
#include "hud/TimelineEntry.hpp"
#include "render/Palette.hpp"
#include "sim/TileMap.hpp"
#include "sim/WorldState.hpp"

#include <cstdlib>

namespace
{
using ReadableHud = RenderFixture;

/// Columns of the area holding ink darker than the threshold, counted as runs of adjacent
/// columns: one run per glyph that stands apart from its neighbours.
unsigned inkRuns(const sf::Image& image, sf::IntRect area, int threshold)
{
    unsigned runs = 0;
    bool inRun = false;
    for (int x = area.left; x < area.left + area.width; ++x)
    {
        bool ink = false;
        for (int y = area.top; y < area.top + area.height; ++y)
            ink = ink || image.getPixel(static_cast<unsigned>(x), static_cast<unsigned>(y)).r < threshold;
        runs += ink && !inRun ? 1 : 0;
        inRun = ink;
    }
    return runs;
}

TEST_F(ReadableHud, EntryNumbersOfThreeDigitsStandSideBySideInTheirEntry)
{
    for (const int index : {100, 999})
    {
        SCOPED_TRACE(index);
        // On white beyond the entry, so that ink running out of it would show.
        target.clear(sf::Color::White);
        TimelineEntry entry;
        entry.rect = {40.f, 698.f, 20.f, 60.f};
        entry.summary.index = index;
        renderer->drawTimelineEntry(entry);
        const sf::Image image = capture();

        // Three dark glyphs apart from each other in the band above the bars, none beyond it.
        const sf::IntRect band(40, 698, 20, 15);
        EXPECT_EQ(inkRuns(image, band, 90), 3u);
        const InkBox ink = boxOf(image, [](sf::Color pixel) { return pixel.r < 90 && pixel.g < 90; });
        ASSERT_FALSE(ink.empty());
        EXPECT_GE(ink.left, 40u);
        EXPECT_LE(ink.right, 60u);
        EXPECT_GE(ink.top, 698u);
        EXPECT_LE(ink.bottom, 713u);
        // Tall enough to read: digits of at least six pixels.
        EXPECT_GE(ink.bottom - ink.top, 6u);
    }
}

TEST_F(ReadableHud, EntryNumbersUpToFourDigitsAreTallAndWideEnoughToReadInsideTheirEntry)
{
    // A long game's numbers: those that once shrank to a few pixels, or ran under the next entry.
    for (const int index : {128, 149, 1000, 1234, 9999})
    {
        SCOPED_TRACE(index);
        target.clear(sf::Color::White);
        TimelineEntry entry;
        entry.rect = {40.f, 698.f, 20.f, 60.f};
        entry.summary.index = index;
        renderer->drawTimelineEntry(entry);
        TimelineEntry next = entry;
        next.rect.left = 60.f;
        next.summary.index = 5;
        renderer->drawTimelineEntry(next);
        const sf::Image image = capture();

        // The digits' ink, in the band above the bars and clear of the next entry's outline.
        sf::Image own;
        own.create(60, Height, sf::Color::White);
        own.copy(image, 0, 0, {0, 0, 60, static_cast<int>(Height)});
        const InkBox ink = boxOf(own, [](sf::Color pixel) { return pixel.r < 90 && pixel.g < 90; });
        ASSERT_FALSE(ink.empty());
        EXPECT_GE(ink.left, 40u);
        EXPECT_LE(ink.right, 59u);
        EXPECT_GE(ink.top, 698u);
        EXPECT_LE(ink.bottom, 713u);
        // As tall as the usual digits nearly, and spread over the entry's width.
        EXPECT_GE(ink.bottom - ink.top, 7u);
        EXPECT_GE(ink.right - ink.left, 14u);
    }
}

TEST_F(ReadableHud, AJumpCaptionStaysInsideItsPanel)
{
    WorldState small;
    small.tileMap.reset(5);
    WorldState large;
    large.tileMap.reset(23);
    const struct
    {
        const char* name;
        const WorldState* map; ///< The recorded world whose miniature goes above the caption
        const char* caption;
        float entryLeft;
    } cases[] = {
        {"short, over a small map", &small, "Jump: 22 gold", 20.f},
        {"a refusal, over the default map", &large, "Needs 418 gold; the 1 800 refund comes after the jump", 300.f},
        {"a refusal at the right end of the bar", &small, "Needs 704 gold; the 12 345 refund comes after the jump",
         980.f},
        {"a long caption at the right end of the bar", &large,
         "Left behind: 1 234 humans here, past every entry on the way, and all that happened there", 980.f},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        target.clear(sf::Color::White);
        const sf::FloatRect entry(c.entryLeft, 698.f, 20.f, 60.f);
        renderer->drawTimelinePreview(*c.map, entry, c.caption, true);
        const sf::Image image = capture();

        // The panel is the dark area over the white; the caption's ink is its violet.
        const InkBox panel = boxOf(image, [](sf::Color pixel) { return pixel.r < 50 && pixel.g < 50 && pixel.b < 50; });
        const InkBox caption =
            boxOf(image, [](sf::Color pixel)
                  { return pixel.b > pixel.g + 40 && pixel.r > pixel.g + 10 && std::abs(pixel.r - pixel.b) < 90; });
        ASSERT_FALSE(panel.empty());
        ASSERT_FALSE(caption.empty()) << "no caption drawn";
        EXPECT_GT(caption.left, panel.left);
        EXPECT_LT(caption.right, panel.right);
        EXPECT_GT(caption.top, panel.top);
        EXPECT_LT(caption.bottom, panel.bottom);
        EXPECT_LE(panel.right, Width) << "the panel runs off the window";
    }
}

TEST_F(ReadableHud, TurretSightLightsItsTilesOnly)
{
    renderer->drawTurretSight({{2, 3}, {3, 3}});
    const sf::Image image = capture();
    const sf::Color lit = image.getPixel(2 * 30 + 15, 3 * 30 + 15);
    EXPECT_GT(lit.r, 20);
    EXPECT_EQ(image.getPixel(3 * 30 + 1, 3 * 30 + 28), lit);
    EXPECT_EQ(image.getPixel(4 * 30 + 15, 3 * 30 + 15), sf::Color::Black);
    EXPECT_EQ(image.getPixel(2 * 30 + 15, 2 * 30 + 15), sf::Color::Black);
}

TEST_F(ReadableHud, EndScreenButtonsLightUpOnceTheScreenTakesInput)
{
    const std::vector<EndScreenButton> buttons = {{EndChoice::Maps, "Maps", {300.f, 600.f, 120.f, 40.f}},
                                                  {EndChoice::Quit, "Quit", {600.f, 600.f, 120.f, 40.f}}};
    const auto fills = [&](bool ready)
    {
        target.clear(sf::Color::Black);
        renderer->drawEndScreenDetails({}, {}, buttons, ready, keyLine(EndScreenLine, EndScreenLineBetween, KeyMap()));
        const sf::Image image = capture();
        return std::pair{image.getPixel(305, 605), image.getPixel(605, 605)};
    };
    const auto [dimMaps, dimQuit] = fills(false);
    const auto [litMaps, litQuit] = fills(true);
    EXPECT_EQ(dimMaps, dimQuit);
    EXPECT_EQ(litMaps, litQuit);
    EXPECT_GT(litMaps.b, dimMaps.b + 60) << "the lit buttons do not stand out from the dimmed ones";
}
} // namespace
