// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "sim/BiteListener.hpp"
#include "sim/Entity.hpp"
#include "sim/SoundEffects.hpp"
#include "sim/TileMap.hpp"
#include "sim/WorldRenderer.hpp"

#include <list>
#include <memory>
#include <string>
#include <vector>

/// Stands in for the Renderer, the sound player and the bite listener: records what the World
/// asks of them and tells them, and keeps trail emitters that can be disconnected like the real
/// particle system's.
class Recorder : public WorldRenderer, public SoundEffects, public BiteListener
{
public:
    /// One burst of particles asked for.
    struct Effect
    {
        EffectType type; ///< Kind of burst
        float x;         ///< Where, x
        float y;         ///< Where, y
    };

    /// A trail emitter still attached.
    struct Emitter
    {
        int id;                                       ///< Number of the emitter, from 0
        const Entity* followed;                       ///< Address of the entity it follows
        std::shared_ptr<Connection::Remover> remover; ///< Removes it from the list
    };

    /// One call of the draw pass, with the texture or text it draws and where.
    struct DrawCall
    {
        std::string what;      ///< "tiles", a texture name, "gold", "jump cost" or "particles"
        const void* item;      ///< Entity or tile map drawn, null for texts and particles
        unsigned number;       ///< Gold or jump cost shown
        sf::Vector2f position; ///< Where the text stands
    };

    sf::Vector2u targetSize() const override { return size; }

    void drawTileMap(const TileMap& tileMap) override { draws.push_back({"tiles", &tileMap, 0, {}}); }

    void drawEntity(const Entity& entity, const char* textureName) override
    {
        draws.push_back({textureName, &entity, 0, {}});
    }

    void drawGold(unsigned gold, sf::Vector2f position) override { draws.push_back({"gold", nullptr, gold, position}); }

    void drawJumpCost(unsigned cost, sf::Vector2f position) override
    {
        draws.push_back({"jump cost", nullptr, cost, position});
    }

    void drawParticles() override { draws.push_back({"particles", nullptr, 0, {}}); }

    void attachTrail(Entity& entity) override
    {
        const int id = nextEmitter++;
        auto remover = std::make_shared<Connection::Remover>(
            [this, id] { emitters.remove_if([id](const Emitter& emitter) { return emitter.id == id; }); });
        emitters.push_back({id, &entity, remover});
        entity.trail = Connection(remover);
        trailsAttached.push_back(&entity);
    }

    void emitEffect(EffectType type, float x, float y) override { effects.push_back({type, x, y}); }

    void play(const std::string& name) override { sounds.push_back(name); }

    void removeStopped() override { ++removeStoppedCalls; }

    void humanBitten(sf::Vector2f position) override { bites.push_back(position); }

    /// Forgets everything recorded so far (the emitters stay).
    void clear()
    {
        sounds.clear();
        effects.clear();
        draws.clear();
        trailsAttached.clear();
        bites.clear();
        removeStoppedCalls = 0;
    }

    sf::Vector2u size{1024, 768};              ///< Window size reported to the draw pass
    std::vector<std::string> sounds;           ///< Sound effects started, in order
    int removeStoppedCalls = 0;                ///< Times finished sounds were dropped
    std::vector<Effect> effects;               ///< Bursts asked for, in order
    std::vector<const Entity*> trailsAttached; ///< Entities given a trail, in order
    std::list<Emitter> emitters;               ///< Trail emitters still attached
    std::vector<DrawCall> draws;               ///< Draw calls, in order
    std::vector<sf::Vector2f> bites;           ///< Where humans were bitten, in order
    int nextEmitter = 0;                       ///< Number of the next emitter
};
