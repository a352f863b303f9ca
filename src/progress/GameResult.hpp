// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "sim/TimeStep.hpp"

#include <cstdint>
#include <optional>
#include <string>

/// How one finished game on a map went: what the record book keeps as a map's best.
struct GameResult
{
    bool won = false;        ///< True for a victory, false for a lost game
    int humansSaved = 0;     ///< Humans alive at the end
    int startingHumans = 0;  ///< Humans the map starts with
    std::uint32_t steps = 0; ///< Game time played, in simulation steps of 1/60 s

    /// True when the counts make sense: none negative, no more saved than there were.
    bool isValid() const { return humansSaved >= 0 && startingHumans >= 0 && humansSaved <= startingHumans; }

    /// True when this result is strictly better than the other: more humans saved; at equal humans
    /// a victory beats a loss, a faster victory a slower one, and a loss held out longer a shorter one.
    bool beats(const GameResult& other) const
    {
        if (humansSaved != other.humansSaved)
            return humansSaved > other.humansSaved;
        if (won != other.won)
            return won;
        return won ? steps < other.steps : steps > other.steps;
    }

    /// True when the end screen greets this result as a new best, given the map's best before it
    /// (none for the map's first result): it beats that best; a first result only when it is a
    /// victory or saved a human, as a loss with none saved is kept but is nothing to greet.
    bool isNewBest(const std::optional<GameResult>& previous) const
    {
        return previous ? beats(*previous) : won || humansSaved > 0;
    }

    /// Most stars a game can earn.
    static constexpr int MaxStars = 3;

    /// Stars the game earned: none for a loss, one for a victory, two for a victory that saved at
    /// least three quarters of the map's humans, three for one that saved them all.
    int stars() const;
};

/// Game time in steps as a clock for the screen, in whole seconds rounded down: "3:12",
/// "1:05:00".
std::string clockText(std::uint32_t steps);
