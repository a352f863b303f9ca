// SPDX-License-Identifier: GPL-3.0-or-later

// The futures left behind: entering one (the jump back to its fork and the fast-forward that
// plays its buildings again), the buildings each line keeps, and the game without the jumps.

#include "session/GameSession.hpp"

#include "sim/PlacementRules.hpp"
#include "sim/Random.hpp"
#include "sim/TileType.hpp"
#include "sim/TimeStep.hpp"

#include <algorithm>

EnteringOutcome GameSession::quoteEntering(int branch, int entry) const
{
    EnteringOutcome outcome;
    const std::vector<FutureTree::Stretch> way = m_futures.wayTo(branch, entry);
    if (way.empty())
    {
        outcome.kind = EnteringOutcome::Kind::NoSuchPoint;
        return outcome;
    }
    const int fork = m_futures.branch(way.front().branch)->forkEntry;
    const WorldState* forked = m_timeline.find(fork);
    if (!forked || forked->tileMap.side == 0 || fork > m_timeline.current())
    {
        outcome.kind = EnteringOutcome::Kind::ForkForgotten;
        return outcome;
    }
    const JumpQuote quote = forkQuote(fork);
    outcome.cost = static_cast<int>(quote.cost);
    outcome.reached = fork;
    // As for any jump back, the refund does not count towards the price.
    outcome.kind = m_world.gold >= quote.cost ? EnteringOutcome::Kind::Entered : EnteringOutcome::Kind::NotEnoughGold;
    return outcome;
}

JumpQuote GameSession::forkQuote(int fork) const
{
    if (fork < m_timeline.current())
        return quoteJump(fork);
    // Back to the present entry itself: no distance to pay for, and the buildings placed since
    // its recording are refunded as by any jump back.
    JumpQuote quote;
    quote.possible = true;
    if (const WorldState* forked = m_timeline.find(fork))
        quote.refund = m_world.state.goldSpent - forked->goldSpent;
    return quote;
}

bool GameSession::enter(int branch, int entry)
{
    m_lastEntering = quoteEntering(branch, entry);
    if (m_lastEntering.kind != EnteringOutcome::Kind::Entered)
        return false;
    const std::vector<FutureTree::Stretch> way = m_futures.wayTo(branch, entry);
    const int fork = m_futures.branch(way.front().branch)->forkEntry;

    m_entering = true;
    jumpAt(fork, forkQuote(fork));
    const bool wasSilent = m_world.silent;
    m_world.silent = true;
    m_fastForwarding = true;
    const std::vector<FutureTree::Stretch> played = playAgain(way);
    m_fastForwarding = false;
    m_world.silent = wasSilent;
    if (!played.empty())
        foreseeBeyond(played.back());
    m_futures.entered(played);
    m_entering = false;
    restartSpeculation();
    return true;
}

std::vector<FutureTree::Stretch> GameSession::playAgain(const std::vector<FutureTree::Stretch>& way)
{
    std::vector<FutureTree::Stretch> played;
    // The clock goes back and forth as the way goes on: the hook is told the steps played.
    const int fork = m_futures.branch(way.front().branch)->forkEntry;
    const unsigned total = entryStep(way.back().to) - entryStep(fork);
    unsigned done = 0;
    Ending ending = Ending::None;
    bool going = !m_fastForwardHook || m_fastForwardHook({ending, done, total});
    for (const FutureTree::Stretch& stretch : way)
    {
        if (!going)
            break;
        // The tree changes only its line being played on the way.
        const FutureBranch& branch = *m_futures.branch(stretch.branch);
        const std::vector<LineBuild> builds = FutureTree::buildsBefore(branch, stretch.to);
        goOnAs(branch.forkEntry, branch.start);
        played.push_back({stretch.branch, branch.forkEntry});
        std::size_t next = 0;
        while (going)
        {
            for (; next < builds.size() && builds[next].tick <= m_tickCount; ++next)
            {
                const LineBuild& again = builds[next];
                if (again.tick != m_tickCount)
                    continue;
                const PlacementCheck check = checkPlacement(again.tile, again.type);
                if (check != PlacementCheck::Allowed)
                {
                    m_lastEntering.kind = EnteringOutcome::Kind::BuildingRefused;
                    m_lastEntering.refusal = check;
                    m_lastEntering.reached = played.back().to;
                    return played;
                }
                build(again.tile, again.type, &again.heading);
            }
            moveWorld();
            ending = updateTimeline();
            ++done;
            going = (!m_fastForwardHook || m_fastForwardHook({ending, done, std::max(done, total)})) &&
                    ending == Ending::None;
            if (m_tickCount % StepsPerEntry == 0)
            {
                const int recorded = m_timeline.current();
                played.back().to = recorded;
                if (recorded == stretch.to)
                    break;
                if (const LineStart* goesOn = FutureTree::goesOnFrom(branch, recorded))
                    goOnAs(recorded, *goesOn);
            }
        }
    }
    m_lastEntering.reached = played.empty() ? m_timeline.current() : played.back().to;
    if (played.size() != way.size() || played.back().to != way.back().to)
        m_lastEntering.kind = EnteringOutcome::Kind::Stopped;
    return played;
}

void GameSession::foreseeBeyond(const FutureTree::Stretch& played)
{
    const FutureBranch* branch = m_futures.branch(played.branch);
    if (!branch)
        return;
    std::vector<SnapshotSummary> figures;
    for (const FuturePoint& point : branch->points)
    {
        if (point.entry > played.to)
            figures.push_back(summarize(point.entry, {point.humans, point.zombies, point.corpses, point.turrets,
                                                      point.barricades, point.goldSpent}));
    }
    m_timeline.foresee(figures);
    m_bites.foresee(m_timeline.current(), branch->bites);
}

const WorldState* GameSession::keptWorld(int line, int entry) const
{
    const WorldState* state = m_timeline.find(entry);
    if (!state || state->tileMap.side == 0)
        return nullptr;
    // Entries up to the present are the line being played; those ahead of it that hold a world,
    // the line the latest jump back left, as far as that line went.
    if (entry <= m_timeline.current())
        return line == FutureBranch::Live ? state : nullptr;
    const std::optional<int> left = m_futures.lastLeft();
    const FutureBranch* branch = left && line == *left ? m_futures.branch(line) : nullptr;
    return branch && branch->point(entry) ? state : nullptr;
}

void GameSession::goOnAs(int entry, const LineStart& start)
{
    m_tickCount = start.tick;
    m_bites.setStep(m_tickCount);
    m_world.state.index = start.index;
    m_world.state.counters = start.counters;
    m_futures.goesOn(entry, start);
}

void GameSession::build(TileCoords tile, int type, const float* heading)
{
    m_world.spend(buildingPrice(type));
    if (heading)
    {
        // The turret takes the heading it got before; the random source is left as it is.
        bool drew = false;
        divertRandomDraws(&drew);
        m_world.build(tile.column, tile.row, type);
        divertRandomDraws(nullptr);
        if (type == TurretSite)
            m_world.state.turrets.back().rotation = *heading;
    }
    else
    {
        m_world.build(tile.column, tile.row, type);
    }
    const float drawn = type == TurretSite ? m_world.state.turrets.back().rotation : 0.f;
    m_futures.built({m_tickCount, m_commandLog.steps(), tile, type, drawn});
}

void GameSession::playWithoutJumps()
{
    m_noJumpGame.play(m_futures.firstLineBuilds());
}
