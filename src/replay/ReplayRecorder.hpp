// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "replay/Replay.hpp"

#include <optional>

/// Records the game being played: what it started from and each action of the player that
/// changed something, with the number of steps played before it.
class ReplayRecorder
{
public:
    /// Starts recording a game on the map, from the random source's state before the map was
    /// populated and its state now, at the given speed; a game recorded before is dropped.
    void start(const std::string& mapName, const TileMap& map, RandomState populated, unsigned speed);

    /// Stops recording without a replay (a game that is watched, not played).
    void stop() { m_replay.reset(); }

    /// True while a game is recorded.
    bool recording() const { return m_replay.has_value(); }

    /// Counts one played step (not one replayed by a forward jump).
    void countStep();

    /// Keeps an action as coming now, after the steps counted so far.
    void record(ReplayAction action);

    /// Ends the recording with the game's result and gives the replay; none when nothing was
    /// recorded.
    std::optional<Replay> finish(const GameResult& result);

private:
    std::optional<Replay> m_replay; ///< The game recorded so far
    std::uint32_t m_steps = 0;      ///< Steps played so far
};
