// SPDX-License-Identifier: GPL-3.0-or-later

// How the timeline bar tells the player what a jump does: recordings ahead of the present, the
// future a jump back left behind, are ghosts of themselves, and numbers of any length fit their
// entry.

#include "RenderFixture.hpp"

#include "hud/TimelineEntry.hpp"
#include "sim/WorldState.hpp"

#include <cstdlib>

namespace
{
using TimelineBarDrawing = RenderFixture;

/// A recorded entry of half humans, half zombies, at the left edge given.
TimelineEntry recordedEntry(int index, float left)
{
    TimelineEntry entry;
    entry.rect = {left, 698.f, 20.f, 60.f};
    entry.summary.index = index;
    entry.summary.recorded = true;
    entry.summary.zombieShare = 0.5f;
    entry.summary.corpseShare = 0.f;
    return entry;
}

/// The pixel at the middle of an entry's number band and of its human bar.
struct Probes
{
    sf::Color fill, humans;
};

Probes probe(const sf::Image& image, const TimelineEntry& entry)
{
    const unsigned x = static_cast<unsigned>(entry.rect.left) + 17;
    return {image.getPixel(x, 700), image.getPixel(x, 750)};
}

TEST_F(TimelineBarDrawing, RecordingsAheadOfThePresentAreGhostsAndPlaceholdersAreNot)
{
    TimelineEntry past = recordedEntry(2, 20.f);
    TimelineEntry ahead = recordedEntry(4, 60.f);
    ahead.ahead = true;
    TimelineEntry placeholder;
    placeholder.rect = {100.f, 698.f, 20.f, 60.f};
    placeholder.summary.index = 5;
    placeholder.ahead = true;
    TimelineEntry plainPlaceholder = placeholder;
    plainPlaceholder.rect.left = 140.f;
    plainPlaceholder.ahead = false;
    for (const TimelineEntry* entry : {&past, &ahead, &placeholder, &plainPlaceholder})
        renderer->drawTimelineEntry(*entry);
    const sf::Image image = capture();

    const Probes bright = probe(image, past);
    const Probes dim = probe(image, ahead);
    EXPECT_LT(dim.fill.r + dim.fill.g + dim.fill.b, (bright.fill.r + bright.fill.g + bright.fill.b) / 2);
    EXPECT_LT(dim.humans.b, bright.humans.b);
    EXPECT_GT(dim.humans.b, dim.fill.b) << "the bars still show";
    EXPECT_LT(dim.humans.b, 150) << "the bars are faded";
    EXPECT_EQ(probe(image, placeholder).fill, probe(image, plainPlaceholder).fill);
}

TEST_F(TimelineBarDrawing, ThePreviewPanelHoldsACaptionWiderThanItsMiniature)
{
    // A map of 5 tiles makes a miniature of 30 pixels; the caption runs to some 300, in two lines.
    WorldState state(3);
    state.tileMap.side = 5;
    state.tileMap.tiles.assign(25, 0);
    target.clear(sf::Color::White);
    const sf::FloatRect entry(200.f, 698.f, 20.f, 60.f);
    renderer->drawTimelinePreview(state, entry, "Left behind: 12 humans here. Replays from now: free", true);
    const sf::Image image = capture();

    // Every column with ink of the caption has the dark panel at its foot, just above the bar.
    const sf::Color captionColor(140, 105, 215);
    unsigned inkColumns = 0;
    for (unsigned x = 0; x < Width; ++x)
    {
        bool ink = false;
        for (unsigned y = 560; y < 688 && !ink; ++y)
        {
            const sf::Color pixel = image.getPixel(x, y);
            ink = std::abs(pixel.r - captionColor.r) < 30 && std::abs(pixel.g - captionColor.g) < 30 &&
                  std::abs(pixel.b - captionColor.b) < 30;
        }
        if (!ink)
            continue;
        ++inkColumns;
        EXPECT_LT(image.getPixel(x, 687).r, 80) << "caption ink beyond the panel at x = " << x;
    }
    EXPECT_GT(inkColumns, 100u) << "the caption is far wider than the miniature";
}

TEST_F(TimelineBarDrawing, NumbersOfAnyLengthFitTheirEntry)
{
    const int indices[] = {7, 42, 123, 4567, 98765};
    std::vector<TimelineEntry> entries;
    for (std::size_t i = 0; i < std::size(indices); ++i)
    {
        // Entries 40 pixels apart: any ink between two of them is a number running over.
        TimelineEntry entry;
        entry.rect = {20.f + 40.f * static_cast<float>(i), 698.f, 20.f, 60.f};
        entry.summary.index = indices[i];
        entries.push_back(entry);
    }
    // On white, so that the black numbers show wherever they run.
    target.clear(sf::Color::White);
    for (const TimelineEntry& entry : entries)
        renderer->drawTimelineEntry(entry);
    const sf::Image image = capture();

    for (const TimelineEntry& entry : entries)
    {
        SCOPED_TRACE(entry.summary.index);
        const unsigned left = static_cast<unsigned>(entry.rect.left);
        // Dark ink of the number on the entry's grey, and nothing but background in the gap
        // between its outline and the next entry's.
        unsigned ink = 0;
        for (unsigned y = 698; y < 712; ++y)
            for (unsigned x = left; x < left + 20; ++x)
                ink += image.getPixel(x, y).r < 80 ? 1 : 0;
        EXPECT_GT(ink, 3u);
        EXPECT_EQ(countColor(image, sf::Color::White, left + 21, 690, left + 39, 760), 18u * 70u)
            << "ink beyond the entry";
    }
}
} // namespace
