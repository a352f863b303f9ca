// SPDX-License-Identifier: GPL-3.0-or-later

// The Application's recording of the game played and its playback of a recorded one: a watched
// game runs through the same step and the same handlers as a played one, its recorded actions
// carried out before the steps they came before.

#include "app/Application.hpp"

#include "platform/AddressSpace.hpp"
#include "replay/ReplayError.hpp"

namespace
{
/// The one map on offer while a replay is watched: the replay's own, shown under its recorded
/// name. It has no file: the replay carries it.
std::vector<MapChoice> watchedMap(const Replay& replay)
{
    MapChoice map;
    map.name = replay.mapName;
    return {map};
}

/// The map the window opens on to watch a replay: the replay's, without any map file; then the
/// window's own memory is made sure of.
TileMap watchedFirstMap(const Replay& replay)
{
    requireGraphicsHeadroom("the game's window");
    return replay.map;
}
} // namespace

Application::Application(const Replay& replay, const StartOptions& options)
    : Application(watchedFirstMap(replay), watchedMap(replay), options)
{
    watchReplay(replay);
}

void Application::watchReplay(Replay replay)
{
    m_recorder.stop();
    setRandomState(replay.random);
    m_session.load(replay.map);
    setRandomState(replay.playRandom);
    // The game watched, and the games played again after it, are the replay's map's: its results
    // are kept, and its best shown, under its own tiles.
    keyLoadedMap();
    fitMap();
    m_renderer.particles.clear();
    m_speed = replay.speed;
    m_lastReplay = replay;
    m_playback.emplace(std::move(replay));
    startPlay();
    m_gameState = Playing;
}

void Application::startRecording()
{
    m_playback.reset();
    m_recorder.start(mapName(), world().loadedMap(), world().startingRandom(), m_speed);
}

void Application::watchLastReplay()
{
    if (gameEnded() && m_lastReplay)
        watchReplay(*m_lastReplay);
}

void Application::skipToNextEntry()
{
    // A quit waiting among this step's events is not kept waiting behind the skip.
    if (!m_playback || m_gameState != Playing || !m_window.isOpen() || m_actions.isActive("quit"))
        return;
    // The skip answers the window as a forward jump's replay does.
    m_replayClock.restart();
    m_lastFeedback = sf::Time::Zero;
    const unsigned start = tickCount();
    const float total = static_cast<float>(StepsPerEntry - start % StepsPerEntry);
    world().silent = true;
    do
        step();
    while (m_gameState == Playing && tickCount() % StepsPerEntry != 0 &&
           answerWindow(static_cast<float>(tickCount() - start) / total));
    world().silent = false;
}

void Application::beginPlayedStep()
{
    if (m_playback)
    {
        while (const ReplayAction* action = m_playback->takeDue())
            applyRecorded(*action);
        m_playback->countStep();
    }
    m_recorder.countStep();
}

void Application::applyRecorded(const ReplayAction& action)
{
    bool done = true;
    switch (action.kind)
    {
    case ReplayAction::Kind::Build:
        done = m_gameState == Playing && placeAt({action.column, action.row}, action.buildType);
        break;
    case ReplayAction::Kind::Jump:
        done = m_gameState == Playing && jump(action.entry);
        break;
    case ReplayAction::Kind::Speed:
        cycleSpeed();
        break;
    case ReplayAction::Kind::Pause:
        togglePause();
        break;
    }
    if (!done)
        throw ReplayError("the replay does not fit its game: its action at step " + std::to_string(action.step) +
                          " cannot be carried out");
}
