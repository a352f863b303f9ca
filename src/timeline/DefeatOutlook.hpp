// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <optional>

class Timeline;
class WorldState;

/// What is left to the player once the live world holds no human: the entries a jump back still
/// finds humans alive in, whether the gold pays for one, and how long until the game is lost.
struct DefeatOutlook
{
    /// The entries before the present that hold humans, oldest and newest; none when no jump
    /// back finds a human.
    std::optional<int> oldestWithHumans;
    std::optional<int> newestWithHumans;
    unsigned cheapestJump = 0; ///< Price of the cheapest jump back to one of them
    bool affordable = false;   ///< The gold pays for a jump back to one of them
    unsigned stepsLeft = 0;    ///< Steps of play until the game is lost, as things stand

    /// The outlook of the live world on the timeline at a step of the play clock with the gold;
    /// none while the live world holds a human.
    static std::optional<DefeatOutlook> of(const Timeline& timeline, const WorldState& live, unsigned step,
                                           unsigned gold);
};
