// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "sim/EffectType.hpp"

#include <SFML/System/Vector2.hpp>

class Entity;
class TileMap;

/// What the World needs of the Renderer: its draw pass and the particle effects it asks for.
/// Tests plug in a recorder instead of a real renderer.
class WorldRenderer
{
public:
    virtual ~WorldRenderer() = default;

    /// Size of the picture drawn, in its own pixels (a window of another size shows it scaled).
    virtual sf::Vector2u targetSize() const = 0;

    /// Draws the whole tile grid.
    virtual void drawTileMap(const TileMap& tileMap) = 0;

    /// Draws one entity centred on its position and turned to its heading.
    virtual void drawEntity(const Entity& entity, const char* textureName) = 0;

    /// Draws "Gold: " and the amount, and remembers the amount for the build buttons.
    virtual void drawGold(unsigned gold, sf::Vector2f position) = 0;

    /// Draws "Jump cost: " and the cost.
    virtual void drawJumpCost(unsigned cost, sf::Vector2f position) = 0;

    /// Draws the particle system.
    virtual void drawParticles() = 0;

    /// Attaches a particle trail that follows the entity until its trail is disconnected.
    virtual void attachTrail(Entity& entity) = 0;

    /// Emits a short burst of particles at a point.
    virtual void emitEffect(EffectType type, float x, float y) = 0;
};
