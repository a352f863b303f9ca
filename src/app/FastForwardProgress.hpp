// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "app/FastForwardFeedback.hpp"

#include <SFML/System/Clock.hpp>

#include <cstddef>

/// The real time of the fast-forward under way, which tells when it answers the window next,
/// and the progress frames fast-forwards have shown.
class FastForwardProgress
{
public:
    /// A fast-forward starts now.
    void start()
    {
        m_clock.restart();
        m_lastAnswer = sf::Time::Zero;
    }

    /// True when the fast-forward is to answer the window now: past its first moment, and once
    /// every so often from then on. Counts the answer.
    bool answerDue()
    {
        const sf::Time elapsed = m_clock.getElapsedTime();
        if (elapsed < m_feedback.after || elapsed - m_lastAnswer < m_feedback.every)
            return false;
        m_lastAnswer = elapsed;
        return true;
    }

    /// Counts a progress frame shown.
    void countFrame() { ++m_frames; }

    /// Changes when a fast-forward answers the window.
    void setFeedback(FastForwardFeedback feedback) { m_feedback = feedback; }

    /// Progress frames shown by fast-forwards so far.
    std::size_t frames() const { return m_frames; }

private:
    FastForwardFeedback m_feedback; ///< When a long fast-forward answers the window
    sf::Clock m_clock;              ///< Real time since the fast-forward began
    sf::Time m_lastAnswer;          ///< Real time into the fast-forward of its last answer
    std::size_t m_frames = 0;       ///< Progress frames shown
};
