#pragma once

#include "sim/Entity.hpp"

/// A shot fired by a turret; it flies straight, ricochets off walls and expires.
class Projectile : public Entity
{
public:
    float radius() const override;
    float speed() const override;
    void update(sf::Time dt) override;
    bool isDead() const override;

    sf::Time lifetime; ///< Time left before it expires
};
