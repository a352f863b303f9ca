// SPDX-License-Identifier: GPL-3.0-or-later

// The end of a game: the ending a recording brings or the player's giving up, the end screen that
// takes input once it could be read, the figures of the game, and its result kept as a record and
// its replay saved.

#include "app/Application.hpp"

#include <filesystem>

void Application::endGame(Ending ending)
{
    m_gameState = ending == Ending::Won ? Victory : GameOver;
    m_endedAt = m_now();
    recordResult();
}

void Application::giveUp()
{
    if (giveUpOffered())
        endGame(Ending::Lost);
}

bool Application::giveUpOffered() const
{
    const std::optional<DefeatOutlook> outlook = defeatOutlook();
    return outlook && !outlook->affordable;
}

std::optional<DefeatOutlook> Application::defeatOutlook() const
{
    if (m_gameState != Playing)
        return std::nullopt;
    return DefeatOutlook::of(timeline(), m_session.world().state, tickCount(), m_session.world().gold);
}

bool Application::endScreenReady() const
{
    return gameEnded() && m_now() - m_endedAt >= EndScreenSettleTime;
}

bool Application::endScreenSettling() const
{
    return gameEnded() && !endScreenReady();
}

GameReport Application::report() const
{
    const WorldState& state = m_session.world().state;
    GameReport report;
    report.result.won = m_gameState == Victory;
    report.result.humansSaved = static_cast<int>(state.humans.size());
    report.result.startingHumans = static_cast<int>(m_session.world().startingHumans());
    report.result.steps = tickCount();
    report.zombiesDestroyed = state.corpses.size();
    report.goldSpent = state.goldSpent + state.counters.jumpGoldSpent;
    report.counters = state.counters;
    return report;
}

void Application::recordResult()
{
    // A watched game offers no record and saves no replay.
    if (m_playback)
    {
        m_playback->checkEnd(report().result);
        m_hud.mapLines = {mapName(), m_records.describeBest(mapIdentity())};
        m_hud.replayOffered = true;
        return;
    }
    const GameResult result = report().result;
    const std::optional<GameResult> previous = m_records.best(mapIdentity());
    m_records.offer(mapIdentity(), result);
    // Saved whenever the book holds a result no save has written yet: this game's new best, or
    // one an earlier save could not write (another game held the record file too long).
    if (m_records.hasUnsaved())
        m_records.save();
    // The save took in what other games saved meanwhile: a result one of them beat is no new best.
    const std::optional<GameResult> best = m_records.best(mapIdentity());
    const bool newBest = best && !best->beats(result) && result.isNewBest(previous);
    m_hud.mapLines = {mapName(), newBest ? "New best result!" : m_records.describeBest(mapIdentity())};
    m_lastReplay = m_recorder.finish(result);
    m_savedReplay.reset();
    if (m_lastReplay)
    {
        if (const std::optional<std::filesystem::path> saved = m_replayShelf.save(*m_lastReplay))
            m_savedReplay = saved->string();
    }
    m_hud.replayOffered = m_lastReplay.has_value();
}
