// SPDX-License-Identifier: GPL-3.0-or-later

#include "session/SpeculationRecorder.hpp"

#include "sim/Projectile.hpp"

void SpeculationRecorder::watch(const std::list<Projectile>& projectiles)
{
    m_trails.clear();
    // Only the address is kept: the list must outlive its use here, and watch must come before any
    // trail goes, since trailGone reads the list without a null test.
    m_projectiles = &projectiles;
}

void SpeculationRecorder::followTrail(Entity& entity)
{
    // The remover drops its own slot once it has written the trail's going down.
    m_trails.emplace_back();
    // The slot exists before its remover, so that the remover can capture it and erase it later.
    const auto slot = std::prev(m_trails.end());
    const Entity* followed = &entity;
    *slot = std::make_shared<Connection::Remover>(
        [this, slot, followed]
        {
            trailGone(followed);
            m_trails.erase(slot);
        });
    entity.trail = Connection(*slot);
}

void SpeculationRecorder::attachTrail(Entity& entity)
{
    // followTrail alone writes no event when a trail starts; here the attaching is recorded too.
    followTrail(entity);
    SpeculatedStretch::Event event;
    event.kind = SpeculatedStretch::Event::TrailAttached;
    write(event);
}

void SpeculationRecorder::emitEffect(EffectType type, float x, float y)
{
    SpeculatedStretch::Event event;
    event.kind = SpeculatedStretch::Event::Effect;
    event.effect = type;
    event.point = {x, y};
    write(event);
}

void SpeculationRecorder::humanBitten(sf::Vector2f position)
{
    SpeculatedStretch::Event event;
    event.kind = SpeculatedStretch::Event::Bitten;
    event.point = position;
    write(event);
}

void SpeculationRecorder::write(const SpeculatedStretch::Event& event)
{
    // With no stretch set, the event is dropped.
    if (m_stretch)
        m_stretch->events.push_back(event);
}

void SpeculationRecorder::trailGone(const Entity* entity)
{
    // A projectile's trail is disconnected while it still lies in the list, just before it leaves.
    std::uint32_t place = 0;
    // The place counts from 0 in list order: the third projectile gives 2, and one not in the list
    // gives the list's size.
    for (const Projectile& projectile : *m_projectiles)
    {
        if (&projectile == entity)
            break;
        ++place;
    }
    SpeculatedStretch::Event event;
    event.kind = SpeculatedStretch::Event::TrailGone;
    event.place = place;
    write(event);
}
