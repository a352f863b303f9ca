// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "session/Command.hpp"
#include "session/CommandLog.hpp"
#include "session/EnteringOutcome.hpp"
#include "session/FastForwardStep.hpp"
#include "session/FutureTree.hpp"
#include "session/NoJumpGame.hpp"
#include "session/PlacementCheck.hpp"
#include "session/WorkAhead.hpp"
#include "sim/World.hpp"
#include "timeline/BiteLog.hpp"
#include "timeline/DefeatOutlook.hpp"
#include "timeline/Ending.hpp"
#include "timeline/Timeline.hpp"

#include <functional>
#include <memory>

/// The rules of a played game, without a window: the live world, its timeline and the bites it
/// files, and the play clock. A step moves the world and records it every StepsPerEntry steps
/// with the gold that comes with an entry; a jump is priced, paid, carried out and refunded; a
/// building is placed only where the one placement rule allows it; a forward jump fast-forwards the
/// steps up to its entry; play again starts the same map afresh. Every command that changes the
/// played game goes through apply, which keeps those a replay holds in the command log.
///
/// The world draws and sounds through the renderer and the sound effects given; a game without
/// a window gives do-nothing ones.
///
/// With speculation on, the future is played ahead on another thread while the player does
/// nothing (WorkAhead), and a forward jump plays the steps worked out into the game instead of
/// stepping the world through them: the renderer is asked for the same trails and bursts in the
/// same order, the bite log told of the same bites, the hook of every step, and the timeline
/// given the same entries, so that the game comes out of the jump exactly as out of a plain
/// fast-forward. Steps not worked out yet are fast-forwarded as without it.
///
/// Every future a jump back leaves behind is kept in the tree of futures, and can be entered
/// again: the game jumps back to where it forked and plays its buildings again up to the entry
/// chosen. Once the game has ended, the game without the player's jumps is played on another
/// thread for the end screen to compare.
class GameSession
{
public:
    /// Told that a forward jump's fast-forward starts (no step done yet) and of every step of it,
    /// after the step; returns false to stop the fast-forward there (the window was closed).
    using FastForwardHook = std::function<bool(const FastForwardStep&)>;

    /// Starts a game on a map already read. Throws OutOfMemory as the World does.
    GameSession(WorldRenderer& renderer, SoundEffects& sounds, TileMap map, FastForwardHook fastForwardHook = {});

    /// Starts a game on a map file. Throws as World::readMap does.
    GameSession(WorldRenderer& renderer, SoundEffects& sounds, const std::string& mapPath,
                FastForwardHook fastForwardHook = {});

    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    /// The play clock just after a jump to the entry with that index: one step past the step
    /// that recorded it, so that the next entry comes StepsPerEntry steps after the entry's own.
    static unsigned clockAfterJump(int index);

    /// Applies a command that changes the played game (Command::changesGame), as the player, a
    /// watched replay or a headless game gives it: builds, jumps, enters a future left behind,
    /// pauses or resumes, cycles the speed, gives up (canGiveUp) or plays again. A command that
    /// cannot be carried out now changes nothing. One carried out that a replay keeps goes into the
    /// command log first: a jump (or an entering) is logged before its fast-forward, which can end
    /// the game on its way. Returns whether it was carried out; a give up carried out has lost the
    /// game, which its caller ends.
    bool apply(const Command& command);

    /// One step of play: the step is counted in the command log, the play clock advances and
    /// the world moves.
    void playStep();

    /// The recording step that ends every step of play: on every StepsPerEntry-th step of the
    /// clock the player earns the gold of an entry and the world is recorded. Returns how the
    /// game stands after that recording (None on other steps). Throws OutOfMemory when the
    /// timeline has no room for the snapshot.
    Ending updateTimeline();

    /// A whole step of play: playStep, then updateTimeline.
    Ending step();

    /// Price of a jump from the present to the timeline entry.
    JumpQuote quoteJump(int index) const;

    /// True when a jump to the entry is possible and the gold pays for it; the refund, which
    /// comes only after the jump, does not count.
    bool canJump(int index) const;

    /// Jumps to the entry if the gold pays for it: the price is paid, the world is put back as
    /// the entry holds it (a later entry is reached by fast-forwarding the steps up to it), the refund
    /// is given, the play clock set and the jump counted. Returns whether the jump took place.
    bool jump(int index);

    /// What entering the branch at its entry would come to now, without entering it: Entered
    /// when it may be tried (with the price of its jump back), or why not.
    EnteringOutcome quoteEntering(int branch, int entry) const;

    /// Enters the future left behind at the branch's entry, if quoteEntering allows it: jumps back
    /// to the entry the way there forks off the line being played, as a jump back is paid for and
    /// refunded (a fork at the present entry itself costs nothing), then plays the way's
    /// buildings again at their steps, fast-forwarding silently, until the entry is recorded: the
    /// world then stands exactly as it stood there. A building the gold no longer pays for, or
    /// whose tile is taken, stops it there. The line left becomes a branch in turn. Returns
    /// whether the game changed; lastEntering() tells how it went.
    bool enter(int branch, int entry);

    /// How the last try to enter a branch went.
    const EnteringOutcome& lastEntering() const { return m_lastEntering; }

    /// Every future left behind, and the line being played.
    const FutureTree& futures() const { return m_futures; }

    /// The world the timeline holds of a line of play at its entry: an entry up to the present
    /// for the line being played (FutureBranch::Live), an entry ahead of it for the branch the
    /// latest jump back left (FutureTree::lastLeft); null for any other line or entry, whose world
    /// the timeline does not hold.
    const WorldState* keptWorld(int line, int entry) const;

    /// Starts playing the game without the player's jumps on its thread: once the game has ended.
    void playWithoutJumps();

