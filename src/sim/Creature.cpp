// SPDX-License-Identifier: GPL-3.0-or-later

#include "sim/Creature.hpp"

#include "sim/Angles.hpp"
#include "sim/TileType.hpp"

#include <algorithm>
#include <cmath>

namespace
{
/// Degrees added to the largest turn for the shortcut below, far more than the rounding of the
/// arc tangent.
constexpr float LargestTurnMargin = 0.5f;

/// Tangent of a little more than the largest turn: a target farther off the heading than that
/// gets the largest turn whatever the exact angle.
const float TangentBeyondLargestTurn = std::tan((MaxTurnRate + LargestTurnMargin) * RadiansPerDegree);
} // namespace

Creature::Creature(CreatureKind kind, sf::Vector2f position, float rotation) : kind(kind)
{
    this->position = position;
    this->rotation = rotation;
    health = kind == Zombie ? ZombieHealth : HumanHealth;
}

void Creature::onCollision(unsigned tileCode)
{
    if (tileCode == Wall)
    {
        avoidTime = AvoidTime;
        mode = Avoiding;
    }
}

void Creature::turnTowardsTarget(float seconds)
{
    const sf::Vector2f heading = direction();
    const float pace = speed();
    const sf::Vector2f velocity(heading.x * pace, heading.y * pace);
    const sf::Vector2f offset = target - position;
    // A chasing creature moves at its full speed along a heading whose cosine and sine are never
    // both zero: its velocity never is, and only the target can be reached.
    if (offset == sf::Vector2f())
        return; // the target is reached: there is no side to turn to
    const float cross = velocity.x * offset.y - velocity.y * offset.x;
    const float dot = velocity.x * offset.x + velocity.y * offset.y;
    // The arc tangent is only worked out for targets near enough ahead to get less than the
    // largest turn.
    const float turn = std::abs(cross) > dot * TangentBeyondLargestTurn
                           ? std::copysign(MaxTurnRate, cross)
                           : std::clamp(std::atan2(cross, dot) * DegreesPerRadian, -MaxTurnRate, MaxTurnRate);
    rotation += turn * seconds;
}
