// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/GameKeeper.hpp"

#include "progress/GameResult.hpp"

// Finds a map's saved game for the title screen, and writes or removes it as play goes on. The
// keeping flag, which look turns on, gates both keep and forget; keep also needs the hold released
// and a replay that was not taken over from someone else.
GameKeeper::GameKeeper(const GameSession& session, const ReplayScreen& replays) : m_session(session), m_replays(replays)
{
}

void GameKeeper::look(const MapIdentity& map)
{
    m_keeping = true;
    m_offered = m_games.find(map);
}

std::string GameKeeper::offerText(const Replay& saved)
{
    const int humans = saved.result.humansSaved;
    return "Continue (C)  \xC2\xB7  " + clockText(saved.result.steps) + "  \xC2\xB7  " + std::to_string(humans) +
           (humans == 1 ? " human left" : " humans left");
}

void GameKeeper::keep(SavedGames::Write write)
{
    if (!m_keeping || m_held || m_replays.origin() == ReplayScreen::Origin::ForeignTakenOver)
        return;
    const World& world = m_session.world();
    GameResult sofar;
    sofar.humansSaved = static_cast<int>(world.state.humans.size());
    sofar.startingHumans = static_cast<int>(world.startingHumans());
    sofar.steps = m_session.tickCount();
    if (const std::optional<Replay> game = m_replays.soFar(sofar))
    {
        // Only a write reported as successful is counted.
        if (m_games.keep(*game, write))
            ++m_writes;
    }
}

void GameKeeper::forget(const std::string& mapName)
{
    if (m_keeping)
        m_games.forget(mapName);
    // The offer goes even while keeping is off and the file stays.
    m_offered.reset();
}
