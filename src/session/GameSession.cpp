// SPDX-License-Identifier: GPL-3.0-or-later

#include "session/GameSession.hpp"

#include "files/OutOfMemory.hpp"
#include "sim/GameSpeed.hpp"
#include "sim/PlacementRules.hpp"
#include "sim/TileType.hpp"
#include "sim/TimeStep.hpp"

#include <algorithm>
#include <iterator>
#include <list>
#include <new>
#include <thread>
#include <utility>

namespace
{
/// What the timeline could not have when its next snapshot finds too little memory.
const char* const SnapshotsName = "the timeline's snapshots";
} // namespace

GameSession::GameSession(WorldRenderer& renderer, SoundEffects& sounds, TileMap map, FastForwardHook fastForwardHook)
    : m_world(renderer, sounds, m_bites, std::move(map)), m_timeline([this](TimePoint point) { resimulateTo(point); }),
      m_fastForwardHook(std::move(fastForwardHook)), m_renderer(renderer)
{
    m_futures.begin(m_world.state);
    m_noJumpGame.begin(m_world.state, m_world.gold);
}

GameSession::GameSession(WorldRenderer& renderer, SoundEffects& sounds, const std::string& mapPath,
                         FastForwardHook fastForwardHook)
    : GameSession(renderer, sounds, World::readMap(mapPath), std::move(fastForwardHook))
{
}

unsigned GameSession::clockAfterJump(int index)
{
    return entryStep(index) + 1;
}

bool GameSession::apply(const Command& command)
{
    switch (command.kind)
    {
    case Command::Kind::Build:
        if (checkPlacement(command.tile, command.buildType) != PlacementCheck::Allowed)
            return false;
        m_commandLog.keep(command);
        return place(command.tile, command.buildType);
    case Command::Kind::Jump:
        if (!canJump(command.entry))
            return false;
        m_commandLog.keep(command);
        return jump(command.entry);
    case Command::Kind::EnterBranch:
        m_lastEntering = quoteEntering(command.branch, command.entry);
        if (m_lastEntering.kind != EnteringOutcome::Kind::Entered)
            return false;
        m_commandLog.keep(command);
        return enter(command.branch, command.entry);
    case Command::Kind::Pause:
        m_paused = !m_paused;
        m_commandLog.keep(command);
        return true;
    case Command::Kind::Speed:
        m_speed = nextGameSpeed(m_speed);
        m_commandLog.keep(command);
        return true;
    case Command::Kind::GiveUp:
        return canGiveUp();
    case Command::Kind::PlayAgain:
        restart();
        return true;
    default:
        // The screens' own choices leave the played game as it is.
        return false;
    }
}

void GameSession::playStep()
{
    m_commandLog.countStep();
    moveWorld();
}

void GameSession::moveWorld()
{
    ++m_tickCount;
    m_bites.setStep(m_tickCount);
    m_world.update(TimeStep);
}

Ending GameSession::updateTimeline()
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
    m_futures.recorded(m_timeline.current(), m_world.state, m_tickCount);
    // A fast-forward's recordings tell the working ahead nothing: the jump starts it again.
    if (m_speculation && !m_fastForwarding)
        m_speculation->follow(m_tickCount, lastEntry());
    return endingAfterRecording(m_timeline);
}

Ending GameSession::step()
{
    playStep();
    return updateTimeline();
}

bool GameSession::giveUpOffered() const
{
    const std::optional<DefeatOutlook> outlook = defeatOutlook();
    return outlook && !outlook->affordable;
}

bool GameSession::canGiveUp() const
{
    // Paused, any game can be given up: one whose nests nothing can reach any more would go on
    // for ever otherwise.
    return m_paused || giveUpOffered();
}

std::optional<DefeatOutlook> GameSession::defeatOutlook() const
{
    return DefeatOutlook::of(m_timeline, m_world.state, m_tickCount, m_world.gold);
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
    jumpAt(index, quoteJump(index));
    return true;
}

void GameSession::jumpAt(int index, const JumpQuote& quote)
{
    const int from = m_timeline.current();
    const bool back = index <= from;
    m_world.gold -= quote.cost;
    const std::optional<WorldState> snapshot = m_timeline.jumpTo(index);
    if (snapshot)
    {
        m_world.restore(*snapshot);
        if (back)
        {
            m_bites.jumpedBack(from);
            m_futures.jumpedBack(index, from, m_bites);
        }
        // The refund never takes away more gold than the player has.
        if (quote.refund >= 0)
            m_world.gold += static_cast<unsigned>(quote.refund);
        else
            m_world.gold -= std::min(m_world.gold, static_cast<unsigned>(-static_cast<long long>(quote.refund)));
        m_tickCount = clockAfterJump(index);
    }
    // Otherwise the fast-forward stopped short of the entry (the game ended, or its hook stopped it):
    // the world stays where it got to.

    // The restored snapshot brought back the counters of its moment; this jump counts on top.
    PlayCounters& counters = m_world.state.counters;
    ++(back ? counters.jumpsBack : counters.jumpsForward);
    counters.jumpGoldSpent += static_cast<int>(quote.cost);
    if (snapshot)
        m_futures.goesOn(index, {m_tickCount, m_world.state.index, counters});
    restartSpeculation();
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
    if (checkPlacement(tile, type) != PlacementCheck::Allowed)
        return false;
    build(tile, type, nullptr);
    restartSpeculation();
    return true;
}

