// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/ReplayScreen.hpp"

#include "sim/Random.hpp"

#include <utility>

void ReplayScreen::watch(Replay replay)
{
    // Only the last replay is watched again (from an end screen): it stays whose it was. A replay
    // of the command line's comes first, with none before it, and is not the player's.
    m_watchingOwn = m_lastIsOwn && m_lastReplay.has_value();
    m_lastIsOwn = m_watchingOwn;
    m_origin = Origin::Started;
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
    m_origin = Origin::Started;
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
    {
        m_lastReplay = m_maker.finish(result, m_session.commandLog());
        // A game taken over from someone else's replay stays someone else's.
        m_lastIsOwn = m_origin != Origin::ForeignTakenOver;
    }
}

void ReplayScreen::resume(const Replay& saved)
{
    m_playback.reset();
    m_origin = Origin::Started;
    setRandomState(saved.random);
    m_session.load(saved.map);
    setRandomState(saved.playRandom);
    m_session.setSpeed(saved.speed);
    m_maker.startFrom(saved);
}

bool ReplayScreen::takeOver()
{
    if (!m_playback)
        return false;
    m_maker.startFrom(m_playback->replay());
    m_origin = m_watchingOwn ? Origin::OwnTakenOver : Origin::ForeignTakenOver;
    m_playback.reset();
    return true;
}

std::optional<Replay> ReplayScreen::soFar(const GameResult& result) const
{
    if (m_playback)
        return std::nullopt;
    return m_maker.soFar(result, m_session.commandLog());
}
