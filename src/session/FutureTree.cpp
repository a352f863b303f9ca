// SPDX-License-Identifier: GPL-3.0-or-later

#include "session/FutureTree.hpp"

#include "sim/WorldState.hpp"
#include "timeline/BiteLog.hpp"
#include "timeline/TimelineRules.hpp"

#include <algorithm>
#include <utility>

namespace
{
/// The position of the point of the entry in the points, or the size when there is none.
std::size_t placeOf(const std::vector<FuturePoint>& points, int entry)
{
    const auto found =
        std::find_if(points.begin(), points.end(), [entry](const FuturePoint& point) { return point.entry == entry; });
    return static_cast<std::size_t>(found - points.begin());
}

/// The buildings placed after the entry was recorded: those whose play clock is at or past its step.
std::vector<LineBuild> buildsAfter(std::vector<LineBuild>& builds, int entry)
{
    // Everything from the first match on is taken, which relies on the builds being in the order
    // they were placed. They are also removed from the caller's list, so a building belongs to one
    // line only.
    const auto first = std::find_if(builds.begin(), builds.end(),
                                    [entry](const LineBuild& build) { return build.tick >= entryStep(entry); });
    std::vector<LineBuild> after(first, builds.end());
    builds.erase(first, builds.end());
    return after;
}

/// The figures of a world recorded as the entry at that play clock.
FuturePoint pointOf(int entry, const WorldState& state, unsigned tick)
{
    const auto count = [](std::size_t size) { return static_cast<int>(size); };
    return {entry,
            tick,
            count(state.humans.size()),
            count(state.zombies.size()),
            count(state.corpses.size()),
            count(state.turrets.size()),
            count(state.barricades.size()),
            state.goldSpent};
}
} // namespace

void FutureTree::begin(const WorldState& start)
{
    *this = FutureTree();
    // Taken after the reset, which would wipe it.
    m_start = pointOf(0, start, 0);
}

void FutureTree::recorded(int entry, const WorldState& live, unsigned tick)
{
    const std::size_t place = placeOf(m_livePoints, entry);
    // An entry recorded anew drops its old point and all later ones: with entries 1 to 5 held,
    // recording 3 keeps 1 and 2 and then adds the new 3. For a new entry the place is the size,
    // and nothing is cut.
    m_livePoints.resize(std::min(place, m_livePoints.size()));
    // Both lists share one index, so they are cut and extended together.
    m_liveGoesOn.resize(m_livePoints.size());
    m_livePoints.push_back(pointOf(entry, live, tick));
    m_liveGoesOn.push_back({tick, live.index, live.counters});
}

void FutureTree::goesOn(int entry, const LineStart& start)
{
    const std::size_t place = placeOf(m_livePoints, entry);
    // An entry not on the line gives a place past the end and is ignored.
    if (place < m_liveGoesOn.size())
        m_liveGoesOn[place] = start;
}

void FutureTree::built(const LineBuild& build)
{
    m_liveBuilds.push_back(build);
    // The first line's builds are copied apart until the first jump back, because `m_liveBuilds`
    // loses those placed after a fork.
    if (m_firstLineOpen)
        m_firstLineBuilds.push_back(build);
}

void FutureTree::jumpedBack(int fork, int from, const BiteLog& bites)
{
    ++m_jumpsBack;
    m_firstLineOpen = false;
    const std::size_t place = placeOf(m_livePoints, fork);
    // A fork the line being played never recorded (it cannot be jumped to) leaves nothing behind.
    if (place == m_livePoints.size())
        return;
    // Copied, since the fork stays on the line being played while the branch needs the same start
    // to be played from it.
    const LineStart start = m_liveGoesOn[place];
    const auto after = static_cast<std::ptrdiff_t>(place + 1);
    std::vector<FuturePoint> points(m_livePoints.begin() + after, m_livePoints.end());
    std::vector<LineStart> goesOn(m_liveGoesOn.begin() + after, m_liveGoesOn.end());
    m_livePoints.resize(place + 1);
    m_liveGoesOn.resize(place + 1);
    std::map<int, std::vector<Bite>> left;
    // The range runs one past `from`, so bites filed under the entry that would have come next are
    // taken along: fork 2 and from 5 give entries 3 to 6.
    for (int entry = fork + 1; entry <= from + 1; ++entry)
    {
        const std::vector<Bite>& filed = bites.bitesOf(entry);
        if (!filed.empty())
            left[entry] = filed;
    }
    // The builds after the fork are cut from the live line while the arguments are made, so they
    // go even when no point follows the fork and no branch comes of it; `m_lastLeft` is then
    // empty.
    m_lastLeft = splitOff(FutureBranch::Live, fork, start, std::move(points), std::move(goesOn),
                          buildsAfter(m_liveBuilds, fork), std::move(left));
}