    /// The game without the player's jumps.
    const NoJumpGame& noJumpGame() const { return m_noJumpGame; }

    /// Whether a building of the type may go on the tile now.
    PlacementCheck checkPlacement(TileCoords tile, int type) const;

    /// Places a building of the type on the tile and pays for it, if checkPlacement allows it;
    /// returns whether it did.
    bool place(TileCoords tile, int type);

    /// Fast-forwards the steps of play silently until the entry of the time point has been
    /// recorded, the game ends, or the fast-forward hook stops it. The timeline runs it for a
    /// forward jump; its steps are not counted as played ones.
    void resimulateTo(TimePoint point);

    /// True while a forward jump fast-forwards.
    bool fastForwarding() const { return m_fastForwarding; }

    /// True while every human is lost and no jump back to an entry holding humans can be paid
    /// for: the game may be given up.
    bool giveUpOffered() const;

    /// True while a GiveUp command would be carried out: while play is paused, or while the
    /// game may be given up as lost for good (giveUpOffered).
    bool canGiveUp() const;

    /// What is left to the player while every human is lost; none while one lives.
    std::optional<DefeatOutlook> defeatOutlook() const;

    /// True while play is paused.
    bool paused() const { return m_paused; }

    /// Simulation steps per fixed step: 1, 2 or 4.
    unsigned speed() const { return m_speed; }

    /// Sets the game speed, as the player's settings or a replay start it.
    void setSpeed(unsigned speed) { m_speed = speed; }

    /// The commands kept and the steps played since the game started.
    const CommandLog& commandLog() const { return m_commandLog; }

    /// Whether working the future out ahead is worth a thread here: not on a single core.
    static bool speculationPays();

    /// Turns the working ahead on or off; it starts from the live state.
    void setSpeculation(bool on);

    /// Steps of the last fast-forward that were played from work done ahead; its other steps
    /// were stepped through.
    unsigned workedOutSteps() const { return m_workedOutSteps; }

    /// The working ahead, or null while it is off.
    const WorkAhead* speculation() const { return m_speculation.get(); }
    WorkAhead* speculation() { return m_speculation.get(); }

    /// Play again: the world afresh on the map as it was loaded, with its gold, an empty
    /// timeline, no bites, no command logged, play not paused and the play clock at 0.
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
    /// An empty timeline whose forward jumps fast-forward this session, an empty command log, play not
    /// paused and the play clock at 0.
    void clearHistory();

    /// The play clock advances and the world moves, as a played step and a fast-forwarded one do.
    void moveWorld();

    /// Tells the hook of the fast-forward from the play clock `start` to `target` where it
    /// stands; returns whether the fast-forward goes on.
    bool fastForwardGoesOn(Ending ending, unsigned start, unsigned target);

    /// Plays into the game the stretches worked out ahead that a fast-forward from `start` to
    /// `target` passes through, as the fast-forward would: the world then stands at the last
    /// entry they reach, which is recorded as the fast-forward records it.
    /// Sets the ending a recording brings; returns whether the hook lets the fast-forward go on.
    bool playSpeculated(unsigned start, unsigned target, Ending& ending);

    /// The world takes the state recorded at the end of a stretch worked out ahead, keeping its
    /// projectiles in their places; the recorded state is used up.
    void land(WorldState& recorded);

    /// The working ahead starts again from the live state, if it is on: the state changed by
    /// something other than a step of play. Not while a branch is being entered.
    void restartSpeculation();

    /// Carries out a jump to the entry at the price: a jump back leaves its future to the tree.
    void jumpAt(int index, const JumpQuote& quote);

    /// Places a building, paid for, and tells the tree; a turret given a heading takes it
    /// instead of one drawn from the random source.
    void build(TileCoords tile, int type, const float* heading);

    /// Play goes on from the entry as it went on along a branch: its clock, index and counters.
    void goOnAs(int entry, const LineStart& start);

    /// Price of a jump back to the entry a branch forks at, the present entry included.
    JumpQuote forkQuote(int fork) const;

    /// Plays the way to a branch's entry again from its fork; returns the stretches played.
    std::vector<FutureTree::Stretch> playAgain(const std::vector<FutureTree::Stretch>& way);

    /// The timeline and the bite log show ahead of the present what the branch of the last
    /// stretch played held beyond it: the future entered, in place of the line left.
    void foreseeBeyond(const FutureTree::Stretch& played);

    /// Index of the timeline's last entry, 0 for an empty timeline.
    int lastEntry() const;

    BiteLog m_bites;                          ///< Where humans were bitten, per timeline entry
    World m_world;                            ///< The live world
    Timeline m_timeline;                      ///< Snapshots of the world
    unsigned m_tickCount = 0;                 ///< Steps played: the play clock
    bool m_fastForwarding = false;            ///< A forward jump is fast-forwarding
    unsigned m_workedOutSteps = 0;            ///< Steps of the last fast-forward played from work done ahead
    bool m_paused = false;                    ///< Play is paused: no step advances
    unsigned m_speed = 1;                     ///< Simulation steps per fixed step
    CommandLog m_commandLog;                  ///< The commands a replay keeps, and the steps played
    FastForwardHook m_fastForwardHook;        ///< Told of every fast-forwarded step
    WorldRenderer& m_renderer;                ///< Asked again for the effects of steps worked out ahead
    std::unique_ptr<WorkAhead> m_speculation; ///< Plays the future ahead; null while off
    FutureTree m_futures;                     ///< The futures left behind
    EnteringOutcome m_lastEntering;           ///< How the last try to enter one went
    bool m_entering = false;                  ///< A branch is being entered
    NoJumpGame m_noJumpGame;                  ///< The game without the player's jumps
};
