// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "render/Particle.hpp"
#include "render/ParticleEmitter.hpp"
#include "sim/Connection.hpp"

#include <SFML/Config.hpp>
#include <SFML/Graphics/Drawable.hpp>
#include <SFML/Graphics/Vertex.hpp>
#include <SFML/System/Time.hpp>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <list>
#include <memory>
#include <vector>

namespace sf
{
class Texture;
}

class DrawBatch;

/// The particles of the game with the emitters that release them and the affectors that change them.
///
/// Each update first lets every emitter release the particles owed for dt, then moves and ages
/// every particle (the new ones included), drops those whose life is over and applies the
/// affectors to the rest. All particles are drawn with one texture, in one batch.
///
/// A particle's end follows from when it was released, so an update only releases particles and
/// drops the dead; moving, ageing and affecting are owed and paid, update by update in the same
/// order and with the same arithmetic, when the particles are next looked at (drawn or read).
/// A re-simulation of many steps therefore never moves a particle that dies unseen.
class ParticleSystem : public sf::Drawable
{
public:
    /// Changes a living particle during an update. It must depend only on the particle and dt:
    /// it is applied once per update to every living particle, in order, but possibly later.
    using Affector = std::function<void(Particle&, sf::Time)>;

    ParticleSystem() = default;

    // The connections handed out refer to this system.
    ParticleSystem(const ParticleSystem&) = delete;
    ParticleSystem& operator=(const ParticleSystem&) = delete;

    /// Texture drawn for every particle, at its full pixel size; it must outlive the system.
    void setTexture(const sf::Texture& texture);

    /// Adds an affector that stays for the life of the system.
    void addAffector(Affector affector);

    /// Adds an emitter that stays until the returned connection (or a copy) is disconnected.
    Connection addEmitter(const ParticleEmitter& emitter);

    /// Adds an emitter that is removed after the update in which the given time has run out.
    void addEmitter(const ParticleEmitter& emitter, sf::Time timeUntilRemoval);

    /// Emits, moves, ages and affects particles, and retires emitters whose time is up.
    void update(sf::Time dt);

    /// Removes every particle and every emitter (their connections then report disconnected);
    /// the texture and the affectors stay.
    void clear();

    /// Number of living particles.
    std::size_t particleCount() const { return m_particles.size() - m_firstAlive; }

    /// Number of emitters still attached.
    std::size_t emitterCount() const { return m_emitters.size(); }

    /// The living particles, oldest first.
    const std::vector<Particle>& particles() const;

    /// Adds every particle to the batch, as drawing the system would draw it.
    void addTo(DrawBatch& batch) const;

private:
    /// An emitter with what decides its removal.
    struct EmitterSlot
    {
        ParticleEmitter emitter;                      ///< The emitter itself
        bool timed = false;                           ///< True when removed by time, not by connection
        sf::Time timeUntilRemoval;                    ///< Time left, for a timed emitter
        std::shared_ptr<Connection::Remover> remover; ///< Removes this slot; connections watch it
    };

    /// When a particle was released and when its life is over.
    struct Lifespan
    {
        std::uint64_t releasedIn; ///< Number of the update that released it, from 1
        sf::Int64 endsAt;         ///< Clock reading, in microseconds, from which it is dead
    };

    /// Draws every particle as a centred, rotated, scaled and tinted quad of the texture.
    void draw(sf::RenderTarget& target, sf::RenderStates states) const override;

    /// Writes the corners of the living particles' quads, four each in the order of quad::Corner;
    /// there must be a texture.
    void fillQuads(const std::vector<Particle>& living, sf::Vertex* corners) const;

    /// Records the life of a particle just released in the present update.
    void noteRelease(sf::Int64 endsAt);

    /// Drops the particles whose life is over at the present clock reading.
    void removeDead();

    /// Moves, ages and affects every living particle by the updates it is still owed.
    void catchUp() const;

    /// Forgets the dead particles at the front of the storage.
    void dropDeadFront() const;

    const sf::Texture* m_texture = nullptr;    ///< Texture of every particle
    mutable std::vector<Particle> m_particles; ///< Released particles, oldest first; dead before m_firstAlive
    mutable std::vector<Lifespan> m_lifespans; ///< Release and end of each particle of m_particles
    mutable std::size_t m_firstAlive = 0;      ///< Index of the first living particle
    bool m_endsInOrder = true;                 ///< The living particles die in storage order
    sf::Int64 m_earliestEnd = 0;               ///< Earliest end among the living, when not in order
    std::uint64_t m_updates = 0;               ///< Updates run so far
    sf::Int64 m_clock = 0;                     ///< Sum of the dt of every update, in microseconds
    sf::Time m_owedStep;                       ///< dt of the updates the particles are still owed
    mutable std::uint64_t m_caughtUpTo = 0;    ///< Every living particle has been through this update
    std::list<EmitterSlot> m_emitters;         ///< Emitters in the order added; a list keeps slots in place
    std::vector<Affector> m_affectors;         ///< Affectors in the order added
};
