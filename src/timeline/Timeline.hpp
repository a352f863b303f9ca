// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "sim/WorldState.hpp"
#include "timeline/EntryFigures.hpp"
#include "timeline/SnapshotSummary.hpp"
#include "timeline/TimePoint.hpp"
#include "timeline/TimelineRules.hpp"

#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <vector>

/// The figures of one world state as the timeline bar shows them.
SnapshotSummary summarize(const WorldState& state);

/// The figures of a recorded entry from what it held, counted: the summary summarize gives the
/// state that held as much.
SnapshotSummary summarize(int index, const EntryFigures& figures);

/// Price of a jump to a timeline entry.
struct JumpQuote
{
    bool possible = false; ///< False for the present entry
    unsigned cost = 0;     ///< Gold the jump costs
    int refund = 0;        ///< Gold paid for buildings that the jump undoes
};

/// Recorded snapshots of the world every StepsPerEntry steps, and the jumps between them.
class Timeline
{
public:
    /// Entries kept behind the present (MaxPastEntries), named through the Timeline.
    static constexpr int MaxPast = MaxPastEntries;

    /// The present at whose recording the entry with that index is forgotten, lying too far
    /// behind it.
    static int forgottenAt(int index) { return index + MaxPastEntries + 1; }

    /// Takes the callback that re-runs the simulation up to a later time point.
    explicit Timeline(std::function<void(TimePoint)> resimulate);

    /// Records a copy of the state as the next time point.
    void push(const WorldState& state);

    /// Makes the index the present and returns a copy of its entry.
    ///
    /// An index at or before the present moves the present back; a later one re-runs the
    /// simulation through the callback until that entry is recorded. Returns nothing, and
    /// leaves the present at the last entry actually recorded, when that re-simulation stops
    /// early because the game ended on the way; also nothing for an index without an entry.
    std::optional<WorldState> jumpTo(int index);

    /// The entry with that index, or null.
    const WorldState* find(int index) const;

    /// One summary per entry, oldest first, placeholders included; a placeholder ahead with
    /// foreseen figures has them.
    std::vector<SnapshotSummary> summaries() const;

    /// Fills the vector with one summary per entry, reusing its storage.
    void summaries(std::vector<SnapshotSummary>& out) const;

    /// Price of a jump from the present to the index, given the live state; not possible for
    /// the present itself or for an index without an entry.
    JumpQuote quoteJump(int index, const WorldState& live) const;

    /// The entries after the present no longer hold the future they recorded, which is not the
    /// one ahead: each becomes a placeholder, shown with the figures given for its index where
    /// there are some (a future the timeline has no snapshot of), as an empty placeholder
    /// elsewhere. A jump there re-plays the game up to it as to any entry ahead; a recording
    /// replaces an entry's figures as it replaces a snapshot. Figures for an index without an
    /// entry after the present are left out.
    void foresee(const std::vector<SnapshotSummary>& figures);

    /// The figures a placeholder after the present is shown with, or null.
    const SnapshotSummary* foreseen(int index) const;

    /// Index of the present time point (0 before the first push).
    int current() const { return m_current; }

    /// The kept entries, oldest first.
    const std::deque<WorldState>& snapshots() const { return m_snapshots; }

private:
    std::optional<WorldState> jumpBack(int index);
    std::optional<WorldState> jumpForward(int index);
    void extendFuture();
    void appendPlaceholder();
    WorldState* findEntry(int index);

    int m_current = 0;                           ///< Index of the present
    std::deque<WorldState> m_snapshots;          ///< Entries by index, oldest first
    std::function<void(TimePoint)> m_resimulate; ///< Re-runs the simulation for a forward jump
    bool m_resimulating = false;                 ///< True while m_resimulate runs
    bool m_reachedEnd = true;                    ///< Set when a forward jump lands on the last entry
    std::map<int, SnapshotSummary> m_foreseen;   ///< Figures of placeholders ahead, by index
    /// The storage of the entry last forgotten, which the next push copies into: in steady play
    /// every push forgets one entry, and the copy then fills memory the game already has.
    WorldState m_spare;
};
