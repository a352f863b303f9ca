// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "app/ReplayScreen.hpp"
#include "progress/MapIdentity.hpp"
#include "replay/Replay.hpp"
#include "replay/SavedGames.hpp"
#include "session/GameSession.hpp"

#include <optional>
#include <string>

/// Keeps the game in play from being lost: its replay so far is written as its map's saved game
/// after every recording of an entry and whenever the game is closed in play, and removed once the
/// game ends or a new one starts on its map. Also finds the saved game of the map the title screen
/// shows, which it offers to continue.
///
/// A crash keeps what the last write after a recording wrote: nothing is written from a crash,
/// where only the simplest work may be done safely.
class GameKeeper
{
public:
    /// Keeps the player's games in the player's data folder.
    GameKeeper(const GameSession& session, const ReplayScreen& replays);

    GameKeeper(const GameKeeper&) = delete;
    GameKeeper& operator=(const GameKeeper&) = delete;

    /// The map chosen is one of the player's: looks for its saved game, which the title screen
    /// then offers, and keeps its games from now on.
    void look(const MapIdentity& map);

    /// The map chosen is not one of the player's (a watched replay's own map): its games are
    /// neither kept nor offered, and a saved game of a map of the same name is left alone.
    void keepNone()
    {
        m_offered.reset();
        m_keeping = false;
    }

    /// The saved game of the map the title screen shows, if it has one to continue.
    const std::optional<Replay>& offered() const { return m_offered; }

    /// What the title screen's button says of a saved game: its game time and humans left.
    static std::string offerText(const Replay& saved);

    /// Writes the game in play as its map's saved game: the player's own game only, not one taken
    /// over from someone else's replay (which counts for no record), and nothing while held. A
    /// quick write, after a recording, waits for no disk (see SavedGames::Write).
    void keep(SavedGames::Write write = SavedGames::Write::Durable);

    /// The game in play ended, or a new one started on the map: its saved game goes.
    void forget(const std::string& mapName);

    /// While held nothing is written: a saved game played back to where it stopped is not yet
    /// the whole game, which the file still holds.
    void hold(bool held) { m_held = held; }

    /// Saved games written so far.
    unsigned writes() const { return m_writes; }

    const SavedGames& games() const { return m_games; }

private:
    const GameSession& m_session;
    const ReplayScreen& m_replays;
    SavedGames m_games;              ///< The saved games in the data folder
    std::optional<Replay> m_offered; ///< The title's map's saved game
    bool m_held = false;             ///< Nothing is written meanwhile
    bool m_keeping = true;           ///< The map chosen is the player's: its games are kept
    unsigned m_writes = 0;           ///< Saved games written
};
