// SPDX-License-Identifier: GPL-3.0-or-later

#include "render/ParticleSystem.hpp"

#include "render/DrawBatch.hpp"

#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/Graphics/Texture.hpp>

#include <algorithm>
#include <cmath>
#include <limits>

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
    DrawBatch batch(target);
    batch.setTransform(states.transform);
    addTo(batch);
    batch.flush();
}

void ParticleSystem::addTo(DrawBatch& batch) const
{
    const std::vector<Particle>& living = particles();
    if (!m_texture || living.empty())
        return;
    // Written straight into the batch's storage, which goes to OpenGL as it is.
    fillQuads(living, batch.beginQuads(m_texture, living.size()));
    batch.endQuads();
}

void ParticleSystem::fillQuads(const std::vector<Particle>& living, sf::Vertex* corners) const
{
    // Each particle gets the very corners that a sprite of the texture centred on it, turned,
    // scaled and tinted would get, worked out with the arithmetic of sf::Transformable and
    // sf::Transform: the batch shows the same pixels as drawing the particles one by one.
    const sf::Vector2f size(m_texture->getSize());
    const sf::Vector2f origin = size / 2.f;
    const sf::Vector2f texCoords[4] = {{0.f, 0.f}, {0.f, size.y}, {size.x, 0.f}, {size.x, size.y}};

    // Neighbouring particles mostly share their rotation (a burst's are all unturned).
    float turned = std::numeric_limits<float>::quiet_NaN();
    float cosine = 1.f;
    float sine = 0.f;
    for (const Particle& particle : living)
    {
        if (!(particle.rotation == turned))
        {
            turned = particle.rotation;
            float degrees = static_cast<float>(std::fmod(turned, 360.0));
            if (degrees < 0.f)
                degrees += 360.f;
            // The graphics library's own rotation of a sprite, worked out as it does, so that a
            // particle covers the pixels its sprite would.
            const float angle = -degrees * 3.141592654f / 180.f;
            cosine = std::cos(angle);
            sine = std::sin(angle);
        }
        const sf::Vector2f scale = particle.scale;
        const float sxc = scale.x * cosine;
        const float syc = scale.y * cosine;
        const float sxs = scale.x * sine;
        const float sys = scale.y * sine;
        const float tx = -origin.x * sxc - origin.y * sys + particle.position.x;
        const float ty = origin.x * sxs - origin.y * syc + particle.position.y;
        for (int i = 0; i < 4; ++i)
        {
            const sf::Vector2f c = texCoords[i];
            corners->position = sf::Vector2f(sxc * c.x + sys * c.y + tx, -sxs * c.x + syc * c.y + ty);
            corners->color = particle.color;
            corners->texCoords = c;
            ++corners;
        }
    }
}
