// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "sim/TimeStep.hpp"

#include <SFML/System/Time.hpp>

#include <algorithm>

/// Accumulates real time and hands it out in fixed simulation steps.
///
/// A frame runs every step owed since the last, but never more than MaxStepsPerFrame: where one
/// step takes longer than the real time it stands for (a huge, crowded map), paying every owed
/// step would owe more with each frame, and the window would never be drawn or read again. The
/// time beyond those steps is dropped instead, so the game plays slower and stays responsive.
class FixedStep
{
public:
    /// Most fixed steps one frame runs: a quarter of a second of play (at the 4x game speed, each
    /// of them runs four simulation steps).
    static constexpr int MaxStepsPerFrame = 15;

    /// Adds the real time elapsed since the last frame, once a frame. Time owed beyond
    /// MaxStepsPerFrame steps is dropped, all but the one whole step that always waits for more:
    /// the next frame then steps (and reads the window's events) as soon as any time has passed.
    void add(sf::Time elapsed)
    {
        const sf::Time mostOwed = sf::microseconds(TimeStep.asMicroseconds() * (MaxStepsPerFrame + 1));
        m_accumulator = std::min(m_accumulator + elapsed, mostOwed);
    }

    /// Takes one step when more than a whole step is owed; an exactly full step waits.
    bool takeStep()
    {
        if (m_accumulator <= TimeStep)
            return false;
        m_accumulator -= TimeStep;
        return true;
    }

    /// Time owed and not yet stepped.
    sf::Time accumulated() const { return m_accumulator; }

private:
    sf::Time m_accumulator; ///< Real time not yet turned into steps
};
