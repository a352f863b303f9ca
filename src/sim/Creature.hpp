// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "sim/CreatureRules.hpp"
#include "sim/Entity.hpp"
#include "sim/TimeArithmetic.hpp"

/// What a creature is; a creature never changes its kind.
enum CreatureKind : int
{
    Corpse = 0,
    Human = 1,
    Zombie = 2
};

/// What a creature is doing.
enum CreatureMode : int
{
    Idle = 0,
    Avoiding = 1,
    Chasing = 2,
    Attacking = 3
};

/// A human, a zombie or a corpse.
class Creature final : public Entity
{
public:
    /// A creature of the given kind at the given place, with the health of its kind.
    Creature(CreatureKind kind = Human, sf::Vector2f position = {}, float rotation = 0.f);

    float radius() const override { return CreatureRadius; }
    float speed() const override { return mode == Attacking ? 0.f : CreatureSpeed; }
    void onCollision(unsigned tileCode) override;

    /// Moves as every entity does, counts the avoiding time down, and a chasing creature turns
    /// towards its target. Zombies are updated twice per step: it is kept inline.
    void update(sf::Time dt) override
    {
        const float seconds = secondsOf(dt);
        move(speed(), seconds);
        subtract(avoidTime, dt);
        if (mode == Chasing)
            turnTowardsTarget(seconds);
    }

    CreatureKind kind = Human; ///< Human, zombie or corpse
    CreatureMode mode = Idle;  ///< Current behaviour
    sf::Vector2f target;       ///< Point a chasing creature steers to
    sf::Time attackCooldown;   ///< Time until the next bite sound or building hit
    sf::Time avoidTime;        ///< Time left holding the heading after a wall bounce

private:
    /// Turns towards the target, at most MaxTurnRate degrees per second of update time.
    void turnTowardsTarget(float seconds);
};
