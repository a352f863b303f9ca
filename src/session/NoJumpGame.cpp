// SPDX-License-Identifier: GPL-3.0-or-later

#include "session/NoJumpGame.hpp"

#include "session/FutureTree.hpp"
#include "session/WorkAheadRecorder.hpp"
#include "sim/PlacementRules.hpp"
#include "sim/Random.hpp"
#include "sim/TileType.hpp"
#include "sim/World.hpp"
#include "timeline/TimelineRules.hpp"

#include <exception>
#include <utility>

namespace
{
/// Places the building as it was placed on the first line, if the tile is free and the gold pays.
void placeAgain(World& world, const LineBuild& build)
{
    const TileMap& map = world.state.tileMap;
    const unsigned price = buildingPrice(build.type);
    // The order matters: the bounds are tested before isFree is asked about the tile, and spend
    // comes last because it takes the gold, so a building refused for its type or tile costs
    // nothing.
    if (price == 0 || build.tile.column >= map.side || build.tile.row >= map.side ||
        !world.isFree(build.tile.column, build.tile.row) || !world.spend(price))
        return;
    world.build(build.tile.column, build.tile.row, build.type);
    if (build.type == TurretSite && !world.state.turrets.empty())
        world.state.turrets.back().rotation = build.heading;
}
} // namespace

NoJumpGame::~NoJumpGame()
{
    // A std::thread destroyed while joinable ends the program, and the thread uses this object's
    // members, so it is joined first.
    drop();
}

void NoJumpGame::begin(const WorldState& start, unsigned gold)
{
    // The thread reads m_start and m_gold without the lock, so it must have ended before they are
    // written.
    drop();
    m_start = start;
    for (Projectile& projectile : m_start.projectiles)
        projectile.trail = Connection();
    m_gold = gold;
}

void NoJumpGame::play(std::vector<LineBuild> builds)
{
    drop();
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_started = true;
    }
    m_thread = std::thread(
        [this, builds = std::move(builds)]
        {
            NoJumpResult result;
            try
            {
                result = playOut(m_start, m_gold, builds, m_stop);
            }
            catch (const std::exception&)
            {
                // No memory for it: the end screen goes without the comparison.
                result.cutShort = true;
            }
            {
                const std::lock_guard<std::mutex> lock(m_mutex);
                m_result = std::move(result);
            }
            m_done.notify_all();
        });
}

bool NoJumpGame::started() const
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    return m_started;
}

std::optional<NoJumpResult> NoJumpGame::result() const
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    return m_result;
}

bool NoJumpGame::waitUntilDone() const
{
    std::unique_lock<std::mutex> lock(m_mutex);
    // The test of m_started lets a call made before play() return false at once instead of waiting
    // for ever.
    m_done.wait(lock, [this] { return !m_started || m_result.has_value(); });
    return m_result.has_value();
}

void NoJumpGame::drop()
{
    // Stop, join, then clear: the thread takes the mutex to leave its result, even when stopped,
    // so joining with the lock held could deadlock, and resetting before the join could let an old
    // result back in. m_stop goes back to false, or the next run would end at once.
    m_stop = true;
    if (m_thread.joinable())
        m_thread.join();
    m_stop = false;
    const std::lock_guard<std::mutex> lock(m_mutex);
    m_result.reset();
    m_started = false;
}

NoJumpResult NoJumpGame::playOut(const WorldState& start, unsigned gold, const std::vector<LineBuild>& builds,
                                 const std::atomic<bool>& stop)
{
    // The world's steps never draw from the random source, and a turret takes the heading it got
    // on the first line: the shared source belongs to the live game.
    bool drew = false;
    divertRandomDraws(&drew);
    NoJumpResult result;
    {
        // Declared before the world, so that it is destroyed after the world built on it.
        WorkAheadRecorder recorder;
        World world(recorder, recorder, recorder, TileMap());
        world.state = start;
        recorder.watch(world.state.projectiles);
        for (Projectile& projectile : world.state.projectiles)
            recorder.followTrail(projectile);
        world.gold = gold;
        world.silent = true;

        unsigned tick = 0;
        std::size_t next = 0;
        // Cleared only when the line is lost or won; a stop or reaching MaxSteps leaves it true.
        result.cutShort = true;
        while (!stop && tick < MaxSteps)
        {
            // The builds must be in tick order. Those of the current tick go in before its step:
            // with ticks 0, 5 and 5, the first precedes the first update and the other two the
            // sixth. One whose tick has passed is skipped, not placed late.
            for (; next < builds.size() && builds[next].tick <= tick; ++next)
            {
                if (builds[next].tick == tick)
                    placeAgain(world, builds[next]);
            }
            ++tick;
            world.update(TimeStep);
            if (tick % StepsPerEntry != 0)
                continue;
            world.gold += GoldEarnedPerEntry;
            const WorldState& state = world.state;
            result.points.push_back({static_cast<int>(tick / StepsPerEntry), tick,
                                     static_cast<int>(state.humans.size()), static_cast<int>(state.zombies.size()),
                                     static_cast<int>(state.corpses.size())});
            result.end = FutureTree::endOf(result.points);
            if (result.end.kind != FutureEnd::Kind::LastEntry)
            {
                result.cutShort = false;
                break;
            }
        }
    }
    divertRandomDraws(nullptr);
    return result;
}
