// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <SFML/System/Time.hpp>

#include <optional>

/// Decides whether the main loop draws a frame: always when the picture may have changed, and
/// on a still screen (the title, an end screen, a pause, with no input) only now and then, in
/// case the window was covered and needs its picture again. Drawing the same picture sixty
/// times a second costs a core where the frames are drawn in software.
class StillScreen
{
public:
    /// How often a still screen is drawn again all the same.
    static inline const sf::Time RedrawPeriod = sf::milliseconds(250);

    /// Whether the frame starting now is drawn, given whether its picture may have changed;
    /// a frame drawn is remembered.
    bool shouldDraw(bool changed, sf::Time now)
    {
        if (!changed && m_lastDrawn && now - *m_lastDrawn < RedrawPeriod)
            return false;
        m_lastDrawn = now;
        return true;
    }

private:
    std::optional<sf::Time> m_lastDrawn; ///< When the last frame was drawn, none before the first
};
