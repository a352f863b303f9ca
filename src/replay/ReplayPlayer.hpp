// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "replay/Replay.hpp"
#include "replay/ReplayError.hpp"

#include <utility>

/// Hands out a recorded game's commands as the watched game reaches the steps they came before.
class ReplayPlayer
{
public:
    explicit ReplayPlayer(Replay replay) : m_replay(std::move(replay)) {}

    /// The recorded game.
    const Replay& replay() const { return m_replay; }

    /// The next command due before the coming step, once the watched game has played the given
    /// steps, taken; null once none is left for this step.
    const TimedCommand* takeDue(std::uint32_t steps)
    {
        if (m_next == m_replay.actions.size() || m_replay.actions[m_next].step != steps)
            return nullptr;
        return &m_replay.actions[m_next++];
    }

    /// Checks the watched game's end against the recorded one: throws ReplayError when it ended
    /// otherwise, or before every recorded action was carried out, as the replay then does not
    /// fit its game.
    void checkEnd(const GameResult& result) const;

private:
    Replay m_replay;        ///< The recorded game
    std::size_t m_next = 0; ///< Its first command not yet taken
};
