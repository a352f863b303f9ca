#include "sim/Projectile.hpp"

float Projectile::radius() const
{
    return 6.f;
}

float Projectile::speed() const
{
    return 100.f;
}

void Projectile::update(sf::Time dt)
{
    Entity::update(dt);
    lifetime -= dt;
}

bool Projectile::isDead() const
{
    return lifetime < sf::Time::Zero || health <= 0;
}
