// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "replay/Replay.hpp"
#include "replay/ReplayMaker.hpp"
#include "replay/ReplayPlayer.hpp"
#include "session/CommandLog.hpp"
#include "session/GameSession.hpp"

#include <optional>
#include <string>

/// Watching a replay, and the recording of the game played that makes one: the replay watched,
/// if one is, whose commands come due as the watched game plays its steps, and the last game
/// played or watched to its end, which an end screen offers to watch.
class ReplayScreen
{
public:
    explicit ReplayScreen(GameSession& session) : m_session(session) {}

    ReplayScreen(const ReplayScreen&) = delete;
    ReplayScreen& operator=(const ReplayScreen&) = delete;

    /// Starts watching the replay from its start, on the map it recorded, at its speed: the
    /// session plays its game afresh; no replay is made of it.
    void watch(Replay replay);

    /// Starts recording the game that starts now, on the world as loaded; a game that was
    /// watched is watched no more.
    void startReplay(const std::string& mapName);

    /// The next command of the watched replay due before the coming step, taken; null once none
    /// is left for this step, or no replay is watched.
    const TimedCommand* takeDue();

    /// True when the watched game stands where its recorded game was given up, its commands all
    /// carried out: it is given up there too.
    bool givenUpNow() const { return m_playback && m_playback->givenUpAt(m_session.tickCount()); }

    /// The game has ended with the result: a watched replay is checked against its own end
    /// (throws ReplayError when it does not fit), a played game's replay is made from its
    /// command log and becomes the last replay (none when it could not be made).
    void finish(const GameResult& result);

    /// True while a replay is watched.
    bool watching() const { return m_playback.has_value(); }

    /// The last game played or watched to its end, if there is one.
    const std::optional<Replay>& lastReplay() const { return m_lastReplay; }

private:
    GameSession& m_session;
    ReplayMaker m_maker;                    ///< Records the game played
    std::optional<ReplayPlayer> m_playback; ///< The replay watched, if one is
    std::optional<Replay> m_lastReplay;     ///< The last game played or watched to its end
};