void GameSession::resimulateTo(TimePoint point)
{
    const unsigned target = clockAfterJump(point.index);
    const unsigned start = m_tickCount;
    const bool wasSilent = m_world.silent;
    m_world.silent = true;
    m_fastForwarding = true;
    // A recording step may end the game on the way, and the hook may stop the fast-forward before its
    // first step or after any: it stops there, short of its entry.
    Ending ending = Ending::None;
    bool going = fastForwardGoesOn(ending, start, target);
    // While a branch is entered, what was worked out ahead is not its future.
    if (going && m_speculation && !m_entering)
        going = playSpeculated(start, target, ending);
    m_workedOutSteps = m_tickCount - start;
    while (going && m_tickCount < target && ending == Ending::None)
    {
        // Fast-forwarded steps are not played ones: the command log does not count them.
        moveWorld();
        ending = updateTimeline();
        going = fastForwardGoesOn(ending, start, target);
    }
    m_fastForwarding = false;
    m_world.silent = wasSilent;
}

bool GameSession::fastForwardGoesOn(Ending ending, unsigned start, unsigned target)
{
    return !m_fastForwardHook || m_fastForwardHook({ending, m_tickCount - start, target - start});
}

bool GameSession::playSpeculated(unsigned start, unsigned target, Ending& ending)
{
    // The fast-forward runs one step past its entry's recording; that step is stepped as ever.
    std::vector<WorkedOutStretch> stretches =
        m_speculation->take(m_tickCount, static_cast<int>((target - 1) / StepsPerEntry));

    // The live world's projectiles stand for those of the copy, in the same order, and those fired
    // on the way join them: the trails the renderer attaches follow them where they lie.
    std::list<Projectile>& projectiles = m_world.state.projectiles;
    bool going = true;
    for (WorkedOutStretch& stretch : stretches)
    {
        for (unsigned i = m_tickCount + 1 - stretch.firstStep; going && ending == Ending::None && i < stretch.steps();
             ++i)
        {
            ++m_tickCount;
            m_bites.setStep(m_tickCount);
            for (std::uint32_t e = i == 0 ? 0 : stretch.eventEnds[i - 1]; e < stretch.eventEnds[i]; ++e)
            {
                const WorkedOutStretch::Event& event = stretch.events[e];
                switch (event.kind)
                {
                case WorkedOutStretch::Event::TrailAttached:
                    projectiles.emplace_back();
                    m_renderer.attachTrail(projectiles.back());
                    break;
                case WorkedOutStretch::Event::TrailGone:
                {
                    const auto gone = std::next(projectiles.begin(), static_cast<std::ptrdiff_t>(event.place));
                    gone->trail.disconnect();
                    projectiles.erase(gone);
                    break;
                }
                case WorkedOutStretch::Event::Effect:
                    m_renderer.emitEffect(event.effect, event.point.x, event.point.y);
                    break;
                case WorkedOutStretch::Event::Bitten:
                    m_bites.humanBitten(event.point);
                    break;
                }
            }
            std::uint32_t pose = i == 0 ? 0 : stretch.poseEnds[i - 1];
            for (Projectile& projectile : projectiles)
            {
                projectile.position = stretch.poses[pose].position;
                projectile.rotation = stretch.poses[pose].rotation;
                ++pose;
            }
            if (i + 1 == stretch.steps())
            {
                land(stretch.snapshot);
                ending = updateTimeline();
            }
            going = fastForwardGoesOn(ending, start, target);
        }
        if (!going || ending != Ending::None)
            break;
    }
    // Should the hook stop the fast-forward between two recordings, which only a closed window does,
    // the world keeps the state of the last recording played, its projectiles moved on: the game
    // goes no further.
    return going;
}

void GameSession::land(WorldState& recorded)
{
    // The world takes the state the copy recorded, all but its projectiles: they keep their
    // places, which the trails follow, and take the copy's every field but the trail.
    std::list<Projectile> projectiles;
    projectiles.swap(m_world.state.projectiles);
    auto projectile = projectiles.begin();
    for (const Projectile& copy : recorded.projectiles)
    {
        const Connection trail = projectile->trail;
        *projectile = copy;
        projectile->trail = trail;
        ++projectile;
    }
    const int index = m_world.state.index;
    m_world.state = std::move(recorded);
    m_world.state.index = index;
    m_world.state.projectiles.swap(projectiles);
}

void GameSession::restartSpeculation()
{
    if (m_speculation && !m_entering)
        m_speculation->restart(m_world.state, m_tickCount, lastEntry());
}

int GameSession::lastEntry() const
{
    return m_timeline.snapshots().empty() ? 0 : m_timeline.snapshots().back().index;
}

bool GameSession::speculationPays()
{
    return std::thread::hardware_concurrency() > 1;
}

void GameSession::setSpeculation(bool on)
{
    if (!on)
    {
        m_speculation.reset();
        return;
    }
    if (!m_speculation)
        m_speculation = std::make_unique<WorkAhead>();
    restartSpeculation();
}

void GameSession::restart()
{
    m_world.restart();
    clearHistory();
    restartSpeculation();
}

void GameSession::load(TileMap map)
{
    m_world.load(std::move(map));
    clearHistory();
    restartSpeculation();
}

void GameSession::load(const std::string& mapPath)
{
    m_world.load(mapPath);
    clearHistory();
    restartSpeculation();
}

void GameSession::clearHistory()
{
    m_futures.begin(m_world.state);
    m_lastEntering = EnteringOutcome();
    m_noJumpGame.begin(m_world.state, m_world.gold);
    m_bites.clear();
    m_commandLog.clear();
    m_paused = false;
    m_timeline = Timeline([this](TimePoint point) { resimulateTo(point); });
    m_tickCount = 0;
}
