// SPDX-License-Identifier: GPL-3.0-or-later

#include "session/WorkAhead.hpp"

#include "sim/Random.hpp"
#include "sim/TimeStep.hpp"
#include "sim/World.hpp"
#include "timeline/TimelineRules.hpp"

#include <exception>
#include <utility>

namespace
{
/// The state with the trails of its projectiles dropped: they belong to the world it was
/// copied from.
WorldState withoutTrails(WorldState state)
{
    // Assigning an empty Connection lets go of the handle without disconnecting it, so the
    // emitters of the world copied from keep running. The state is taken by value, which leaves
    // the caller's projectiles their trails.
    for (Projectile& projectile : state.projectiles)
        projectile.trail = Connection();
    return state;
}

/// Index of the entry recorded at that play clock or last before it.
int entryAt(unsigned tick)
{
    return static_cast<int>(tick / StepsPerEntry);
}
} // namespace

WorkAhead::WorkAhead() : m_thread(&WorkAhead::run, this) {}

WorkAhead::~WorkAhead()
{
    {
        // The flag is set under the lock so that it cannot change between the thread's check of
        // its condition and its falling asleep, which would lose the wake-up and leave join
        // waiting forever.
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_ending = true;
    }
    m_change.notify_all();
    m_thread.join();
}

void WorkAhead::restart(const WorldState& live, unsigned tick, int lastEntry)
{
    // The whole state is copied before locking, so the lock is held just for moves and swaps.
    WorldState start = withoutTrails(live);
    std::deque<WorkedOutStretch> dropped;
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_start = std::move(start);
        m_startTick = tick;
        // Work under way compares this count with the one it began with, and gives up once they
        // differ.
        ++m_generation;
        // Swapped out rather than cleared: the old snapshots are freed when this method returns,
        // after the lock is released.
        dropped.swap(m_done);
        m_reached = entryAt(tick);
        m_lastEntry = lastEntry;
    }
    m_change.notify_all();
}

void WorkAhead::follow(unsigned tick, int lastEntry)
{
    std::vector<WorkedOutStretch> played;
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        while (!m_done.empty() && m_done.front().lastStep() <= tick)
        {
            played.push_back(std::move(m_done.front()));
            m_done.pop_front();
        }
        m_lastEntry = lastEntry;
        // The thread waiting for that room is as good as working again.
        if (m_awaitedEntry != 0 && m_awaitedEntry <= lastEntry && m_awaitedEntry <= m_heldAt)
            m_working = true;
    }
    m_change.notify_all();
}

std::vector<WorkedOutStretch> WorkAhead::take(unsigned tick, int lastEntry)
{
    std::vector<WorkedOutStretch> taken;
    const std::lock_guard<std::mutex> lock(m_mutex);
    // With stretches of steps 11 to 20 and 21 to 30 and a tick of 14, the first stays, though 11
    // to 14 are already played; with a tick of 20 it is dropped.
    while (!m_done.empty() && m_done.front().lastStep() <= tick)
        m_done.pop_front();
    // Work started after that play clock cannot carry play on from it.
    if (!m_done.empty() && m_done.front().firstStep > tick + 1)
        return taken;
    while (!m_done.empty() && m_done.front().entry <= lastEntry)
    {
        taken.push_back(std::move(m_done.front()));
        m_done.pop_front();
    }
    return taken;
}

int WorkAhead::reached() const
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    return m_reached;
}

std::size_t WorkAhead::keptBytes() const
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    std::size_t bytes = 0;
    for (const WorkedOutStretch& stretch : m_done)
    {
        const WorldState& state = stretch.snapshot;
        // Vectors count by capacity, the memory they hold, while the projectiles are a list, which
        // has none, and count by size.
        bytes += stretch.events.capacity() * sizeof(WorkedOutStretch::Event) +
                 stretch.poses.capacity() * sizeof(WorkedOutStretch::Pose) +
                 (stretch.eventEnds.capacity() + stretch.poseEnds.capacity()) * sizeof(std::uint32_t);
        bytes += sizeof(WorldState) + state.tileMap.tiles.capacity() * sizeof(unsigned) +
                 (state.zombies.capacity() + state.humans.capacity() + state.corpses.capacity()) * sizeof(Creature) +
                 state.turrets.capacity() * sizeof(Turret) + state.barricades.capacity() * sizeof(Barricade) +
                 state.mines.capacity() * sizeof(Mine) + state.projectiles.size() * (sizeof(Projectile) + 16);
    }
    return bytes;
}

bool WorkAhead::waitUntilReached(int entry) const
{
    std::unique_lock<std::mutex> lock(m_mutex);
    // A start not yet picked up counts as work to come, so a wait right after restart does not
    // give up before the thread has woken.
    m_change.wait(lock, [&] { return m_reached >= entry || (!m_start && !m_working); });
    return m_reached >= entry;
}

