// SPDX-License-Identifier: GPL-3.0-or-later

#include "sim/Projectile.hpp"

#include "sim/TimeArithmetic.hpp"

// Runs the base update, then shortens the lifetime by the same step; isDead() turns true once it
// falls below zero.
void Projectile::update(sf::Time dt)
{
    Entity::update(dt);
    subtract(lifetime, dt);
}
