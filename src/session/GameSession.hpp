// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "session/PlacementCheck.hpp"
#include "session/ReplayedStep.hpp"
#include "sim/World.hpp"
#include "timeline/BiteLog.hpp"
#include "timeline/Ending.hpp"
#include "timeline/Timeline.hpp"

#include <functional>

/// The rules of a played game, without a window: the live world, its timeline and the bites it
/// files, and the play clock. A step moves the world and records it every StepsPerEntry steps
/// with the gold that comes with an entry; a jump is priced, paid, carried out and refunded; a
/// building is placed only where the one placement rule allows it; a forward jump replays the
/// steps up to its entry; play again starts the same map afresh.
///
/// The world draws and sounds through the renderer and the sound effects given; a game without
/// a window gives do-nothing ones.
class GameSession
{
public:
    /// Told that a forward replay starts (no step done yet) and of every step of it, after the
    /// step; returns false to stop the replay there (the window was closed).
    using ReplayHook = std::function<bool(const ReplayedStep&)>;

    /// Starts a game on a map already read. Throws OutOfMemory as the World does.
    GameSession(WorldRenderer& renderer, SoundEffects& sounds, TileMap map, ReplayHook replayHook = {});

    /// Starts a game on a map file. Throws as World::readMap does.
    GameSession(WorldRenderer& renderer, SoundEffects& sounds, const std::string& mapPath, ReplayHook replayHook = {});

    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    /// The play clock just after a jump to the entry with that index: one step past the step
    /// that recorded it, so that the next entry comes StepsPerEntry steps after the entry's own.
    static unsigned clockAfterJump(int index);

    /// One step of play: the play clock advances and the world moves.
    void playStep();

    /// The recording step that ends every step of play: on every StepsPerEntry-th step of the
    /// clock the player earns the gold of an entry and the world is recorded. Returns how the
    /// game stands after that recording (None on other steps). Throws OutOfMemory when the
    /// timeline has no room for the snapshot.
    Ending record();

    /// A whole step of play: playStep, then record.
    Ending step();

    /// Price of a jump from the present to the timeline entry.
    JumpQuote quoteJump(int index) const;

    /// True when a jump to the entry is possible and the gold pays for it; the refund, which
    /// comes only after the jump, does not count.
    bool canJump(int index) const;

    /// Jumps to the entry if the gold pays for it: the price is paid, the world is put back as
    /// the entry holds it (a later entry is reached by replaying the steps up to it), the refund
    /// is given, the play clock set and the jump counted. Returns whether the jump took place.
    bool jump(int index);

    /// Whether a building of the type may go on the tile now.
    PlacementCheck checkPlacement(TileCoords tile, int type) const;

    /// Places a building of the type on the tile and pays for it, if checkPlacement allows it;
    /// returns whether it did.
    bool place(TileCoords tile, int type);

    /// Replays the steps of play silently until the entry of the time point has been recorded,
    /// the game ends, or the replay hook stops it. The timeline runs it for a forward jump.
    void resimulateTo(TimePoint point);

    /// True while a forward jump replays steps.
    bool replaying() const { return m_replaying; }

    /// Play again: the world afresh on the map as it was loaded, with its gold, an empty
    /// timeline, no bites and the play clock at 0.
    void restart();

    /// A fresh game on another map, as restart() starts it. Throws as World::load does.
    void load(TileMap map);

    /// A fresh game on another map file, as restart() starts it. Throws as World::load does,
    /// and then keeps the game it had.
    void load(const std::string& mapPath);

    World& world() { return m_world; }
    const World& world() const { return m_world; }
    const Timeline& timeline() const { return m_timeline; }
    const BiteLog& bites() const { return m_bites; }
    unsigned tickCount() const { return m_tickCount; }

private:
    /// An empty timeline whose forward jumps replay this session, the play clock at 0.
    void clearHistory();

    BiteLog m_bites;          ///< Where humans were bitten, per timeline entry
    World m_world;            ///< The live world
    Timeline m_timeline;      ///< Snapshots of the world
    unsigned m_tickCount = 0; ///< Steps played: the play clock
    bool m_replaying = false; ///< A forward jump is replaying steps
    ReplayHook m_replayHook;  ///< Told of every replayed step
};
