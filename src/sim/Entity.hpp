// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "sim/Connection.hpp"
#include "sim/Rect.hpp"

#include <SFML/System/Time.hpp>
#include <SFML/System/Vector2.hpp>

#include <cstdint>
#include <cstring>

/// Anything that stands on the map: creatures, buildings and projectiles.
class Entity
{
public:
    /// Drops the trail handle without disconnecting its emitter.
    virtual ~Entity() = 0;

    /// Square of side 2 * radius() centred on the position.
    virtual Rect boundingRect() const { return squareAround(position, radius()); }

    /// Square of side 2 * radius centred on the point: the bounding square of an entity of that
    /// radius standing there.
    static Rect squareAround(sf::Vector2f centre, float radius)
    {
        const float size = 2.f * radius;
        return {centre.x - size / 2.f, centre.y - size / 2.f, size, size};
    }

    /// Radius in pixels.
    virtual float radius() const = 0;

    /// Speed in pixels per second of update time.
    virtual float speed() const = 0;

    /// Told after a wall bounce, with the code of the tile hit.
    virtual void onCollision(unsigned tileCode);

    /// Moves along the heading at speed() for dt.
    virtual void update(sf::Time dt);

    /// True when the health is gone.
    virtual bool isDead() const { return health <= 0; }

    /// The heading as a unit vector: (cos a, sin a), with a the rotation in radians.
    sf::Vector2f direction() const
    {
        std::uint32_t bits = 0;
        std::memcpy(&bits, &rotation, sizeof bits);
        if (bits != m_directionOf)
            workOutDirection(bits);
        return m_direction;
    }

    sf::Vector2f position; ///< Centre, in pixels
    float rotation = 0.f;  ///< Heading in degrees, 0 along +x, clockwise on screen; never wrapped
    int health = 0;        ///< Hit points; dead at 0 or below
    Connection trail;      ///< Particle emitter following this entity (projectiles only)

protected:
    /// Moves along the heading at the given speed for the given time: what update does.
    void move(float pace, float seconds)
    {
        const sf::Vector2f heading = direction();
        position.x += heading.x * pace * seconds;
        position.y += heading.y * pace * seconds;
    }

private:
    /// Works out the direction of the rotation with these bits.
    void workOutDirection(std::uint32_t bits) const;

    // Most entities keep their heading for many steps: its cosine and sine are worked out again
    // only when the rotation has changed (to the bit). An entity starts with those of the
    // rotation 0, which are exactly 1 and 0.
    mutable std::uint32_t m_directionOf = 0;       ///< Bits of the rotation the direction belongs to
    mutable sf::Vector2f m_direction = {1.f, 0.f}; ///< (cos a, sin a) of that rotation
};
