// SPDX-License-Identifier: GPL-3.0-or-later

#include "session/WorkAheadRecorder.hpp"

#include "sim/Projectile.hpp"

// Turns what a stepped world asks for into events appended to the current stretch. Each trail is a
// remover owned by the recorder and held weakly by its entity; disconnecting it writes the event
// and then frees the remover. The projectile list must be given before a trail goes, as its place
// is looked up there.
void WorkAheadRecorder::watch(const std::list<Projectile>& projectiles)
{
    m_trails.clear();
    m_projectiles = &projectiles;
}

void WorkAheadRecorder::followTrail(Entity& entity)
{
    // The remover drops its own slot once it has written the trail's going down.
    m_trails.emplace_back();
    // The slot is made first so that the remover can capture it; list iterators stay valid while
    // other trails come and go.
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

void WorkAheadRecorder::attachTrail(Entity& entity)
{
    followTrail(entity);
    WorkedOutStretch::Event event;
    event.kind = WorkedOutStretch::Event::TrailAttached;
    write(event);
}

void WorkAheadRecorder::emitEffect(EffectType type, float x, float y)
{
    WorkedOutStretch::Event event;
    event.kind = WorkedOutStretch::Event::Effect;
    event.effect = type;
    event.point = {x, y};
    write(event);
}

void WorkAheadRecorder::humanBitten(sf::Vector2f position)
{
    WorkedOutStretch::Event event;
    event.kind = WorkedOutStretch::Event::Bitten;
    event.point = position;
    write(event);
}

void WorkAheadRecorder::write(const WorkedOutStretch::Event& event)
{
    if (m_stretch)
        m_stretch->events.push_back(event);
}

void WorkAheadRecorder::trailGone(const Entity* entity)
{
    // A projectile's trail is disconnected while it still lies in the list, just before it leaves.
    std::uint32_t place = 0;
    // Matched by address: the third projectile gets place 2, and one not found gets the list's
    // size.
    for (const Projectile& projectile : *m_projectiles)
    {
        if (&projectile == entity)
            break;
        ++place;
    }
    WorkedOutStretch::Event event;
    event.kind = WorkedOutStretch::Event::TrailGone;
    event.place = place;
    write(event);
}
