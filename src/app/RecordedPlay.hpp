// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "app/ActionMap.hpp"
#include "app/FastForwardWindow.hpp"
#include "app/GameKeeper.hpp"
#include "app/ReplayScreen.hpp"
#include "replay/Replay.hpp"
#include "session/GameSession.hpp"

#include <SFML/Graphics/RenderWindow.hpp>

class Application;

/// Play driven by recorded commands rather than the player's hands: a watched replay's commands
/// due each step and its skip to the next entry, a saved game played back to where it stopped,
/// and a watched game handed over to the player. Every recorded command goes through the
/// Application's one apply, as the player's own do.
class RecordedPlay
{
public:
    RecordedPlay(Application& app, GameSession& session, ReplayScreen& replays, GameKeeper& keeper,
                 FastForwardWindow& fastForward, sf::RenderWindow& window, const ActionMap& actions);

    RecordedPlay(const RecordedPlay&) = delete;
    RecordedPlay& operator=(const RecordedPlay&) = delete;

    /// Applies a watched replay's commands due now, and its give up where its game was given up;
    /// throws ReplayError for one that cannot be carried out.
    void applyDue();

    /// While a replay is watched: plays on silently to its next timeline entry or its end,
    /// answering the window; nothing once it is closed or while a quit waits among the events.
    bool skipToNextEntry();

    /// Plays a saved game's commands again, silently and each at its step, up to where it
    /// stopped, answering the window as a long fast-forward does; the game stands paused there.
    /// False when the window was closed first: the saved game is then kept as it was.
    bool playBack(const Replay& saved);

    /// While a replay is watched, hands its game to the player: play goes on paused from here,
    /// recorded as a game of its own. False when no replay is watched.
    bool takeOver();

private:
    /// Pauses play unless it is paused already.
    void pause();

    Application& m_app;
    GameSession& m_session;
    ReplayScreen& m_replays;
    GameKeeper& m_keeper;
    FastForwardWindow& m_fastForward;
    sf::RenderWindow& m_window;
    const ActionMap& m_actions;
};
