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
    /// session plays its game afresh; no replay is made of it. The last replay is the player's
    /// own when it was made here of a game played (or taken over from the player's own).
    void watch(Replay replay);

    /// True when the last replay is of a game the player played here.
    bool lastIsOwn() const { return m_lastIsOwn; }

    /// Starts recording the game that starts now, on the world as loaded; a game that was
    /// watched is watched no more.
    void startReplay(const std::string& mapName);

    /// Where a game in play came from when it is not a game started on the title screen.
    enum class Origin
    {
        Started,         ///< Started afresh, or continued from the player's saved game
        OwnTakenOver,    ///< Taken over from the watched replay of the player's own last game
        ForeignTakenOver ///< Taken over from a replay of the command line's
    };

    /// Starts the saved game as its replay started it, on its map, at its speed, and records the
    /// game from that same start: its commands, played again, go into the session's log.
    void resume(const Replay& saved);

    /// Hands the watched game to the player: the replay's remaining commands are dropped, and the
    /// game is recorded from the replay's start with the commands logged so far. False when no
    /// replay is watched.
    bool takeOver();

    /// Where the game in play came from.
    Origin origin() const { return m_origin; }

    /// The replay of the game played so far, the result as it stands; none while a replay is
    /// watched, before any game is played or once it overflowed its log.
    std::optional<Replay> soFar(const GameResult& result) const;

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
    bool m_lastIsOwn = false;               ///< The last replay is of a game the player played here
    bool m_watchingOwn = false;             ///< The replay watched is of a game the player played here
    Origin m_origin = Origin::Started;      ///< Where the game in play came from
};
