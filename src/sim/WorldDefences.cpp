// SPDX-License-Identifier: GPL-3.0-or-later

#include "sim/World.hpp"

#include "sim/Angles.hpp"
#include "sim/DefenceRules.hpp"
#include "sim/TimeArithmetic.hpp"

#include <algorithm>
#include <cmath>

void World::updateTurrets(sf::Time dt)
{
    // The walls stand as they are while the turrets aim: the first turret that looks follows
    // them for all.
    m_index.startTurrets();
    for (Turret& turret : state.turrets)
        fireTurret(turret, dt);
    m_index.endTurrets();
}

void World::fireTurret(Turret& turret, sf::Time dt)
{
    if (!cooledDown(turret.reload, dt))
        return;
    // Without a target the reload stays at zero and the turret looks again in the next step.
    turret.reload = sf::Time::Zero;
    Creature* zombie = findTarget(turret);
    if (!zombie)
        return;
    playSound("turret-shoot.wav");
    turret.reload = TurretReload;
    turret.rotation = aimAt(turret, *zombie, TurretLeadTime);
    addProjectile(turret);
}

Creature* World::findTarget(const Turret& turret)
{
    return m_index.turretTarget(turret, state);
}

bool World::turretSees(TileCoords turret, TileCoords target) const
{
    return PlainRules::sees(state.tileMap, turret, target);
}

std::vector<TileCoords> World::turretSight(TileCoords turret) const
{
    std::vector<TileCoords> tiles;
    const TileMap& map = state.tileMap;
    if (turret.column >= map.side || turret.row >= map.side)
        return tiles;

    // Only the tiles of the square around the turret's reach can lie within it.
    const unsigned reach = static_cast<unsigned>(TurretRange / static_cast<float>(TileSize)) + 1;
    const sf::Vector2f centre = TileMap::tileCentre(turret.column, turret.row);
    for (unsigned row = turret.row > reach ? turret.row - reach : 0; row <= turret.row + reach && row < map.side; ++row)
    {
        for (unsigned column = turret.column > reach ? turret.column - reach : 0;
             column <= turret.column + reach && column < map.side; ++column)
        {
            const TileCoords tile{column, row};
            if (squaredDistance(centre, TileMap::tileCentre(column, row)) < TurretSquaredRange &&
                map.at(column, row) != Wall && turretSees(turret, tile))
                tiles.push_back(tile);
        }
    }
    return tiles;
}

float World::aimAt(const Turret& turret, const Creature& zombie, sf::Time lead)
{
    const sf::Vector2f ahead = zombie.position + zombie.direction() * zombie.speed() * lead.asSeconds();
    if (ahead == turret.position)
        return turret.rotation; // no direction to turn to
    return std::atan2(ahead.y - turret.position.y, ahead.x - turret.position.x) * DegreesPerRadian;
}

void World::addProjectile(const Turret& turret)
{
    Projectile projectile;
    projectile.position = turret.position;
    projectile.rotation = turret.rotation;
    projectile.health = ProjectileHealth;
    projectile.lifetime = ProjectileLifetime;
    state.projectiles.push_back(projectile);
    // The trail follows the projectile where it lies in the list, which never moves it.
    m_renderer.attachTrail(state.projectiles.back());
}

void World::updateMines()
{
    if (state.mines.empty())
        return;
    // The zombies stand still while the mines go off.
    m_index.startMines(state);
    for (Mine& mine : state.mines)
        triggerMine(mine);
}

void World::triggerMine(Mine& mine)
{
    // Zombies already killed in this step still set a mine off.
    Creature* const nearest = m_index.mineTarget(mine, state);
    if (!nearest)
        return;
    Creature& zombie = *nearest;
    playSound("mine-destroy.wav");
    zombie.health = 0;
    mine.health = 0;
    m_renderer.emitEffect(Death, zombie.position.x, zombie.position.y);
    m_renderer.emitEffect(Explosion, mine.position.x, mine.position.y);
}

void World::updateProjectileHits()
{
    if (std::none_of(state.projectiles.begin(), state.projectiles.end(),
                     [](const Projectile& projectile) { return !projectile.isDead(); }))
        return;
    // The zombies stand still while the projectiles hit.
    for (Projectile& projectile : state.projectiles)
    {
        // A projectile hurts at most one zombie: the first living one in order that it touches,
        // not the nearest, as its hit uses it up.
        if (projectile.isDead())
            continue;
        Creature* const touched = m_index.projectileTarget(projectile, state);
        if (!touched)
            continue;
        Creature& zombie = *touched;
        playSound("zombie-hit.wav");
        zombie.health -= ProjectileDamage;
        projectile.health = 0;
        if (zombie.isDead())
            m_renderer.emitEffect(Death, zombie.position.x, zombie.position.y);
    }
}
