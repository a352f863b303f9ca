// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "session/LineBuild.hpp"
#include "session/NoJumpResult.hpp"
#include "sim/TimeStep.hpp"
#include "sim/WorldState.hpp"

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

/// The game without the player's jumps, played on a thread of its own once the game has ended,
/// so that the end screen can tell what the jumps bought without waiting for it.
///
/// It keeps the world as the game started and plays it on a copy that draws and sounds nothing,
/// placing the first line's buildings at the steps of the play clock they were placed at, with the
/// headings they got then: it never touches the live world or the random source. It plays until
/// the line is lost (its last human gone) or won (its last zombie gone), or for MaxSteps at most.
class NoJumpGame
{
public:
    /// Longest game time played: ten minutes.
    static constexpr unsigned MaxSteps = 10 * 60 * StepsPerSecond;

    NoJumpGame() = default;
    ~NoJumpGame();

    NoJumpGame(const NoJumpGame&) = delete;
    NoJumpGame& operator=(const NoJumpGame&) = delete;

    /// A new game starts from the state with the gold: any game without jumps playing is dropped.
    void begin(const WorldState& start, unsigned gold);

    /// Starts playing the game from its start with the first line's buildings, on the thread;
    /// a game without jumps playing or played before is dropped.
    void play(std::vector<LineBuild> builds);

    /// True once play() was asked for in this game.
    bool started() const;

    /// The result, once the game without jumps is played out; none before.
    std::optional<NoJumpResult> result() const;

    /// Waits until the game without jumps is played out, if it was started; returns whether it
    /// was. For tests.
    bool waitUntilDone() const;

    /// Plays the game from the state with the gold and the buildings on the calling thread, and
    /// gives how it went: what the thread does. Stops early, cut short, when `stop` is set.
    static NoJumpResult playOut(const WorldState& start, unsigned gold, const std::vector<LineBuild>& builds,
                                const std::atomic<bool>& stop);

private:
    /// Ends the thread, if one runs, and forgets its result.
    void drop();

    WorldState m_start;                     ///< The world as the game started
    unsigned m_gold = 0;                    ///< The gold the game started with
    mutable std::mutex m_mutex;             ///< Guards the result and the flags
    mutable std::condition_variable m_done; ///< Told when the result comes
    std::optional<NoJumpResult> m_result;   ///< The result, once played out
    bool m_started = false;                 ///< play() was asked for
    std::atomic<bool> m_stop{false};        ///< The thread is to stop
    std::thread m_thread;                   ///< Plays the game without jumps
};
