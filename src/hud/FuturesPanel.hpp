// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "hud/FuturesPlot.hpp"

#include <SFML/Graphics/Rect.hpp>
#include <SFML/System/Vector2.hpp>

#include <cstddef>
#include <optional>

/// A moment of one line of the plot: which line, and which of its moments.
struct FuturesPick
{
    std::size_t line = 0;
    std::size_t moment = 0;

    bool operator==(const FuturesPick& other) const { return line == other.line && moment == other.moment; }
};

/// The layout and hit testing of a plot of the futures of a game: humans alive against game time,
/// one line per line of play, drawn in a rectangle of the picture. Game time runs from 0 at the
/// left edge to the latest moment of any line at the right one; humans from the fewest any moment
/// held at the bottom (lower, down to 0, when the lines run within a few humans) to the most any
/// moment held at the top.
class FuturesPanel
{
public:
    /// How near, in pixels, the pointer must come to a moment to point at it.
    static constexpr float PickRadius = 10.f;
    /// Fewest humans the height of the plot spans, unless that would reach below none.
    static constexpr int MinimumHumanSpan = 4;

    /// A plot of no lines drawn in the rectangle.
    explicit FuturesPanel(const sf::FloatRect& area = {}) : m_area(area) {}

    /// The plot shown from now on, laid out to fill the rectangle.
    void setPlot(FuturesPlot plot);

    /// Moves the plot to another rectangle.
    void setArea(const sf::FloatRect& area) { m_area = area; }

    const FuturesPlot& plot() const { return m_plot; }
    const sf::FloatRect& area() const { return m_area; }

    /// The latest game time of any moment, at least one timeline entry's worth.
    unsigned lastStep() const { return m_lastStep; }
    /// The humans at the top and at the bottom of the plot.
    int mostHumans() const { return m_mostHumans; }
    int leastHumans() const { return m_leastHumans; }

    /// Where a moment stands in the picture.
    sf::Vector2f pointOf(const FuturesMoment& moment) const;
    /// Where the game time stands along the bottom edge of the plot.
    float xOf(unsigned step) const;

    /// The moment nearest the point, if one lies within PickRadius of it; of two as near, the one
    /// of the line listed first.
    std::optional<FuturesPick> momentAt(sf::Vector2f point) const;

    /// The moment picked, if the pick is one of the plot's.
    const FuturesMoment* moment(const FuturesPick& pick) const;

private:
    FuturesPlot m_plot;
    sf::FloatRect m_area;
    unsigned m_lastStep = 1;
    int m_mostHumans = 1;
    int m_leastHumans = 0;
};
