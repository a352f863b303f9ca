// SPDX-License-Identifier: GPL-3.0-or-later

#include "sim/Entity.hpp"

#include "sim/Angles.hpp"
#include "sim/TimeArithmetic.hpp"

#include <cmath>

// Moves entities at their own speed and refreshes the cached heading, storing the rotation's bits
// beside it so that direction() can tell when it is outdated.
Entity::~Entity() = default;

void Entity::onCollision(unsigned) {}

void Entity::update(sf::Time dt)
{
    move(speed(), secondsOf(dt));
}

void Entity::workOutDirection(std::uint32_t bits) const
{
    const float angle = rotation * RadiansPerDegree;
    m_direction = sf::Vector2f(std::cos(angle), std::sin(angle));
    m_directionOf = bits;
}
