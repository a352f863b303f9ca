// SPDX-License-Identifier: GPL-3.0-or-later

#include "timeline/Timeline.hpp"

#include <utility>

SnapshotSummary summarize(const WorldState& state)
{
    SnapshotSummary summary;
    summary.index = state.index;
    summary.recorded = state.tileMap.side != 0;
    if (!summary.recorded)
        return summary;

    const auto count = [](std::size_t size) { return static_cast<int>(size); };
    return summarize(state.index, {count(state.humans.size()), count(state.zombies.size()), count(state.corpses.size()),
                                   count(state.turrets.size()), count(state.barricades.size()), state.goldSpent});
}

SnapshotSummary summarize(int index, const EntryFigures& figures)
{
    SnapshotSummary summary;
    summary.index = index;
    summary.recorded = true;
    const float zombies = static_cast<float>(figures.zombies);
    const float humans = static_cast<float>(figures.humans);
    const float corpses = static_cast<float>(figures.corpses);
    const float total = humans + zombies + corpses;

    // Without any creature both shares are 0 / 0, not a number: such a state never ends the game.
    summary.zombieShare = zombies / total;
    summary.corpseShare = corpses / total;
    summary.turretCount = figures.turrets;
    summary.barricadeCount = figures.barricades;
    summary.goldSpent = figures.goldSpent;
    return summary;
}

Timeline::Timeline(std::function<void(TimePoint)> resimulate) : m_resimulate(std::move(resimulate)) {}

void Timeline::push(const WorldState& state)
{
    ++m_current;

    // Overwrite the entry of that time point (a placeholder, or a snapshot left over from before
    // a backward jump), or add it behind the last one. The copy goes into the spare storage
    // first; an overwritten entry's storage becomes the spare.
    m_spare = state;
    m_foreseen.erase(m_current);
    if (WorldState* entry = findEntry(m_current))
    {
        std::swap(*entry, m_spare);
        entry->index = m_current;
    }
    else
    {
        m_snapshots.push_back(std::move(m_spare));
        m_snapshots.back().index = m_current;
    }

    // Forget the oldest entry once it lies too far behind the present, one per push at most; its
    // storage, the largest at hand, is kept for the next push.
    if (m_current >= forgottenAt(m_snapshots.front().index))
    {
        m_spare = std::move(m_snapshots.front());
        m_snapshots.pop_front();
    }

    extendFuture();
}

std::optional<WorldState> Timeline::jumpTo(int index)
{
    if (index <= m_current)
        return jumpBack(index);
    return jumpForward(index);
}

const WorldState* Timeline::find(int index) const
{
    // Indices are consecutive, so the position follows from the front index.
    if (m_snapshots.empty())
        return nullptr;
    const long position = static_cast<long>(index) - m_snapshots.front().index;
    if (position < 0 || position >= static_cast<long>(m_snapshots.size()))
        return nullptr;
    return &m_snapshots[static_cast<std::size_t>(position)];
}

std::vector<SnapshotSummary> Timeline::summaries() const
{
    std::vector<SnapshotSummary> result;
    summaries(result);
    return result;
}

void Timeline::summaries(std::vector<SnapshotSummary>& out) const
{
    // Reads only the sizes of each entry's lists; no snapshot is copied.
    out.clear();
    for (const WorldState& entry : m_snapshots)
    {
        const SnapshotSummary* figures = m_foreseen.empty() ? nullptr : foreseen(entry.index);
        out.push_back(figures ? *figures : summarize(entry));
    }
}

void Timeline::foresee(const std::vector<SnapshotSummary>& figures)
{
    m_foreseen.clear();
    for (WorldState& entry : m_snapshots)
    {
        if (entry.index > m_current)
            entry = WorldState(entry.index);
    }
    for (const SnapshotSummary& summary : figures)
    {
        if (summary.index > m_current && find(summary.index))
            m_foreseen[summary.index] = summary;
    }
}

const SnapshotSummary* Timeline::foreseen(int index) const
{
    const auto found = m_foreseen.find(index);
    return found == m_foreseen.end() || index <= m_current ? nullptr : &found->second;
}

JumpQuote Timeline::quoteJump(int index, const WorldState& live) const
{
    JumpQuote quote;
    const WorldState* entry = find(index);
    if (index == m_current || !entry)
        return quote;

    quote.possible = true;
    if (index < m_current)
    {
        quote.cost = JumpCostPerEntry * static_cast<unsigned>(m_current - index);
        // The buildings paid for after that time point disappear with the jump.
        quote.refund = live.goldSpent - entry->goldSpent;
    }
    return quote;
}

std::optional<WorldState> Timeline::jumpBack(int index)
{
    const WorldState* entry = find(index);
    if (!entry)
        return std::nullopt;
    m_current = index;
    return *entry;
}

std::optional<WorldState> Timeline::jumpForward(int index)
{
    // The callback pushes onto this timeline, so no iterator or reference into the entries may
    // be kept across it.
    m_resimulating = true;
    try
    {
        if (m_resimulate)
            m_resimulate(TimePoint{index});
    }
    catch (...)
    {
        m_resimulating = false;
        throw;
    }
    m_resimulating = false;

    // The game ended before the target was recorded: the present stays at the last entry the
    // re-simulation recorded, which is the state the world has reached, and nothing is restored.
    if (m_current < index)
        return std::nullopt;

    const WorldState* entry = find(index);
    if (!entry)
        return std::nullopt;
    if (index == m_snapshots.back().index)
        m_reachedEnd = true;
    m_current = index;
    return *entry;
}

void Timeline::extendFuture()
{
    // The pushes of a re-simulation only overwrite entries that already exist.
    if (m_resimulating)
        return;

    // d is 1 exactly when the last entry lies one point short of FutureEntries after the present.
    const int d = m_current - m_snapshots.back().index + FutureEntries;
    if (d == 1 || m_reachedEnd)
    {
        appendPlaceholder();
        m_reachedEnd = false;
    }
    else if (d > 1)
    {
        appendPlaceholder();
        appendPlaceholder();
    }
}

void Timeline::appendPlaceholder()
{
    const int index = m_snapshots.back().index + 1;
    m_snapshots.emplace_back(index);
}

WorldState* Timeline::findEntry(int index)
{
    return const_cast<WorldState*>(static_cast<const Timeline*>(this)->find(index));
}
