#pragma once

#include "sim/Entity.hpp"
#include "sim/TimeArithmetic.hpp"

/// A shot fired by a turret; it flies straight, ricochets off walls and expires.
class Projectile final : public Entity
{
public:
    /// Radius of every projectile, in pixels.
    static constexpr float Radius = 6.f;

    float radius() const override { return Radius; }
    float speed() const override { return 100.f; }
    void update(sf::Time dt) override;
    bool isDead() const override { return microsecondsOf(lifetime) < 0 || health <= 0; }

    sf::Time lifetime; ///< Time left before it expires
};
