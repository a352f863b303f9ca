// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "sim/DefenceRules.hpp"
#include "sim/Entity.hpp"
#include "sim/TimeArithmetic.hpp"

/// A shot fired by a turret; it flies straight, ricochets off walls and expires.
class Projectile final : public Entity
{
public:
    float radius() const override { return ProjectileRadius; }
    float speed() const override { return ProjectileSpeed; }
    void update(sf::Time dt) override;
    bool isDead() const override { return microsecondsOf(lifetime) < 0 || health <= 0; }

    sf::Time lifetime; ///< Time left before it expires
};
