#include "sim/Entity.hpp"

#include <cmath>

Entity::~Entity() = default;

Rect Entity::boundingRect() const
{
    const float size = 2.f * radius();
    return {position.x - size / 2.f, position.y - size / 2.f, size, size};
}

void Entity::onCollision(unsigned) {}

void Entity::update(sf::Time dt)
{
    const float angle = rotation * 0.017453292f;
    position.x += std::cos(angle) * speed() * dt.asSeconds();
    position.y += std::sin(angle) * speed() * dt.asSeconds();
}

bool Entity::isDead() const
{
    return health <= 0;
}
