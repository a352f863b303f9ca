// SPDX-License-Identifier: GPL-3.0-or-later

#include "replay/ReplayRecorder.hpp"

#include <utility>

void ReplayRecorder::start(const std::string& mapName, const TileMap& map, RandomState populated, unsigned speed)
{
    m_replay = Replay();
    m_replay->mapName = mapName;
    m_replay->map = map;
    m_replay->random = populated;
    // Taken at the call, so start() must come after the map is populated and before play draws a
    // random number.
    m_replay->playRandom = randomState();
    m_replay->speed = speed;
    m_steps = 0;
}

void ReplayRecorder::countStep()
{
    // A game longer than a replay can count is not recorded.
    if (m_replay && ++m_steps > Replay::MaxSteps)
        stop();
}

void ReplayRecorder::record(ReplayAction action)
{
    if (!m_replay)
        return;
    if (m_replay->actions.size() >= Replay::MaxActions)
    {
        // The whole recording is dropped, since a replay lacking an action would not fit its game.
        stop();
        return;
    }
    // Replaces whatever step the caller set.
    action.step = m_steps;
    m_replay->actions.push_back(action);
}

std::optional<Replay> ReplayRecorder::finish(const GameResult& result)
{
    std::optional<Replay> replay = std::move(m_replay);
    // Moving from an optional leaves it holding a value, so without this recording() would stay
    // true.
    m_replay.reset();
    if (replay)
        replay->result = result;
    return replay;
}