std::optional<int> FutureTree::splitOff(int line, int fork, const LineStart& start, std::vector<FuturePoint> points,
                                        std::vector<LineStart> goesOn, std::vector<LineBuild> builds,
                                        std::map<int, std::vector<Bite>> bites)
{
    // This keeps the rule that a branch has at least one point.
    if (points.empty())
        return std::nullopt;
    FutureBranch branch;
    branch.id = m_nextId++;
    // The parent is the live line even when `line` is a branch: `entered` has just had that branch
    // played up to the fork, so its first part now belongs to the live line.
    branch.parent = FutureBranch::Live;
    branch.forkEntry = fork;
    branch.forkStep = entryStep(fork);
    branch.points = std::move(points);
    // Read from the branch, as `points` has been moved from.
    branch.end = endOf(branch.points);
    branch.builds = std::move(builds);
    branch.start = start;
    branch.goesOn = std::move(goesOn);
    branch.bites = std::move(bites);
    // The futures that forked off the line beyond the fork now fork off what it held there.
    for (FutureBranch& other : m_branches)
    {
        // A branch forking at the fork itself stays where it is, since that entry remains on the
        // line. With a fork at 4, one forking at 4 stays and one forking at 6 moves.
        if (other.parent == line && other.forkEntry > fork)
            other.parent = branch.id;
    }
    m_branches.push_back(std::move(branch));
    return m_branches.back().id;
}

const FutureBranch* FutureTree::branch(int id) const
{
    for (const FutureBranch& branch : m_branches)
    {
        if (branch.id == id)
            return &branch;
    }
    return nullptr;
}

FutureBranch* FutureTree::findBranch(int id)
{
    return const_cast<FutureBranch*>(static_cast<const FutureTree*>(this)->branch(id));
}

FutureEnd FutureTree::liveEnd() const
{
    return endOf(m_livePoints);
}

FutureEnd FutureTree::endOf(const std::vector<FuturePoint>& points)
{
    FutureEnd end;
    // The walk stops at the first entry without humans or without zombies, or else ends on the
    // last point. Humans are looked at first, so an entry with neither counts as lost. No points
    // give the default end.
    for (const FuturePoint& point : points)
    {
        end.entry = point.entry;
        end.step = point.step;
        // Humans only ever turn into zombies, and zombies only come from bites.
        if (point.humans == 0)
        {
            end.kind = FutureEnd::Kind::Lost;
            return end;
        }
        if (point.zombies == 0)
        {
            end.kind = FutureEnd::Kind::Won;
            return end;
        }
    }
    return end;
}

int FutureTree::humansAtEnd(const std::vector<FuturePoint>& points, const FutureEnd& end)
{
    const std::size_t place = placeOf(points, end.entry);
    return place < points.size() ? points[place].humans : 0;
}

std::optional<int> FutureTree::bestBranch() const
{
    std::optional<int> best;
    // Starting below zero lets a branch without survivors still be chosen. Only a higher count
    // replaces the best, so the earlier in the list wins a tie: of 3, 5 and 5 the second is taken.
    int most = -1;
    for (const FutureBranch& branch : m_branches)
    {
        const int humans = humansAtEnd(branch.points, branch.end);
        if (humans > most)
        {
            most = humans;
            best = branch.id;
        }
    }
    return best;
}

std::vector<FutureTree::Stretch> FutureTree::wayTo(int id, int entry) const
{
    std::vector<Stretch> way;
    const FutureBranch* branch = this->branch(id);
    // A branch's points begin after its fork, so asking for the fork entry itself gives an empty
    // way.
    if (!branch || !branch->point(entry))
        return way;
    way.push_back({id, entry});
    // The walk climbs from the wanted branch to the live line and is then reversed. If branch 7
    // forks at entry 4 off branch 2, which forks off the live line, the way to entry 6 of branch 7
    // is 2 up to 4, then 7 up to 6.
    while (branch->parent != FutureBranch::Live)
    {
        const int fork = branch->forkEntry;
        branch = this->branch(branch->parent);
        if (!branch)
            return {};
        way.push_back({branch->id, fork});
    }
    std::reverse(way.begin(), way.end());
    return way;
}

