// SPDX-License-Identifier: GPL-3.0-or-later

// The Application's keeping of the game in play: closing the window keeps it, the title screen's
// Continue plays a saved game back to where it stopped, and a watched replay's game is taken over.

#include "app/Application.hpp"

#include "replay/ReplayPlayer.hpp"

#include <iostream>

void Application::closeWindow()
{
    if (m_gameState == Playing && !m_replays.watching())
        m_keeper.keep();
    m_window.close();
}

void Application::continueGame()
{
    const Replay saved = *m_keeper.offered();
    m_replays.resume(saved);
    m_renderer.particles.clear();
    startPlay();
    m_gameState = Playing;

    // The saved commands come through the same apply as the player's, each at its step, silently
    // and without drawing; the file keeps the whole game until the game stands where it stopped.
    // The steps are played here one by one, so the work done ahead would only be thrown away.
    const bool speculating = m_session.speculation() != nullptr;
    m_session.setSpeculation(false);
    m_keeper.hold(true);
    world().silent = true;
    m_fastForward.start();
    ReplayPlayer player(saved);
    const std::uint32_t end = *saved.playedSteps;
    const CommandLog& log = m_session.commandLog();
    bool fits = true;
    bool open = true;
    while (open && fits)
    {
        while (const TimedCommand* due = player.takeDue(log.steps()))
        {
            if (!apply(due->command, CommandSource::Replay))
            {
                std::cerr << "quarantide: the saved game does not fit this version of the game: its action at step "
                          << due->step << " cannot be carried out, and it goes on from there." << std::endl;
                fits = false;
                break;
            }
        }
        if (!fits || m_gameState != Playing || log.steps() >= end)
            break;
        m_session.playStep();
        updateTimeline();
        open = answerWindow(static_cast<float>(log.steps()) / static_cast<float>(end));
    }
    world().silent = false;
    m_session.setSpeculation(speculating);
    // A window closed before the game stood where it stopped keeps the saved game as it was.
    if (!open)
        return;
    m_keeper.hold(false);
    if (m_gameState == Playing && !m_session.paused())
        m_session.apply(Command::of(Command::Kind::Pause));
    refreshTimelineBar();
}

bool Application::takeOver()
{
    if (m_gameState != Playing || !m_replays.takeOver())
        return false;
    // The player picks the game up paused, to look before it goes on.
    if (!m_session.paused())
        m_session.apply(Command::of(Command::Kind::Pause));
    m_keeper.keep();
    return true;
}
