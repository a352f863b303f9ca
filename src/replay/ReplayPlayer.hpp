// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "replay/Replay.hpp"
#include "replay/ReplayError.hpp"

#include <utility>

/// Hands out a recorded game's actions as the watched game reaches the steps they came before.
class ReplayPlayer
{
public:
    explicit ReplayPlayer(Replay replay) : m_replay(std::move(replay)) {}

    /// The recorded game.
    const Replay& replay() const { return m_replay; }

    /// The next action due before the coming step, taken; null once none is left for this step.
    const ReplayAction* takeDue()
    {
        if (m_next == m_replay.actions.size() || m_replay.actions[m_next].step != m_steps)
            return nullptr;
        return &m_replay.actions[m_next++];
    }

    /// Counts the step that follows this step's actions.
    void countStep() { ++m_steps; }

    /// Checks the watched game's end against the recorded one: throws ReplayError when it ended
    /// otherwise, or before every recorded action was carried out, as the replay then does not
    /// fit its game.
    void checkEnd(const GameResult& result) const;

    /// Steps played so far.
    std::uint32_t steps() const { return m_steps; }

private:
    Replay m_replay;           ///< The recorded game
    std::size_t m_next = 0;    ///< Its first action not yet taken
    std::uint32_t m_steps = 0; ///< Steps played so far
};
