// SPDX-License-Identifier: GPL-3.0-or-later

#include "hud/SessionFutures.hpp"

#include "session/GameSession.hpp"

namespace
{
FuturesMoment momentOf(const FuturePoint& point)
{
    FuturesMoment moment;
    moment.step = point.step;
    moment.humans = point.humans;
    moment.zombies = point.zombies;
    moment.corpses = point.corpses;
    moment.entry = point.entry;
    return moment;
}

/// The point of the entry on the line a branch forks off, its parent, if the tree still holds it.
const FuturePoint* forkPoint(const FutureTree& tree, const FutureBranch& branch)
{
    if (branch.parent != FutureBranch::Live)
    {
        const FutureBranch* parent = tree.branch(branch.parent);
        return parent ? parent->point(branch.forkEntry) : nullptr;
    }
    for (const FuturePoint& point : tree.livePoints())
    {
        if (point.entry == branch.forkEntry)
            return &point;
    }
    return nullptr;
}
} // namespace

FuturesPlot sessionFutures(const GameSession& session)
{
    const FutureTree& tree = session.futures();
    FuturesPlot plot;
    for (const FutureBranch& branch : tree.branches())
    {
        FuturesLine line;
        line.branch = branch.id;
        line.forkStep = branch.forkStep;
        line.lost = branch.end.kind == FutureEnd::Kind::Lost;
        line.won = branch.end.kind == FutureEnd::Kind::Won;
        // The line starts where it left the one it forked from; that moment is the other line's.
        if (const FuturePoint* fork = forkPoint(tree, branch))
        {
            line.moments.push_back(momentOf(*fork));
            line.moments.back().kept = session.keptWorld(branch.parent, fork->entry) != nullptr;
        }
        for (const FuturePoint& point : branch.points)
        {
            line.moments.push_back(momentOf(point));
            line.moments.back().enterable = true;
            line.moments.back().kept = session.keptWorld(branch.id, point.entry) != nullptr;
        }
        plot.lines.push_back(line);
    }

    // The line being played runs from the start of the game, a moment no entry records.
    FuturesLine played;
    played.live = true;
    played.moments.push_back(momentOf(tree.start()));
    for (const FuturePoint& point : tree.livePoints())
    {
        played.moments.push_back(momentOf(point));
        played.moments.back().kept = session.keptWorld(FutureBranch::Live, point.entry) != nullptr;
    }
    // The present, when play has gone on since the last entry.
    if (session.tickCount() > played.moments.back().step)
    {
        const WorldState& state = session.world().state;
        FuturesMoment now;
        now.step = session.tickCount();
        now.humans = static_cast<int>(state.humans.size());
        now.zombies = static_cast<int>(state.zombies.size());
        now.corpses = static_cast<int>(state.corpses.size());
        played.moments.push_back(now);
    }
    plot.lines.push_back(played);
    return plot;
}
