// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/ReplayScreen.hpp"

#include "sim/Random.hpp"

#include <utility>

void ReplayScreen::watch(Replay replay)
{
    m_maker.stop();
    setRandomState(replay.random);
    m_session.load(replay.map);
    setRandomState(replay.playRandom);
    m_session.setSpeed(replay.speed);
    m_lastReplay = replay;
    m_playback.emplace(std::move(replay));
}

void ReplayScreen::startReplay(const std::string& mapName)
{
    m_playback.reset();
    const World& world = m_session.world();
    m_maker.start(mapName, world.loadedMap(), world.startingRandom(), m_session.speed());
}

const TimedCommand* ReplayScreen::takeDue()
{
    return m_playback ? m_playback->takeDue(m_session.commandLog().steps()) : nullptr;
}

void ReplayScreen::finish(const GameResult& result)
{
    if (m_playback)
        m_playback->checkEnd(result);
    else
        m_lastReplay = m_maker.finish(result, m_session.commandLog());
}
