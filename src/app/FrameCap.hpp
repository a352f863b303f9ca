// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "sim/TimeStep.hpp"

#include <SFML/System/Time.hpp>

/// Holds the main loop to at most one frame per fixed step, 60 frames a second, where frames
/// would come faster: where the driver does not honour vertical sync, the loop would otherwise
/// draw as many frames as it can, and a frame drawn between two steps only shows the same
/// picture again. Frames paced by vertical sync at 60 Hz come a little less often than that
/// and are never held back; neither are frames slower than a step.
class FrameCap
{
public:
    /// Least time between the starts of two frames.
    static inline const sf::Time Period = TimeStep;

    /// How long to wait before the next frame, given when this frame began (after the previous
    /// wait) and when it was displayed, both read from one steady clock.
    sf::Time waitAfter(sf::Time frameStart, sf::Time frameEnd)
    {
        // Frames start on a grid one period apart, so that a wait that ends late is made up by
        // the next one instead of slowing every frame after it. A frame that ends after its
        // successor was due starts the grid afresh from its end.
        if (!m_started)
        {
            m_nextStart = frameStart;
            m_started = true;
        }
        m_nextStart += Period;
        if (m_nextStart < frameEnd)
            m_nextStart = frameEnd;
        return m_nextStart - frameEnd;
    }

private:
    bool m_started = false; ///< A frame has been seen
    sf::Time m_nextStart;   ///< When the next frame is due
};
