#pragma once

#include "replay/Replay.hpp"
#include "session/CommandLog.hpp"

#include <optional>

/// Records the game being played: what it started from, and at its end, the commands its
/// session logged, with the number of steps played before each.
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

    /// Ends the recording with the game's result and the commands its session logged, and gives
    /// the replay; none when nothing was recorded, or the game overflowed its log.
    std::optional<Replay> finish(const GameResult& result, const CommandLog& log);

private:
    std::optional<Replay> m_replay; ///< The game recorded so far
};
