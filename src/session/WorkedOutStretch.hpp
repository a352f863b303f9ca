// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "sim/EffectType.hpp"
#include "sim/WorldState.hpp"

#include <SFML/System/Vector2.hpp>

#include <cstdint>
#include <vector>

/// The steps of play worked out ahead from one timeline entry's recording (or the start of the
/// work) to the next one's, with what a forward jump through them needs: what the world asked of
/// the renderer and told the bite listener in each step, in order, where each projectile stood
/// after it for the trail that follows it, and the state recorded at the last step.
struct WorkedOutStretch
{
    /// One thing the world did in a step that reaches beyond the world.
    struct Event
    {
        enum Kind : std::uint8_t
        {
            TrailAttached, ///< The projectile just fired, the last of the list, got a trail
            TrailGone,     ///< The trail of the projectile at `place` in the list was disconnected
            Effect,        ///< A burst of `effect` particles at `point`
            Bitten         ///< A human bitten at `point`
        };

        Kind kind = Effect;
        EffectType effect = Trail; ///< Kind of burst, for an Effect
        std::uint32_t place = 0;   ///< Place in the projectile list, for TrailGone
        sf::Vector2f point;        ///< Where, for an Effect or a bite
    };

    /// Where a projectile stood and which way it pointed after a step.
    struct Pose
    {
        sf::Vector2f position;
        float rotation = 0.f;
    };

    unsigned firstStep = 0;               ///< Play clock of its first step
    std::vector<Event> events;            ///< The events of every step, in order
    std::vector<std::uint32_t> eventEnds; ///< Per step: the end of its events in `events`
    std::vector<Pose> poses;              ///< Per step: every projectile after it, in list order
    std::vector<std::uint32_t> poseEnds;  ///< Per step: the end of its poses in `poses`
    int entry = 0;                        ///< Index of the entry recorded at its last step
    WorldState snapshot;                  ///< The state recorded then, trails dropped

    /// Number of steps it holds.
    unsigned steps() const { return static_cast<unsigned>(eventEnds.size()); }

    /// Play clock of its last step, the entry's recording.
    unsigned lastStep() const { return firstStep + steps() - 1; }
};
