// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "session/WorkedOutStretch.hpp"
#include "sim/BiteListener.hpp"
#include "sim/SoundEffects.hpp"
#include "sim/WorldRenderer.hpp"

#include <list>
#include <memory>

/// The renderer, sound player and bite listener of a world worked out ahead of play: it draws and
/// sounds nothing, and writes down in a stretch, in order, the trails and bursts the world asks
/// for and the bites it tells of, so that they can be asked for again of the real renderer when
/// the stretch is played into the live game.
class WorkAheadRecorder : public WorldRenderer, public SoundEffects, public BiteListener
{
public:
    WorkAheadRecorder() = default;

    WorkAheadRecorder(const WorkAheadRecorder&) = delete;
    WorkAheadRecorder& operator=(const WorkAheadRecorder&) = delete;

    /// Records the world whose projectile list this is, from its start: the trails of any world
    /// recorded before are forgotten.
    void watch(const std::list<Projectile>& projectiles);

    /// The stretch the events go to from now on; null writes them nowhere.
    void writeTo(WorkedOutStretch* stretch) { m_stretch = stretch; }

    /// Gives the projectile a trail whose going is written down, without writing down its coming:
    /// one the world had when its work began.
    void followTrail(Entity& entity);

    sf::Vector2u targetSize() const override { return {}; }
    void drawTileMap(const TileMap&) override {}
    void drawEntity(const Entity&, const char*) override {}
    void drawGold(unsigned, sf::Vector2f) override {}
    void drawJumpCost(unsigned, sf::Vector2f) override {}
    void drawParticles() override {}
    void attachTrail(Entity& entity) override;
    void emitEffect(EffectType type, float x, float y) override;

    void play(const std::string&) override {}
    void removeStopped() override {}

    void humanBitten(sf::Vector2f position) override;

private:
    /// Writes the event down, if there is a stretch to write to.
    void write(const WorkedOutStretch::Event& event);

    /// Writes down that the trail of the entity went, at the entity's place in the list.
    void trailGone(const Entity* entity);

    const std::list<Projectile>* m_projectiles = nullptr;     ///< The recorded world's projectiles
    WorkedOutStretch* m_stretch = nullptr;                    ///< Where events go
    std::list<std::shared_ptr<Connection::Remover>> m_trails; ///< One remover per trail still attached
};
