// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "replay/Replay.hpp"
#include "session/CommandLog.hpp"

#include <optional>

/// Makes the replay of the game being played: what it started from, and at its end, the
/// commands its session logged, with the number of steps played before each.
class ReplayMaker
{
public:
    /// Starts the replay of a game on the map, from the random source's state before the map
    /// was populated and its state now, at the given speed; a replay begun before is dropped.
    void start(const std::string& mapName, const TileMap& map, RandomState populated, unsigned speed);

    /// Starts the replay of a game that goes on from another's commands: from the same start as
    /// the replay given (a saved game continued, a watched replay taken over).
    void startFrom(const Replay& replay);

    /// The replay of the game so far, with the commands its session logged, the steps played and
    /// the result as it stands; none when none was begun, or the game overflowed its log.
    std::optional<Replay> soFar(const GameResult& result, const CommandLog& log) const;

    /// True while a replay is begun.
    bool recording() const { return m_replay.has_value(); }

    /// Drops the replay begun (a game that is watched, not played, makes none).
    void stop() { m_replay.reset(); }

    /// Ends the replay with the game's result and the commands its session logged, and gives
    /// it; none when none was begun, or the game overflowed its log.
    std::optional<Replay> finish(const GameResult& result, const CommandLog& log);

private:
    std::optional<Replay> m_replay; ///< The replay begun
};