std::vector<LineBuild> FutureTree::buildsBefore(const FutureBranch& branch, int entry)
{
    std::vector<LineBuild> builds;
    for (const LineBuild& build : branch.builds)
    {
        // The counterpart of `buildsAfter`: a building placed at the very step of the entry counts
        // as after it.
        if (build.tick < entryStep(entry))
            builds.push_back(build);
    }
    return builds;
}

const LineStart* FutureTree::goesOnFrom(const FutureBranch& branch, int entry)
{
    // The fork is not among the points, so its start is kept apart from `goesOn`.
    if (entry == branch.forkEntry)
        return &branch.start;
    const std::size_t place = placeOf(branch.points, entry);
    return place < branch.goesOn.size() ? &branch.goesOn[place] : nullptr;
}

void FutureTree::entered(const std::vector<Stretch>& played)
{
    // The fast-forward along the way recorded the entries up to the one entered anew; the entries
    // beyond it show the future entered, which the timeline holds no snapshot of.
    if (!played.empty())
        m_lastLeft.reset();
    // Each stretch played is now part of the live line, so its branch is dissolved: what lay
    // beyond the stretch becomes a new branch, and what forked off it is given a new parent.
    for (std::size_t i = 0; i < played.size(); ++i)
    {
        FutureBranch* gone = findBranch(played[i].branch);
        if (!gone)
            continue;
        const int to = played[i].to;
        const int next = i + 1 < played.size() ? played[i + 1].branch : FutureBranch::Live;
        const LineStart* goesOn = goesOnFrom(*gone, to);
        const LineStart start = goesOn ? *goesOn : LineStart();
        std::size_t beyond = 0;
        // A stretch that ends at its own fork has played none of the points, so all are left over.
        // Otherwise those after `to` are: of points 5, 6 and 7 with `to` 6, only 7.
        if (to != gone->forkEntry)
            beyond = std::min(placeOf(gone->points, to) + 1, gone->points.size());
        const auto first = static_cast<std::ptrdiff_t>(beyond);
        std::vector<FuturePoint> points(gone->points.begin() + first, gone->points.end());
        std::vector<LineStart> starts(gone->goesOn.begin() + first, gone->goesOn.end());
        // `upper_bound` leaves out the bites of `to` itself, matching the points kept.
        std::map<int, std::vector<Bite>> bites(gone->bites.upper_bound(to), gone->bites.end());
        // Copied because `splitOff` adds to `m_branches`, which may move its elements and leave
        // `gone` dangling.
        const int id = gone->id;
        splitOff(id, to, start, std::move(points), std::move(starts), buildsAfter(gone->builds, to), std::move(bites));
        // What forked off the stretch played forks off the line being played now.
        for (FutureBranch& other : m_branches)
        {
            // The branch of the next stretch is passed over, as its own turn dissolves it.
            if (other.parent == id && other.id != next)
                other.parent = FutureBranch::Live;
        }
        m_branches.erase(std::remove_if(m_branches.begin(), m_branches.end(),
                                        [id](const FutureBranch& branch) { return branch.id == id; }),
                         m_branches.end());
    }
}

std::size_t FutureTree::bytes() const
{
    std::size_t bytes = sizeof(FutureTree);
    const auto biteBytes = [](const std::map<int, std::vector<Bite>>& bites)
    {
        // Capacities are summed, not sizes, because a vector's spare room takes memory too.
        std::size_t sum = 0;
        for (const auto& entry : bites)
            sum += 64 + entry.second.capacity() * sizeof(Bite);
        return sum;
    };
    for (const FutureBranch& branch : m_branches)
    {
        bytes += branch.points.capacity() * sizeof(FuturePoint) + branch.goesOn.capacity() * sizeof(LineStart) +
                 branch.builds.capacity() * sizeof(LineBuild) + biteBytes(branch.bites);
    }
    bytes += m_branches.capacity() * sizeof(FutureBranch);
    bytes += m_livePoints.capacity() * sizeof(FuturePoint) + m_liveGoesOn.capacity() * sizeof(LineStart) +
             (m_liveBuilds.capacity() + m_firstLineBuilds.capacity()) * sizeof(LineBuild);
    return bytes;
}
