#include "render/ParticleSystem.hpp"

#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/Graphics/Texture.hpp>
#include <SFML/Graphics/Transformable.hpp>

#include <algorithm>

void ParticleSystem::setTexture(const sf::Texture& texture)
{
    m_texture = &texture;
}

void ParticleSystem::addAffector(Affector affector)
{
    m_affectors.push_back(std::move(affector));
}

Connection ParticleSystem::addEmitter(const ParticleEmitter& emitter)
{
    m_emitters.push_back({emitter, false, sf::Time::Zero, nullptr});
    const auto slot = std::prev(m_emitters.end());
    slot->remover = std::make_shared<Connection::Remover>([this, slot] { m_emitters.erase(slot); });
    return Connection(slot->remover);
}

void ParticleSystem::addEmitter(const ParticleEmitter& emitter, sf::Time timeUntilRemoval)
{
    m_emitters.push_back({emitter, true, timeUntilRemoval, nullptr});
}

void ParticleSystem::update(sf::Time dt)
{
    // New particles first, so that they move and age with this update like the others.
    for (auto slot = m_emitters.begin(); slot != m_emitters.end();)
    {
        slot->emitter.emit(m_particles, dt);
        if (slot->timed)
        {
            slot->timeUntilRemoval -= dt;
            if (slot->timeUntilRemoval <= sf::Time::Zero)
            {
                slot = m_emitters.erase(slot);
                continue;
            }
        }
        ++slot;
    }

    const float seconds = dt.asSeconds();
    for (Particle& particle : m_particles)
    {
        particle.position += particle.velocity * seconds;
        particle.elapsedLifetime += dt;
    }

    const auto dead = [](const Particle& particle) { return particle.elapsedLifetime >= particle.totalLifetime; };
    m_particles.erase(std::remove_if(m_particles.begin(), m_particles.end(), dead), m_particles.end());

    for (const Affector& affector : m_affectors)
        for (Particle& particle : m_particles)
            affector(particle, dt);
}

void ParticleSystem::draw(sf::RenderTarget& target, sf::RenderStates states) const
{
    if (!m_texture || m_particles.empty())
        return;

    // Each particle gets the two triangles, and the very vertex positions, that a sprite of the
    // texture centred on it, rotated, scaled and tinted would get: the batch shows the same
    // pixels as drawing the particles one by one.
    const sf::Vector2f size(m_texture->getSize());
    const sf::Vector2f corners[6] = {{0.f, 0.f},    {0.f, size.y}, {size.x, 0.f},
                                     {0.f, size.y}, {size.x, 0.f}, {size.x, size.y}};

    m_vertices.setPrimitiveType(sf::Triangles);
    m_vertices.resize(m_particles.size() * 6);
    std::size_t v = 0;
    sf::Transformable placement;
    placement.setOrigin(size / 2.f);
    for (const Particle& particle : m_particles)
    {
        placement.setPosition(particle.position);
        placement.setRotation(particle.rotation);
        placement.setScale(particle.scale);
        const sf::Transform& transform = placement.getTransform();
        for (const sf::Vector2f& corner : corners)
            m_vertices[v++] = sf::Vertex(transform.transformPoint(corner), particle.color, corner);
    }

    states.texture = m_texture;
    target.draw(m_vertices, states);
}
