// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "hud/FuturesPanel.hpp"
#include "render/Renderer.hpp"
#include "session/Command.hpp"
#include "session/GameSession.hpp"

#include <SFML/Graphics/Rect.hpp>
#include <SFML/System/Vector2.hpp>

#include <optional>
#include <string>

class Application;

/// The futures panel over the play screen: every line of play side by side, humans alive against
/// game time, the moment under the pointer with what it held, and the button that opens it once a
/// jump back has left a future behind. Play stands still while it is open; a click on a moment of
/// a line left behind enters that line, except in a watched replay, which it only shows.
class FuturesScreen
{
public:
    /// The panel's frame, over the map and the side panel, under the button and the gold, clear
    /// of the timeline bar.
    static inline const sf::FloatRect Frame{10.f, 42.f, 1004.f, 644.f};
    /// The plot inside the frame.
    static inline const sf::FloatRect PlotArea{80.f, 130.f, 640.f, 400.f};
    /// Where the summary and miniature of the moment pointed at go, right of the plot.
    static inline const sf::FloatRect Detail{760.f, 120.f, 236.f, 420.f};
    /// The button that opens and closes the panel: left in the side panel, level with the gold,
    /// where nothing else is drawn.
    static inline const sf::FloatRect Button{704.f, 8.f, 112.f, 26.f};

    FuturesScreen(const Application& app, Renderer& renderer, const GameSession& session);

    FuturesScreen(const FuturesScreen&) = delete;
    FuturesScreen& operator=(const FuturesScreen&) = delete;

    /// True while the panel is open: play stands still.
    bool isOpen() const { return m_open; }

    /// Opens the panel in play, or closes it.
    void toggle();

    /// Closes the panel, if it is open.
    void close();

    /// True when the button shows: in play, once a jump back has left a line behind.
    bool buttonShown() const;

    /// True when a click at the point is the panel's: anywhere while it is open, on the button
    /// while it shows.
    bool takesClick(sf::Vector2f point) const;

    /// The command of a click the panel takes: the button and a click beside the open panel
    /// close or open it, a moment of a line left behind enters that line; none elsewhere.
    std::optional<Command> clickCommand(sf::Vector2f point);

    /// The pointer has moved to the point.
    void hover(sf::Vector2f point);

    /// A click tried to enter a line: one entered closes the panel, one that could not be says why.
    void entered(const EnteringOutcome& outcome);

    /// The plot as the panel lays it out now, and the moment under the pointer.
    const FuturesPanel& panel() const { return m_panel; }
    const std::optional<FuturesPick>& pointed() const { return m_pointed; }

    /// Why the last click could not enter its line; empty when it could, or none was tried.
    const std::string& refusal() const { return m_refusal; }

    /// Draws the button in play and the panel while it is open, over everything else.
    void draw();

private:
    /// Lays the plot out again from the session's lines of play.
    void refresh();

    const Application& m_app;
    Renderer& m_renderer;
    const GameSession& m_session;
    FuturesPanel m_panel{PlotArea};       ///< The plot shown
    bool m_open = false;                  ///< The panel is open
    std::optional<FuturesPick> m_pointed; ///< The moment under the pointer
    std::string m_refusal;                ///< Why the last click could not enter its line
};
