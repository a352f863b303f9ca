// SPDX-License-Identifier: GPL-3.0-or-later

#include "replay/ReplayPlayer.hpp"

void ReplayPlayer::checkEnd(const GameResult& result) const
{
    const GameResult& recorded = m_replay.result;
    // This comes first because the message reads the step of the action at m_next, which exists
    // only while some are left. The recorded end is compared once every action has been taken.
    if (m_next != m_replay.actions.size())
        throw ReplayError("the replay does not fit its game: the game ended before its action at step " +
                          std::to_string(m_replay.actions[m_next].step));
    if (result.won != recorded.won || result.humansSaved != recorded.humansSaved ||
        result.startingHumans != recorded.startingHumans || result.steps != recorded.steps)
        throw ReplayError("the replay does not fit its game: it ended otherwise than recorded");
}
