#include "sim/Creature.hpp"

#include "sim/TileType.hpp"

#include <algorithm>
#include <cmath>

Creature::Creature(CreatureKind kind, sf::Vector2f position, float rotation) : kind(kind)
{
    this->position = position;
    this->rotation = rotation;
    health = kind == Zombie ? 6 : 10;
}

void Creature::onCollision(unsigned tileCode)
{
    if (tileCode == Wall)
    {
        avoidTime = sf::seconds(2.5f);
        mode = Avoiding;
    }
}

void Creature::turnTowardsTarget(float seconds)
{
    const sf::Vector2f heading = direction();
    const float pace = speed();
    const sf::Vector2f velocity(heading.x * pace, heading.y * pace);
    const sf::Vector2f offset = target - position;
    const sf::Vector2f zero;
    if (velocity == zero || offset == zero)
        return; // the target is reached: there is no side to turn to
    const float cross = velocity.x * offset.y - velocity.y * offset.x;
    const float dot = velocity.x * offset.x + velocity.y * offset.y;
    // A target more than about 70.5 degrees off the heading (tan 70.5 is 2.83) gets the largest
    // turn whatever the exact angle, so the arc tangent is only worked out for those nearer ahead.
    const float turn = std::abs(cross) > dot * 2.83f ? std::copysign(70.f, cross)
                                                     : std::clamp(std::atan2(cross, dot) * 57.295776f, -70.f, 70.f);
    rotation += turn * seconds;
}
