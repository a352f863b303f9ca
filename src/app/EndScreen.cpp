// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/EndScreen.hpp"

#include "hud/FuturesWords.hpp"
#include "hud/SessionFutures.hpp"

#include <filesystem>

EndScreen::EndScreen(Hud& hud, const GameSession& session, ReplayScreen& replays)
    : m_hud(hud), m_session(session), m_replays(replays)
{
}

void EndScreen::open(Ending ending, const MapIdentity& map, bool givenUp)
{
    m_won = ending == Ending::Won;
    m_givenUp = givenUp;
    m_endedAt = m_now();
    m_futures.setPlot(sessionFutures(m_session));
    m_futuresWords = jumpWorthLine(JumpWorth::of(m_session));
    // A watched game offers no record and saves no replay.
    if (m_replays.watching())
    {
        m_replays.finish(report().result);
        m_hud.mapLines = {map.name, m_records.describeBest(map)};
        m_hud.replayOffered = true;
        return;
    }
    const GameResult result = report().result;
    // A game taken over from someone else's replay is not the player's own: no record is kept.
    const ReplayScreen::Origin origin = m_replays.origin();
    if (origin == ReplayScreen::Origin::ForeignTakenOver)
    {
        m_hud.mapLines = {map.name, "Taken over from a replay: no record kept"};
        m_replays.finish(result);
        m_savedReplay.reset();
        m_hud.replayOffered = m_replays.lastReplay().has_value();
        return;
    }
    const std::optional<GameResult> previous = m_records.best(map);
    m_records.offer(map, result);
    // Saved whenever the book holds a result no save has written yet: this game's new best, or
    // one an earlier save could not write (another game held the record file too long).
    if (m_records.hasUnsaved())
        m_records.save();
    // The save took in what other games saved meanwhile: a result one of them beat is no new best.
    const std::optional<GameResult> best = m_records.best(map);
    const bool newBest = best && !best->beats(result) && result.isNewBest(previous);
    // One taken over from the player's own last game counts as a game started then, and says so.
    const std::string standing = newBest ? "New best result!" : m_records.describeBest(map);
    m_hud.mapLines = {map.name, origin == ReplayScreen::Origin::OwnTakenOver
                                    ? "Taken over from your last game \xC2\xB7 " + standing
                                    : standing};
    m_replays.finish(result);
    m_savedReplay.reset();
    if (const std::optional<Replay>& replay = m_replays.lastReplay())
    {
        if (const std::optional<std::filesystem::path> saved = m_replayShelf.save(*replay))
            m_savedReplay = saved->string();
    }
    m_hud.replayOffered = m_replays.lastReplay().has_value();
}

std::optional<Command> EndScreen::clickCommand(sf::Vector2f point) const
{
    const std::optional<EndChoice> choice = m_hud.endButtonAt(point);
    if (m_replays.lastReplay() && m_hud.watchReplayAt(point))
        return Command::of(Command::Kind::WatchReplay);
    if (choice == EndChoice::PlayAgain)
        return Command::of(Command::Kind::PlayAgain);
    if (choice == EndChoice::Maps)
        return Command::of(Command::Kind::BackToMaps);
    return std::nullopt;
}

void EndScreen::update()
{
    m_hud.results = reportLines(report());
    m_hud.stars = report().result.stars();
    m_hud.endScreenReady = settled();
    // Filled in once the game without the jumps is played out behind the screen.
    m_futuresWords = jumpWorthLine(JumpWorth::of(m_session));
}

GameReport EndScreen::report() const
{
    const WorldState& state = m_session.world().state;
    GameReport report;
    report.result.won = m_won;
    // The humans of a game given up are left to the zombies: a game given up from the pause with
    // every human alive is no better a result than one that lost them all.
    report.result.humansSaved = m_givenUp ? 0 : static_cast<int>(state.humans.size());
    report.result.startingHumans = static_cast<int>(m_session.world().startingHumans());
    report.result.steps = m_session.tickCount();
    report.zombiesDestroyed = state.corpses.size();
    report.goldSpent = state.goldSpent + state.counters.jumpGoldSpent;
    report.goldLeft = m_session.world().gold;
    report.counters = state.counters;
    return report;
}
