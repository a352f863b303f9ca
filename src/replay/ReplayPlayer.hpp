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

    /// True once every recorded command has been taken.
    bool done() const { return m_next == m_replay.actions.size(); }

    /// True when the recorded game was given up at the play clock given: it was lost there, after
    /// its last command. No recording ends a game at a play clock it has already gone past, so
    /// a lost game that ended where the watched one stands without having ended was given up,
    /// which a replay keeps as its end alone. A saved game has not ended: its result is only how
    /// it stood when it was kept.
    bool givenUpAt(unsigned clock) const
    {
        return !m_replay.playedSteps && done() && !m_replay.result.won && m_replay.result.steps == clock;
    }

    /// Checks the watched game's end against the recorded one: throws ReplayError when it ended
    /// otherwise, or before every recorded action was carried out, as the replay then does not
    /// fit its game.
    void checkEnd(const GameResult& result) const;

private:
    Replay m_replay;        ///< The recorded game
    std::size_t m_next = 0; ///< Its first command not yet taken
};
