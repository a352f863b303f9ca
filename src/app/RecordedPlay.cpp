// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/RecordedPlay.hpp"

#include "app/Application.hpp"
#include "replay/ReplayError.hpp"
#include "replay/ReplayPlayer.hpp"
#include "timeline/TimelineRules.hpp"

#include <iostream>
#include <string>

RecordedPlay::RecordedPlay(Application& app, GameSession& session, ReplayScreen& replays, GameKeeper& keeper,
                           FastForwardWindow& fastForward, sf::RenderWindow& window, const ActionMap& actions)
    : m_app(app), m_session(session), m_replays(replays), m_keeper(keeper), m_fastForward(fastForward),
      m_window(window), m_actions(actions)
{
}

void RecordedPlay::applyDue()
{
    // The replay's commands go through the same apply as the player's; one that cannot be
    // carried out shows the replay does not fit its game.
    while (const TimedCommand* due = m_replays.takeDue())
    {
        if (!m_app.apply(due->command, Application::CommandSource::Replay))
            throw ReplayError("the replay does not fit its game: its action at step " + std::to_string(due->step) +
                              " cannot be carried out");
    }
    // A give up is kept as the replay's end: the watched game gives up where the played one did.
    if (m_replays.givenUpNow() && !m_app.apply(Command::of(Command::Kind::GiveUp), Application::CommandSource::Replay))
        throw ReplayError("the replay does not fit its game: its give up at step " +
                          std::to_string(m_session.commandLog().steps()) + " cannot be carried out");
}

bool RecordedPlay::skipToNextEntry()
{
    // A quit waiting among this step's events is not kept waiting behind the skip.
    if (!m_replays.watching() || m_app.gameState() != Playing || !m_window.isOpen() || m_actions.isActive("quit"))
        return false;
    // The skip answers the window as a forward jump's fast-forward does.
    m_fastForward.start();
    const unsigned start = m_session.tickCount();
    const float total = static_cast<float>(StepsPerEntry - start % StepsPerEntry);
    m_session.world().silent = true;
    do
        m_app.step();
    while (m_app.gameState() == Playing && m_session.tickCount() % StepsPerEntry != 0 &&
           m_fastForward.answer(static_cast<float>(m_session.tickCount() - start) / total));
    m_session.world().silent = false;
    return true;
}

bool RecordedPlay::playBack(const Replay& saved)
{
    // The saved commands come through the same apply as the player's, each at its step, silently
    // and without drawing; the file keeps the whole game until the game stands where it stopped.
    // The steps are played here one by one, so the work done ahead would only be thrown away.
    const bool speculating = m_session.speculation() != nullptr;
    m_session.setSpeculation(false);
    m_keeper.hold(true);
    m_session.world().silent = true;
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
            if (!m_app.apply(due->command, Application::CommandSource::Replay))
            {
                std::cerr << "quarantide: the saved game does not fit this version of the game: its action at step "
                          << due->step << " cannot be carried out, and it goes on from there." << std::endl;
                fits = false;
                break;
            }
        }
        if (!fits || m_app.gameState() != Playing || log.steps() >= end)
            break;
        m_session.playStep();
        m_app.updateTimeline();
        open = m_fastForward.answer(static_cast<float>(log.steps()) / static_cast<float>(end));
    }
    m_session.world().silent = false;
    m_session.setSpeculation(speculating);
    // A window closed before the game stood where it stopped keeps the saved game as it was.
    if (!open)
        return false;
    m_keeper.hold(false);
    if (m_app.gameState() == Playing)
        pause();
    return true;
}

bool RecordedPlay::takeOver()
{
    if (m_app.gameState() != Playing || !m_replays.takeOver())
        return false;
    // The player picks the game up paused, to look before it goes on.
    pause();
    m_keeper.keep();
    return true;
}

void RecordedPlay::pause()
{
    if (!m_session.paused())
        m_session.apply(Command::of(Command::Kind::Pause));
}