void WorkAhead::run()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    for (;;)
    {
        m_change.wait(lock, [this] { return m_ending || m_start; });
        if (m_ending)
            return;
        WorldState start = std::move(*m_start);
        m_start.reset();
        const unsigned tick = m_startTick;
        // Read under the same lock as the start it belongs to; a restart arriving later leaves a
        // new start, which the next turn of the loop takes at once.
        const unsigned generation = m_generation;
        m_working = true;
        // The work locks this mutex itself at each entry, and it is not recursive.
        lock.unlock();
        work(std::move(start), tick, generation);
        lock.lock();
        m_working = false;
        m_change.notify_all();
    }
}

void WorkAhead::holdAt(int entry)
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    m_heldAt = entry;
}

bool WorkAhead::mayWorkOn(int entry, unsigned generation)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    if (m_ending || generation != m_generation)
        return false;
    if (entry <= m_lastEntry && entry <= m_heldAt)
        return true;
    // Asleep until play records another entry, or the work starts again.
    m_working = false;
    // Lets follow mark the thread as working before it has woken; otherwise waitUntilReached,
    // called just after, could take the work for stopped.
    m_awaitedEntry = entry;
    m_change.notify_all();
    m_change.wait(lock, [&]
                  { return m_ending || generation != m_generation || (entry <= m_lastEntry && entry <= m_heldAt); });
    m_awaitedEntry = 0;
    if (m_ending || generation != m_generation)
        return false;
    m_working = true;
    return true;
}

void WorkAhead::work(WorldState start, unsigned tick, unsigned generation)
{
    // The world's own steps never draw from the random source; should one try, the work stops
    // before that step, for the shared source belongs to the live game.
    bool drew = false;
    divertRandomDraws(&drew);
    try
    {
        WorkAheadRecorder recorder;
        World world(recorder, recorder, recorder, TileMap());
        world.state = std::move(start);
        // Must come before the trails are followed, since it clears those kept so far; the list
        // stays the same object while the world steps.
        recorder.watch(world.state.projectiles);
        for (Projectile& projectile : world.state.projectiles)
            recorder.followTrail(projectile);

        WorkedOutStretch stretch;
        stretch.firstStep = tick + 1;
        recorder.writeTo(&stretch);
        // If an entry took 10 steps, a start at tick 23 would ask for entry 3 and work out steps
        // 24 to 30, a shorter first stretch; the next would ask for entry 4 and run from 31 to 40.
        while (mayWorkOn(entryAt(tick) + 1, generation))
        {
            do
            {
                // Both are atomic and read without the lock, so outdated work ends within a step
                // instead of finishing its entry.
                if (m_ending || generation != m_generation)
                    break;
                ++tick;
                world.update(TimeStep);
                if (drew)
                    break;
                // Ends are running totals: steps with 2, 0 and 1 events give 2, 2, 3, so a step's
                // events begin where the previous step's end.
                stretch.eventEnds.push_back(static_cast<std::uint32_t>(stretch.events.size()));
                for (const Projectile& projectile : world.state.projectiles)
                    stretch.poses.push_back({projectile.position, projectile.rotation});
                stretch.poseEnds.push_back(static_cast<std::uint32_t>(stretch.poses.size()));
            } while (tick % StepsPerEntry != 0);
            // A stretch broken off partway is discarded here, as its snapshot would not fall on an
            // entry.
            if (drew || tick % StepsPerEntry != 0)
                break;

            stretch.entry = entryAt(tick);
            stretch.snapshot = withoutTrails(world.state);
            // Kept for as long as the timeline may reach it: no room to spare.
            stretch.events.shrink_to_fit();
            stretch.poses.shrink_to_fit();
            {
                const std::lock_guard<std::mutex> lock(m_mutex);
                // Checked again under the lock that restart takes: a stretch of the older start
                // must not land in the queue restart has just emptied.
                if (generation != m_generation)
                    break;
                m_reached = stretch.entry;
                m_done.push_back(std::move(stretch));
            }
            m_change.notify_all();
            // The recorder keeps pointing at this same object, so refilling it in place is enough
            // for the next events to land in the new stretch.
            stretch = WorkedOutStretch();
            stretch.firstStep = tick + 1;
        }
        // The stretch is destroyed before the world and the recorder, which were declared earlier,
        // so the recorder must let go of it first.
        recorder.writeTo(nullptr);
    }
    catch (const std::exception&)
    {
        // No memory for the work: play goes on without it, and a jump re-simulates.
    }
    // Reached after an exception too, and needed before the local flag goes out of scope.
    divertRandomDraws(nullptr);
}
