// SPDX-License-Identifier: GPL-3.0-or-later

#include "hud/SessionFutures.hpp"

#include "session/GameSession.hpp"
#include "timeline/TimelineRules.hpp"

namespace
{
/// A moment of the world as it stands at the game time.
FuturesMoment momentOf(const WorldState& state, unsigned step, int entry, bool kept)
{
    FuturesMoment moment;
    moment.step = step;
    moment.humans = static_cast<int>(state.humans.size());
    moment.zombies = static_cast<int>(state.zombies.size());
    moment.corpses = static_cast<int>(state.corpses.size());
    moment.entry = entry;
    moment.kept = kept;
    return moment;
}
} // namespace

FuturesPlot sessionFutures(const GameSession& session)
{
    const Timeline& timeline = session.timeline();
    const int current = timeline.current();
    FuturesLine played;
    played.live = true;
    FuturesLine ahead;
    for (const WorldState& entry : timeline.snapshots())
    {
        if (entry.tileMap.side == 0)
            continue;
        const FuturesMoment moment =
            momentOf(entry, static_cast<unsigned>(entry.index) * StepsPerEntry, entry.index, true);
        if (entry.index <= current)
            played.moments.push_back(moment);
        else
            ahead.moments.push_back(moment);
    }
    // The present, when play has gone on since the last entry.
    if (played.moments.empty() || session.tickCount() > played.moments.back().step)
        played.moments.push_back(momentOf(session.world().state, session.tickCount(), 0, false));

    FuturesPlot plot;
    if (!ahead.moments.empty())
    {
        // The future left behind starts where it forked from the line played: the present entry.
        if (const WorldState* fork = timeline.find(current))
            ahead.moments.insert(ahead.moments.begin(),
                                 momentOf(*fork, static_cast<unsigned>(current) * StepsPerEntry, current, true));
        ahead.forkStep = ahead.moments.front().step;
        ahead.lost = ahead.moments.back().humans == 0 && ahead.moments.back().corpses == 0;
        plot.lines.push_back(ahead);
    }
    plot.lines.push_back(played);
    return plot;
}
