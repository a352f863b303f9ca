// SPDX-License-Identifier: GPL-3.0-or-later

#include "session/GameSession.hpp"

#include "files/OutOfMemory.hpp"
#include "sim/PlacementRules.hpp"
#include "sim/TileType.hpp"
#include "sim/TimeStep.hpp"

#include <algorithm>
#include <new>
#include <utility>

namespace
{
/// What the timeline could not have when its next snapshot finds too little memory.
const char* const SnapshotsName = "the timeline's snapshots";
} // namespace

GameSession::GameSession(WorldRenderer& renderer, SoundEffects& sounds, TileMap map, ReplayHook replayHook)
    : m_world(renderer, sounds, m_bites, std::move(map)), m_timeline([this](TimePoint point) { resimulateTo(point); }),
      m_replayHook(std::move(replayHook))
{
}

GameSession::GameSession(WorldRenderer& renderer, SoundEffects& sounds, const std::string& mapPath,
                         ReplayHook replayHook)
    : GameSession(renderer, sounds, World::readMap(mapPath), std::move(replayHook))
{
}

unsigned GameSession::clockAfterJump(int index)
{
    return entryStep(index) + 1;
}

void GameSession::playStep()
{
    ++m_tickCount;
    m_bites.setStep(m_tickCount);
    m_world.update(TimeStep);
}

Ending GameSession::record()
{
    if (m_tickCount % StepsPerEntry != 0)
        return Ending::None;
    m_world.gold += GoldEarnedPerEntry;
    try
    {
        m_timeline.push(m_world.state);
    }
    catch (const std::bad_alloc&)
    {
        throw OutOfMemory(SnapshotsName);
    }
    m_bites.recorded(m_timeline);
    return endingAfterRecording(m_timeline);
}

Ending GameSession::step()
{
    playStep();
    return record();
}

JumpQuote GameSession::quoteJump(int index) const
{
    return m_timeline.quoteJump(index, m_world.state);
}

bool GameSession::canJump(int index) const
{
    const JumpQuote quote = quoteJump(index);
    return quote.possible && m_world.gold >= quote.cost;
}

bool GameSession::jump(int index)
{
    if (!canJump(index))
        return false;
    const JumpQuote quote = quoteJump(index);
    const int from = m_timeline.current();
    const bool back = index < from;
    m_world.gold -= quote.cost;
    if (const std::optional<WorldState> snapshot = m_timeline.jumpTo(index))
    {
        m_world.restore(*snapshot);
        if (back)
            m_bites.jumpedBack(from);
        // The refund never takes away more gold than the player has.
        if (quote.refund >= 0)
            m_world.gold += static_cast<unsigned>(quote.refund);
        else
            m_world.gold -= std::min(m_world.gold, static_cast<unsigned>(-static_cast<long long>(quote.refund)));
        m_tickCount = clockAfterJump(index);
    }
    // Otherwise the replay stopped short of the entry (the game ended, or its hook stopped it):
    // the world stays where it got to.

    // The restored snapshot brought back the counters of its moment; this jump counts on top.
    PlayCounters& counters = m_world.state.counters;
    ++(back ? counters.jumpsBack : counters.jumpsForward);
    counters.jumpGoldSpent += static_cast<int>(quote.cost);
    return true;
}

PlacementCheck GameSession::checkPlacement(TileCoords tile, int type) const
{
    const unsigned price = buildingPrice(type);
    if (price == 0)
        return PlacementCheck::NoBuilding;
    const TileMap& tileMap = m_world.state.tileMap;
    if (tile.column >= tileMap.side || tile.row >= tileMap.side)
        return PlacementCheck::NotFree;
    const unsigned code = tileMap.at(tile.column, tile.row);
    if (code == ZombieStart || code == HumanStart)
        return PlacementCheck::StartTile;
    if (!m_world.isFree(tile.column, tile.row))
        return PlacementCheck::NotFree;
    if (m_world.gold < price)
        return PlacementCheck::NotEnoughGold;
    return PlacementCheck::Allowed;
}

bool GameSession::place(TileCoords tile, int type)
{
    if (checkPlacement(tile, type) != PlacementCheck::Allowed || !m_world.spend(buildingPrice(type)))
        return false;
    m_world.build(tile.column, tile.row, type);
    return true;
}

void GameSession::resimulateTo(TimePoint point)
{
    const unsigned target = clockAfterJump(point.index);
    const unsigned start = m_tickCount;
    const bool wasSilent = m_world.silent;
    m_world.silent = true;
    m_replaying = true;
    // A recording step may end the game on the way, and the hook may stop the replay before its
    // first step or after any: it stops there, short of its entry.
    const auto goOn = [&](Ending ending) {
        return !m_replayHook || m_replayHook({ending, m_tickCount - start, target - start});
    };
    Ending ending = Ending::None;
    bool going = goOn(ending);
    while (going && m_tickCount < target && ending == Ending::None)
    {
        ending = step();
        going = goOn(ending);
    }
    m_replaying = false;
    m_world.silent = wasSilent;
}

void GameSession::restart()
{
    m_world.restart();
    clearHistory();
}

void GameSession::load(TileMap map)
{
    m_world.load(std::move(map));
    clearHistory();
}

void GameSession::load(const std::string& mapPath)
{
    m_world.load(mapPath);
    clearHistory();
}

void GameSession::clearHistory()
{
    m_bites.clear();
    m_timeline = Timeline([this](TimePoint point) { resimulateTo(point); });
    m_tickCount = 0;
}
