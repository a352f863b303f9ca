#pragma once

#include "sim/TimeStep.hpp"

#include <SFML/System/Time.hpp>

/// Holds the main loop to one frame per fixed step when frames come much faster than that, as
/// they do where the driver does not honour vertical sync: a frame drawn between two steps only
/// shows the same picture again. Frames that take longer, because vertical sync waits for the
/// display or because drawing is slow, are never held back.
class FrameCap
{
public:
    /// Time between the starts of two held frames: one fixed step, 60 frames a second.
    static inline const sf::Time Period = TimeStep;

    /// A frame shorter than this was not paced by vertical sync at 60 frames a second.
    static inline const sf::Time ShortFrame = TimeStep * 0.75f;

    /// How long to wait before the next frame, given when this frame began (after the previous
    /// wait) and when it was displayed, both read from one steady clock.
    sf::Time waitAfter(sf::Time frameStart, sf::Time frameEnd)
    {
        if (frameEnd - frameStart >= ShortFrame)
        {
            m_holding = false;
            return sf::Time::Zero;
        }
        // Held frames start on a grid one period apart, so that a wait that ends late is made
        // up by the next one instead of slowing every frame after it.
        m_nextStart = m_holding ? m_nextStart + Period : frameStart + Period;
        m_holding = true;
        if (m_nextStart < frameEnd)
            m_nextStart = frameEnd;
        return m_nextStart - frameEnd;
    }

private:
    bool m_holding = false; ///< The last frame was short and held back
    sf::Time m_nextStart;   ///< When the next held frame is due
};
