// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "timeline/TimelineRules.hpp"

#include <SFML/Graphics/Color.hpp>
#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/Rect.hpp>

#include <cstdlib>

/// True when every channel of the two colours differs by at most the tolerance.
inline bool near(sf::Color a, sf::Color b, int tolerance = 2)
{
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

/// Number of pixels of the area whose colour is near the given one.
inline int pixelsNear(const sf::Image& image, sf::IntRect area, sf::Color color, int tolerance = 2)
{
    int count = 0;
    for (int y = area.top; y < area.top + area.height; ++y)
        for (int x = area.left; x < area.left + area.width; ++x)
            count += near(image.getPixel(x, y), color, tolerance) ? 1 : 0;
    return count;
}

/// Number of pixels of the area that differ between two pictures by more than the tolerance.
inline int pixelsChanged(const sf::Image& a, const sf::Image& b, sf::IntRect area, int tolerance = 8)
{
    int count = 0;
    for (int y = area.top; y < area.top + area.height; ++y)
        for (int x = area.left; x < area.left + area.width; ++x)
            count += near(a.getPixel(x, y), b.getPixel(x, y), tolerance) ? 0 : 1;
    return count;
}

/// What the window shows in play, read from single pixels: the backdrops of the title and end
/// screens, and the entries of the timeline bar.
inline const sf::Color Black(0, 0, 0);
inline const sf::Color EntryFill(150, 150, 150);
/// The title backdrop (20, 20, 20, 230) over the black window.
inline const sf::Color TitleOverBlack(18, 18, 18);
/// The game-over backdrop (50, 20, 20, 230) over the black window.
inline const sf::Color GameOverOverBlack(45, 18, 18);
/// The victory backdrop (15, 40, 25, 230) over the black window.
inline const sf::Color VictoryOverBlack(13, 36, 22);
/// The game's name on the title screen.
inline const sf::Color TitleText(60, 135, 190);
/// The version in the title screen's corner.
inline const sf::Color VersionText(120, 130, 140);

/// The fill of the end screens' buttons once the screen takes clicks and keys, and during its
/// first second, when it does not.
inline const sf::Color EndButtonLit(60, 135, 190);
inline const sf::Color EndButtonWaiting(35, 55, 75);

/// The middles of the end screens' buttons.
inline const sf::Vector2i MapsButton(370, 638);
inline const sf::Vector2i PlayAgainButton(512, 638);
inline const sf::Vector2i QuitButton(654, 638);

/// True when the end screens' "Play again" button shows the fill, seen clear of its label.
inline bool endButtonsAre(const sf::Image& image, sf::Color fill)
{
    return near(
        image.getPixel(static_cast<unsigned>(PlayAgainButton.x - 84), static_cast<unsigned>(PlayAgainButton.y - 14)),
        fill);
}

/// Pixels where nothing but the background and the overlays is ever drawn.
inline const sf::Vector2u Empty[] = {{700, 650}, {150, 500}};

/// Timeline entry n (from 1) of the bar: x of its middle, a pixel of the band above its bars
/// (the entry's own fill) and one inside its bars.
inline int entryX(int n)
{
    return 20 * (n - 1) + 30;
}

inline bool entryShown(const sf::Image& image, int n)
{
    return near(image.getPixel(static_cast<unsigned>(entryX(n)), 705), EntryFill);
}

/// A recorded entry shows coloured bars where a placeholder shows its plain fill.
inline bool entryRecorded(const sf::Image& image, int n)
{
    const sf::Color bar = image.getPixel(static_cast<unsigned>(entryX(n)), 745);
    return entryShown(image, n) && !near(bar, EntryFill) && !near(bar, Black);
}

/// Number of recorded entries the bar shows: the present and those kept behind it, from the left.
inline unsigned recordedEntries(const sf::Image& image)
{
    int count = 0;
    while (count <= MaxPastEntries && entryRecorded(image, count + 1))
        ++count;
    return static_cast<unsigned>(count);
}

/// True when every empty pixel shows the colour: the bare background or an overlay's backdrop.
inline bool backgroundIs(const sf::Image& image, sf::Color color)
{
    for (const sf::Vector2u& pixel : Empty)
    {
        if (!near(image.getPixel(pixel.x, pixel.y), color))
            return false;
    }
    return true;
}

/// True when the first empty pixel, right of the map's room and above the timeline bar, shows the
/// colour: the only one of them that a map too large for its room leaves empty.
inline bool besideTheMapIs(const sf::Image& image, sf::Color color)
{
    return near(image.getPixel(Empty[0].x, Empty[0].y), color);
}
