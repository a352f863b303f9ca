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

float Creature::radius() const
{
    return 9.f;
}

float Creature::speed() const
{
    return mode == Attacking ? 0.f : 12.f;
}

void Creature::onCollision(unsigned tileCode)
{
    if (tileCode == Wall)
    {
        avoidTime = sf::seconds(2.5f);
        mode = Avoiding;
    }
}

void Creature::update(sf::Time dt)
{
    Entity::update(dt);
    avoidTime -= dt;

    if (mode != Chasing)
        return;

    // Turn towards the target, at most 70 degrees per second of update time.
    const sf::Vector2f heading = direction();
    const float pace = speed();
    const sf::Vector2f velocity(heading.x * pace, heading.y * pace);
    const sf::Vector2f offset = target - position;
    const sf::Vector2f zero;
    if (velocity == zero || offset == zero)
        return; // the target is reached: there is no side to turn to
    const float cross = velocity.x * offset.y - velocity.y * offset.x;
    const float dot = velocity.x * offset.x + velocity.y * offset.y;
    const float turn = std::clamp(std::atan2(cross, dot) * 57.295776f, -70.f, 70.f);
    rotation += turn * dt.asSeconds();
}
