// The Application's recording of the game played and its playback of a recorded one: a watched
// game runs through the same step and the same apply as a played one, its recorded commands
// applied before the steps they came before.

#include "app/Application.hpp"

#include "files/DataPath.hpp"
#include "replay/ReplayError.hpp"

namespace
{
/// The one map on offer while a replay is watched: the game's own map file opens the window, and
/// the replay's map, shown under its recorded name, replaces it.
MapChoice watchedMap(const Replay& replay)
{
    MapChoice map;
    map.path = dataPath("TileMap.txt");
    map.name = replay.mapName;
    return map;
}
} // namespace

Application::Application(const Replay& replay, const StartOptions& options)
    : Application(std::vector<MapChoice>{watchedMap(replay)}, options)
{
    watchReplay(replay);
}

void Application::watchReplay(Replay replay)
{
    m_recorder.stop();
    setRandomState(replay.random);
    m_session.load(replay.map);
    setRandomState(replay.playRandom);
    fitMap();
    m_renderer.particles.clear();
    m_session.setSpeed(replay.speed);
    m_lastReplay = replay;
    m_playback.emplace(std::move(replay));
    startPlay();
    m_gameState = Playing;
}

void Application::startRecording()
{
    m_playback.reset();
    m_recorder.start(mapName(), world().loadedMap(), world().startingRandom(), m_session.speed());
}

bool Application::skipToNextEntry()
{
    if (!m_playback || m_gameState != Playing)
        return false;
    world().silent = true;
    do
        step();
    while (m_gameState == Playing && tickCount() % StepsPerEntry != 0);
    world().silent = false;
    return true;
}

void Application::beginPlayedStep()
{
    if (!m_playback)
        return;
    // The replay's commands go through the same apply as the player's; one that cannot be
    // carried out shows the replay does not fit its game.
    while (const TimedCommand* due = m_playback->takeDue(m_session.commandLog().steps()))
    {
        if (!apply(due->command, CommandSource::Replay))
            throw ReplayError("the replay does not fit its game: its action at step " + std::to_string(due->step) +
                              " cannot be carried out");
    }
}
