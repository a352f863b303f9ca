#include "sim/Entity.hpp"

#include <cmath>
#include <cstring>

Entity::~Entity() = default;

Rect Entity::boundingRect() const
{
    const float size = 2.f * radius();
    return {position.x - size / 2.f, position.y - size / 2.f, size, size};
}

void Entity::onCollision(unsigned) {}

void Entity::update(sf::Time dt)
{
    const sf::Vector2f heading = direction();
    const float seconds = dt.asSeconds();
    const float pace = speed();
    position.x += heading.x * pace * seconds;
    position.y += heading.y * pace * seconds;
}

bool Entity::isDead() const
{
    return health <= 0;
}

sf::Vector2f Entity::direction() const
{
    std::uint32_t bits = 0;
    std::memcpy(&bits, &rotation, sizeof bits);
    if (!m_hasDirection || bits != m_directionOf)
    {
        const float angle = rotation * 0.017453292f;
        m_direction = sf::Vector2f(std::cos(angle), std::sin(angle));
        m_directionOf = bits;
        m_hasDirection = true;
    }
    return m_direction;
}
