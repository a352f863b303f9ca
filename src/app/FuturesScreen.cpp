// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/FuturesScreen.hpp"

#include "app/Application.hpp"
#include "hud/FuturesView.hpp"
#include "hud/FuturesWords.hpp"
#include "hud/KeyBindings.hpp"
#include "hud/KeyLine.hpp"
#include "hud/SessionFutures.hpp"

// Pointer positions become picks on a plot rebuilt from the session, and clicks become commands;
// the session is held by const reference, so a click here changes no line of play itself. A click
// passes takesClick, then clickCommand, and the outcome of an attempted entry comes back through
// entered, which closes the panel or stores the refusal that draw shows. A pick holds indexes into
// the current plot, so the plot is laid out again before a pick is made or drawn.
FuturesScreen::FuturesScreen(const Application& app, Renderer& renderer, const GameSession& session)
    : m_app(app), m_renderer(renderer), m_session(session)
{
}

void FuturesScreen::refresh()
{
    m_panel.setPlot(sessionFutures(m_session));
}

void FuturesScreen::toggle()
{
    // Closing comes before the state test, so an open panel can be closed even when the game is no
    // longer in play.
    if (m_open)
    {
        close();
        return;
    }
    if (m_app.gameState() != Playing)
        return;
    m_open = true;
    m_pointed.reset();
    m_refusal.clear();
    refresh();
}

void FuturesScreen::close()
{
    m_open = false;
    m_pointed.reset();
    m_refusal.clear();
}

bool FuturesScreen::buttonShown() const
{
    if (m_app.gameState() != Playing)
        return false;
    // An open panel keeps its button even with no branches, since the same button closes it.
    return m_open || !m_session.futures().branches().empty();
}

bool FuturesScreen::takesClick(sf::Vector2f point) const
{
    return m_open || (Button.contains(point) && buttonShown());
}

std::optional<Command> FuturesScreen::clickCommand(sf::Vector2f point)
{
    // Whether the button shows is not tested here, so takesClick has to be asked first. With the
    // panel open, (5, 300) lies left of the frame's edge at x = 10 and yields the Futures command,
    // while (400, 300) goes on to the plot.
    if (Button.contains(point) || (m_open && !Frame.contains(point)))
        return Command::of(Command::Kind::Futures);
    if (!m_open)
        return std::nullopt;
    refresh();
    m_pointed = m_panel.momentAt(point);
    // A watched replay's lines are only shown.
    if (!m_pointed || m_app.replays().watching())
        return std::nullopt;
    const FuturesLine& line = m_panel.plot().lines[m_pointed->line];
    const FuturesMoment& moment = line.moments[m_pointed->moment];
    // The pick stays set when no command results, so the panel still describes a live or
    // unenterable moment.
    if (line.live || !moment.enterable)
        return std::nullopt;
    return Command::enterBranch(line.branch, moment.entry);
}

void FuturesScreen::entered(const EnteringOutcome& outcome)
{
    if (outcome.kind == EnteringOutcome::Kind::Entered)
    {
        close();
        return;
    }
    // A line entered part of the way changed the plot: the moment pointed at is pointed at anew.
    m_refusal = enteringWords(outcome);
    m_pointed.reset();
}

void FuturesScreen::hover(sf::Vector2f point)
{
    if (!m_open)
        return;
    refresh();
    m_pointed = m_panel.momentAt(point);
}

void FuturesScreen::draw()
{
    // Outside play this also hides a panel that is still open, without closing it.
    if (!buttonShown())
        return;
    // The button names the key that opens the panel too, as the bindings have it.
    std::string label = "Futures";
    const std::vector<sf::Keyboard::Key> keys = m_app.hud().keys.namedKeys("futures");
    if (!keys.empty())
        label += " (" + keyName(keys.front()) + ")";
    m_renderer.drawFuturesButton(Button, label, m_open);
    if (!m_open)
        return;
    refresh();

    FuturesView view;
    view.frame = Frame;
    view.detail = Detail;
    view.heading = "Futures";
    view.bestLine = futuresBestLine(m_panel.plot());
    view.hint = std::string(m_app.replays().watching() ? "The lines of play as the replay made them"
                                                       : "Click a moment of a line left behind to enter it") +
                ReplayLineBetween + keyLine(FuturesPanelLine, ReplayLineBetween, m_app.hud().keys);
    view.pointed = m_pointed;
    view.refusal = m_refusal;
    const WorldState* miniature = nullptr;
    if (m_pointed)
    {
        view.summary = futuresMomentSummary(m_panel.plot(), *m_pointed);
        const FuturesMoment* moment = m_panel.moment(*m_pointed);
        if (moment && moment->enterable && !m_app.replays().watching())
            view.summary += ". " + enteringWords(m_session.quoteEntering(m_panel.plot().lines[m_pointed->line].branch,
                                                                         moment->entry));
        if (moment && moment->kept)
            miniature = m_session.timeline().find(moment->entry);
    }
    m_renderer.drawFuturesPanel(m_panel, view, miniature);
}
