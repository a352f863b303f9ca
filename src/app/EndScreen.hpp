// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "app/ReplayScreen.hpp"
#include "hud/FuturesPanel.hpp"
#include "hud/GameReport.hpp"
#include "hud/Hud.hpp"
#include "progress/MapIdentity.hpp"
#include "progress/RecordBook.hpp"
#include "replay/ReplayShelf.hpp"
#include "session/Command.hpp"
#include "session/GameSession.hpp"
#include "timeline/Ending.hpp"

#include <SFML/System/Clock.hpp>

#include <functional>
#include <optional>
#include <string>

/// The game-over and the victory screens: the figures of the game, its result kept as a record
/// when it is the map's best, its replay saved, and the moment the game ended, after which the
/// screen takes clicks and keys once it could be read.
class EndScreen
{
public:
    /// Real time during which a new end screen takes no click or key, so that input meant for
    /// the game just ended cannot close it, or leave it, before it could be read.
    static inline const sf::Time SettleTime = sf::seconds(1.f);

    /// The records are the player's own, from the player's data directory.
    EndScreen(Hud& hud, const GameSession& session, ReplayScreen& replays);

    EndScreen(const EndScreen&) = delete;
    EndScreen& operator=(const EndScreen&) = delete;

    /// The game has ended as lost or won on the map, or was given up: the result is offered to
    /// the records and the replay saved (a watched replay is checked against its own end
    /// instead), and the end screen says so.
    void open(Ending ending, const MapIdentity& map, bool givenUp = false);

    /// A new game starts: no game is won or given up.
    void close()
    {
        m_won = false;
        m_givenUp = false;
    }

    /// The command of a click on an end screen; none for one that closes the window (Quit, or
    /// elsewhere on the screen).
    std::optional<Command> clickCommand(sf::Vector2f point) const;

    /// True when a click at the point that has no command closes the window: on Quit, and on
    /// the game-over screen anywhere; the victory screen takes only its buttons.
    bool clickCloses(sf::Vector2f point, bool gameOver) const
    {
        return gameOver || m_hud.endButtonAt(point) == EndChoice::Quit;
    }

    /// What an end screen's step does: its figures and whether it takes input yet.
    void update();

    /// True once the first SettleTime of real time since the end is over.
    bool settled() const { return m_now() - m_endedAt >= SettleTime; }

    /// Reads real time from the given source instead of the screen's own clock; tests drive it
    /// step by step.
    void setClock(std::function<sf::Time()> now) { m_now = std::move(now); }

    /// The figures of the game so far, as the end screens show them.
    GameReport report() const;

    /// Where the small plot of every line of play goes: in the free band between the "Watch
    /// replay" button and the map's name.
    static inline const sf::FloatRect FuturesArea{362.f, 112.f, 300.f, 104.f};

    /// The plot of every line of the game that ended, and what its jumps back bought in words
    /// (with "..." while the game without them is still being played out).
    const FuturesPanel& futures() const { return m_futures; }
    const std::string& futuresWords() const { return m_futuresWords; }

    const RecordBook& records() const { return m_records; }

    /// The replay file saved for the last game that ended, if it could be saved.
    const std::optional<std::string>& savedReplay() const { return m_savedReplay; }

private:
    Hud& m_hud;
    const GameSession& m_session;
    ReplayScreen& m_replays;
    RecordBook m_records;                     ///< Best results per map
    ReplayShelf m_replayShelf;                ///< Where the replays of finished games are saved
    std::optional<std::string> m_savedReplay; ///< The replay file saved for the last game, if any
    bool m_won = false;                       ///< The game ended won
    bool m_givenUp = false;                   ///< The game was given up: it saved no human
    FuturesPanel m_futures{FuturesArea};      ///< Every line of the game that ended
    std::string m_futuresWords;               ///< What its jumps back bought

    /// Real time since start-up.
    sf::Clock m_clock;
    /// Reads real time, as the end screens count it: m_clock unless a test gives its own.
    std::function<sf::Time()> m_now = [this] { return m_clock.getElapsedTime(); };
    /// Real time at which the game ended.
    sf::Time m_endedAt;
};
