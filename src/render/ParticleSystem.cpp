#include "render/ParticleSystem.hpp"

#include "render/DrawBatch.hpp"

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
    // The new affector changes particles only from the next update on.
    catchUp();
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
    // Every update the particles are owed has the same dt; a different one settles them first.
    if (dt != m_owedStep)
    {
        catchUp();
        m_owedStep = dt;
    }
    ++m_updates;

    // New particles first, so that they move and age with this update like the others.
    const sf::Int64 start = m_clock;
    for (auto slot = m_emitters.begin(); slot != m_emitters.end();)
    {
        const std::size_t released = m_particles.size();
        slot->emitter.emit(m_particles, dt);
        for (std::size_t i = released; i < m_particles.size(); ++i)
            noteRelease(start + m_particles[i].totalLifetime.asMicroseconds());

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

    // A particle has lived the clock's advance since it was released: it is dead once that
    // reaches its lifetime.
    m_clock += dt.asMicroseconds();
    removeDead();
}

void ParticleSystem::clear()
{
    m_emitters.clear();
    m_particles.clear();
    m_lifespans.clear();
    m_firstAlive = 0;
    m_endsInOrder = true;
    m_caughtUpTo = m_updates;
}

const std::vector<Particle>& ParticleSystem::particles() const
{
    catchUp();
    dropDeadFront();
    return m_particles;
}

void ParticleSystem::noteRelease(sf::Int64 endsAt)
{
    if (m_firstAlive < m_lifespans.size())
    {
        if (endsAt < m_lifespans.back().endsAt)
            m_endsInOrder = false;
        m_earliestEnd = std::min(m_earliestEnd, endsAt);
    }
    else
    {
        m_earliestEnd = endsAt;
    }
    m_lifespans.push_back({m_updates, endsAt});
}

void ParticleSystem::removeDead()
{
    if (m_endsInOrder)
    {
        // The dead are the oldest: they leave from the front, which is closed up now and then.
        while (m_firstAlive < m_lifespans.size() && m_lifespans[m_firstAlive].endsAt <= m_clock)
            ++m_firstAlive;
        if (m_firstAlive > 64 && m_firstAlive * 2 > m_lifespans.size())
            dropDeadFront();
    }
    else if (m_earliestEnd <= m_clock)
    {
        // Lifetimes differ: keep the living in order, and see whether they now die in order.
        std::size_t kept = 0;
        m_endsInOrder = true;
        for (std::size_t i = m_firstAlive; i < m_lifespans.size(); ++i)
        {
            if (m_lifespans[i].endsAt <= m_clock)
                continue;
            if (kept > 0 && m_lifespans[i].endsAt < m_lifespans[kept - 1].endsAt)
                m_endsInOrder = false;
            m_earliestEnd = kept > 0 ? std::min(m_earliestEnd, m_lifespans[i].endsAt) : m_lifespans[i].endsAt;
            m_particles[kept] = m_particles[i];
            m_lifespans[kept] = m_lifespans[i];
            ++kept;
        }
        m_particles.resize(kept);
        m_lifespans.resize(kept);
        m_firstAlive = 0;
    }

    if (m_firstAlive == m_lifespans.size())
    {
        m_particles.clear();
        m_lifespans.clear();
        m_firstAlive = 0;
        m_endsInOrder = true;
    }
}

void ParticleSystem::catchUp() const
{
    if (m_caughtUpTo == m_updates)
        return;

    // Each owed update as the update itself would have run it: move, age, then the affectors.
    const float seconds = m_owedStep.asSeconds();
    for (std::size_t i = m_firstAlive; i < m_particles.size(); ++i)
    {
        Particle& particle = m_particles[i];
        for (std::uint64_t u = std::max(m_caughtUpTo, m_lifespans[i].releasedIn - 1); u < m_updates; ++u)
        {
            particle.position += particle.velocity * seconds;
            particle.elapsedLifetime += m_owedStep;
            for (const Affector& affector : m_affectors)
                affector(particle, m_owedStep);
        }
    }
    m_caughtUpTo = m_updates;
}

void ParticleSystem::dropDeadFront() const
{
    m_particles.erase(m_particles.begin(), m_particles.begin() + static_cast<std::ptrdiff_t>(m_firstAlive));
    m_lifespans.erase(m_lifespans.begin(), m_lifespans.begin() + static_cast<std::ptrdiff_t>(m_firstAlive));
    m_firstAlive = 0;
}

void ParticleSystem::draw(sf::RenderTarget& target, sf::RenderStates states) const
{
    if (!m_texture || particles().empty())
        return;
    fillTriangles(m_vertices);
    states.texture = m_texture;
    target.draw(m_vertices.data(), m_vertices.size(), sf::Triangles, states);
}

void ParticleSystem::addTo(DrawBatch& batch) const
{
    if (!m_texture || particles().empty())
        return;
    // Written straight into the batch's storage, which goes to OpenGL as it is.
    fillTriangles(batch.beginRun(m_texture));
    batch.endRun();
}

void ParticleSystem::fillTriangles(std::vector<sf::Vertex>& vertices) const
{
    // Each particle gets the two triangles, and the very vertex positions, that a sprite of the
    // texture centred on it, rotated, scaled and tinted would get: the batch shows the same
    // pixels as drawing the particles one by one.
    const std::vector<Particle>& living = particles();
    const sf::Vector2f size(m_texture->getSize());
    const sf::Vector2f corners[6] = {{0.f, 0.f},    {0.f, size.y}, {size.x, 0.f},
                                     {0.f, size.y}, {size.x, 0.f}, {size.x, size.y}};

    vertices.resize(living.size() * 6);
    sf::Vertex* vertex = vertices.data();
    sf::Transformable placement;
    placement.setOrigin(size / 2.f);
    for (const Particle& particle : living)
    {
        placement.setPosition(particle.position);
        placement.setRotation(particle.rotation);
        placement.setScale(particle.scale);
        const sf::Transform& transform = placement.getTransform();
        // The corners shared by the two triangles are worked out once.
        const sf::Vector2f topLeft = transform.transformPoint(corners[0]);
        const sf::Vector2f bottomLeft = transform.transformPoint(corners[1]);
        const sf::Vector2f topRight = transform.transformPoint(corners[2]);
        const sf::Vector2f bottomRight = transform.transformPoint(corners[5]);
        const sf::Vector2f positions[6] = {topLeft, bottomLeft, topRight, bottomLeft, topRight, bottomRight};
        for (int i = 0; i < 6; ++i)
        {
            vertex->position = positions[i];
            vertex->color = particle.color;
            vertex->texCoords = corners[i];
            ++vertex;
        }
    }
}
