#pragma once

#include "render/Particle.hpp"
#include "render/ParticleEmitter.hpp"
#include "sim/Connection.hpp"

#include <SFML/Graphics/Drawable.hpp>
#include <SFML/Graphics/VertexArray.hpp>
#include <SFML/System/Time.hpp>

#include <cstddef>
#include <functional>
#include <list>
#include <memory>
#include <vector>

namespace sf
{
class Texture;
}

/// The particles of the game with the emitters that release them and the affectors that change them.
///
/// Each update first lets every emitter release the particles owed for dt, then moves and ages
/// every particle (the new ones included), drops those whose life is over and applies the
/// affectors to the rest. All particles are drawn with one texture, in one batch.
class ParticleSystem : public sf::Drawable
{
public:
    /// Changes a living particle during an update.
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

    /// Number of living particles.
    std::size_t particleCount() const { return m_particles.size(); }

    /// Number of emitters still attached.
    std::size_t emitterCount() const { return m_emitters.size(); }

    /// The living particles, oldest first.
    const std::vector<Particle>& particles() const { return m_particles; }

private:
    /// An emitter with what decides its removal.
    struct EmitterSlot
    {
        ParticleEmitter emitter;                      ///< The emitter itself
        bool timed = false;                           ///< True when removed by time, not by connection
        sf::Time timeUntilRemoval;                    ///< Time left, for a timed emitter
        std::shared_ptr<Connection::Remover> remover; ///< Removes this slot; connections watch it
    };

    /// Draws every particle as a centred, rotated, scaled and tinted quad of the texture.
    void draw(sf::RenderTarget& target, sf::RenderStates states) const override;

    const sf::Texture* m_texture = nullptr; ///< Texture of every particle
    std::vector<Particle> m_particles;      ///< Living particles, oldest first
    std::list<EmitterSlot> m_emitters;      ///< Emitters in the order added; a list keeps slots in place
    std::vector<Affector> m_affectors;      ///< Affectors in the order added
    mutable sf::VertexArray m_vertices;     ///< Vertices of the last draw, kept for their storage
};
