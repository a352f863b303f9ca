// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "session/WorkAheadRecorder.hpp"
#include "session/WorkedOutStretch.hpp"
#include "sim/WorldState.hpp"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <limits>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

/// Plays the future ahead of the live game on a thread of its own, so that a forward jump finds
/// its steps already worked out.
///
/// While the player does nothing, the future is settled: the world's steps draw nothing from the
/// random source, so a copy of the world stepped on another thread follows the live game exactly
/// until the player builds, jumps, plays again or changes the map; then it starts again from the
/// live state. The copy has a renderer and sound player of its own that only write down what
/// the world asks of them (WorkAheadRecorder): it never touches the live world, the random
/// source, the renderer or the sound player. Should a step draw from the random source all the
/// same, the work stops before it, and a jump re-simulates from there.
///
/// The work goes entry by entry (WorkedOutStretch) and is handed over under a lock as each
/// entry is recorded; it goes no farther than the last entry the timeline has, then waits. The
/// stretches that play has passed are dropped at each recording, so at most one full timeline of
/// snapshots is kept.
class WorkAhead
{
public:
    WorkAhead();
    ~WorkAhead();

    WorkAhead(const WorkAhead&) = delete;
    WorkAhead& operator=(const WorkAhead&) = delete;

    /// Drops all work and starts again from the live state at that play clock, working as far as
    /// the timeline's entry with that index.
    void restart(const WorldState& live, unsigned tick, int lastEntry);

    /// Play has recorded an entry at that play clock and the timeline now reaches that far: the
    /// stretches played through are dropped and the work may go on to the new last entry.
    void follow(unsigned tick, int lastEntry);

    /// Hands over, in order, the stretches worked out that carry play on from that play clock, up
    /// to and including the entry with that index: the first may begin with steps already played.
    /// They are no longer kept.
    std::vector<WorkedOutStretch> take(unsigned tick, int lastEntry);

    /// Index of the last entry whose stretch is worked out, 0 before the first.
    int reached() const;

    /// Holds the work back from going beyond the entry with that index, whatever the timeline
    /// reaches, from now on and over every new start; for tests of jumps beyond what is worked out.
    void holdAt(int entry);

    /// Bytes the stretches handed over take, about: their steps and snapshots.
    std::size_t keptBytes() const;

    /// Waits until the entry with that index is worked out, or the work has stopped short of it
    /// (it may not go that far, or a step drew from the random source); returns whether it was
    /// reached. For tests.
    bool waitUntilReached(int entry) const;

private:
    /// The thread's loop: waits for work, steps the copy ahead and hands over stretches.
    void run();

    /// Works from a new start until the work stops, or is started again or ended.
    void work(WorldState start, unsigned tick, unsigned generation);

    /// Waits, when the entry is beyond the last one the work may go to, until it no longer is;
    /// returns false when the work of that start is to end instead.
    bool mayWorkOn(int entry, unsigned generation);

    mutable std::mutex m_mutex;                     ///< Guards everything below but the thread
    mutable std::condition_variable m_change;       ///< Told of new work, handed-over work and the end
    std::optional<WorldState> m_start;              ///< A new start not taken by the thread yet
    unsigned m_startTick = 0;                       ///< Play clock of that start
    std::atomic<unsigned> m_generation{0};          ///< Counts the starts: work of an older one is dropped
    int m_lastEntry = 0;                            ///< The last entry the work may go to
    int m_heldAt = std::numeric_limits<int>::max(); ///< The last entry a test lets it go to
    int m_reached = 0;                              ///< The last entry handed over
    bool m_working = false;                         ///< The thread is working, not waiting
    int m_awaitedEntry = 0;                         ///< The entry the thread waits for room to work on, or 0
    std::atomic<bool> m_ending{false};              ///< The thread is to end
    std::deque<WorkedOutStretch> m_done;            ///< Stretches handed over, in order
    std::thread m_thread;                           ///< Works ahead; last, so it starts once all is ready
};
