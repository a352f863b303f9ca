// SPDX-License-Identifier: GPL-3.0-or-later

#include "replay/ReplayMaker.hpp"

#include <utility>

void ReplayMaker::start(const std::string& mapName, const TileMap& map, RandomState populated, unsigned speed)
{
    m_replay = Replay();
    m_replay->mapName = mapName;
    m_replay->map = map;
    m_replay->random = populated;
    m_replay->playRandom = randomState();
    m_replay->speed = speed;
}

std::optional<Replay> ReplayMaker::finish(const GameResult& result, const CommandLog& log)
{
    std::optional<Replay> replay = std::move(m_replay);
    m_replay.reset();
    // A game longer than a replay can count, or with more commands than it may hold, has no
    // replay.
    if (!replay || log.overflowed())
        return std::nullopt;
    replay->actions = log.commands();
    replay->result = result;
    return replay;
}

void ReplayMaker::startFrom(const Replay& replay)
{
    m_replay = Replay();
    m_replay->mapName = replay.mapName;
    m_replay->map = replay.map;
    m_replay->random = replay.random;
    m_replay->playRandom = replay.playRandom;
    m_replay->speed = replay.speed;
}

std::optional<Replay> ReplayMaker::soFar(const GameResult& result, const CommandLog& log) const
{
    if (!m_replay || log.overflowed())
        return std::nullopt;
    Replay replay = *m_replay;
    replay.actions = log.commands();
    replay.result = result;
    replay.playedSteps = log.steps();
    return replay;
}
