// SPDX-License-Identifier: GPL-3.0-or-later

#include "sim/World.hpp"

#include "sim/Angles.hpp"
#include "sim/DefenceRules.hpp"
#include "sim/LowestBit.hpp"
#include "sim/NearestCandidate.hpp"
#include "sim/TimeArithmetic.hpp"

#include <algorithm>
#include <cmath>
#include <optional>

namespace
{
/// Tile under a position, or none left of or above the map, where nothing is seen from or into.
/// A tile right of or below the map is given: the line of sight refuses it.
std::optional<TileCoords> sightTile(sf::Vector2f position)
{
    const int column = TileMap::tileIndex(position.x);
    const int row = TileMap::tileIndex(position.y);
    if (column < 0 || row < 0)
        return std::nullopt;
    return TileCoords{static_cast<unsigned>(column), static_cast<unsigned>(row)};
}
} // namespace

void World::updateTurrets(sf::Time dt)
{
    // The walls stand as they are while the turrets aim: the first turret that looks follows
    // them for all.
    m_turretsLooking = true;
    m_sightFollowed = false;
    for (Turret& turret : state.turrets)
        fireTurret(turret, dt);
    m_turretsLooking = false;
    m_sightFollowed = false;
}

TileOccupants& World::zombiesByTile()
{
    // In a step the zombies' turn, which comes first, listed them; a rule checked on its own
    // lists them anew.
    if (!m_stepping)
        m_zombieTiles.build(state.zombies, state.tileMap.side);
    return m_zombieTiles;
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
    const std::optional<TileCoords> turretTile = sightTile(turret.position);
    if (!turretTile)
        return nullptr;
    // The tile map may have changed since last looked at.
    if (!m_turretsLooking || !m_sightFollowed)
    {
        m_sight.follow(state.tileMap);
        m_sightFollowed = m_turretsLooking;
    }
    TileOccupants& zombies = zombiesByTile();

    // The nearest zombie in range and in sight, the first in container order among equally near
    // ones. Sight goes by tiles: only the zombies on tiles of the square around the turret's tile
    // are looked at, a row at a time, and only those of tiles not known to be hidden. A sight
    // line, the costly part, is only asked for a tile whose nearest zombie would be nearer than
    // the best so far. A zombie off the map is seen from no tile of it.
    const std::int32_t sight = m_sight.prepare(turretTile->column, turretTile->row);
    if (sight < 0)
        return findTargetOffTheMap(turret, *turretTile);
    zombies.markOccupied();
    const int reach = static_cast<int>(SightCache::Reach);
    const int side = static_cast<int>(state.tileMap.side);
    const int firstColumn = static_cast<int>(turretTile->column) - reach;
    const int firstRow = static_cast<int>(turretTile->row) - reach;
    int best = -1;
    float bestDistance = 0.f;
    for (int row = std::max(firstRow, 0); row < side && row < firstRow + static_cast<int>(SightCache::WindowSide);
         ++row)
    {
        const unsigned squareRow = static_cast<unsigned>(row - firstRow);
        std::uint32_t tiles = zombies.occupiedFrom(row, firstColumn);
        if (tiles != 0)
            tiles &= SightCache::inRange(squareRow) & ~m_sight.hiddenAmong(sight, squareRow, tiles);
        for (; tiles != 0; tiles &= tiles - 1)
        {
            const unsigned bit = lowestBit(tiles);
            const int column = firstColumn + static_cast<int>(bit);
            // The tile's nearest zombie in range, the first in container order among equally near.
            int nearest = -1;
            float nearestDistance = 0.f;
            for (int index = zombies.first(static_cast<std::uint32_t>(row * side + column)); index >= 0;
                 index = zombies.next(index))
            {
                const float distance =
                    squaredDistance(turret.position, state.zombies[static_cast<std::size_t>(index)].position);
                if (distance < TurretSquaredRange && comesBefore(distance, index, nearestDistance, nearest))
                {
                    nearest = index;
                    nearestDistance = distance;
                }
            }
            if (nearest < 0 || !comesBefore(nearestDistance, nearest, bestDistance, best))
                continue;
            if (m_sight.seenAmong(state.tileMap, sight, turretTile->column, turretTile->row, squareRow, 1u << bit))
            {
                best = nearest;
                bestDistance = nearestDistance;
            }
        }
    }
    return best >= 0 ? &state.zombies[static_cast<std::size_t>(best)] : nullptr;
}

Creature* World::findTargetOffTheMap(const Turret& turret, TileCoords turretTile)
{
    // Every zombie in range is asked for a sight line of its own.
    NearestCandidate<Creature> search(turret.position, TurretSquaredRange);
    for (Creature& zombie : state.zombies)
    {
        const std::optional<TileCoords> tile = sightTile(zombie.position);
        if (tile && squaredDistance(turret.position, zombie.position) < TurretSquaredRange &&
            m_sight.sees(state.tileMap, turretTile.column, turretTile.row, tile->column, tile->row))
            search.offer(zombie);
    }
    return search.nearest();
}

bool World::turretSees(TileCoords turret, TileCoords target) const
{
    return state.tileMap.lineOfSight(turret.column, turret.row, target.column, target.row);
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
    // The zombies stand still while the mines go off: sorted into cells once, each mine looks only
    // at those of the cells around it, however many mines and zombies the map holds.
    m_zombieGrid.build(state.zombies, mapSide());
    for (Mine& mine : state.mines)
        triggerMine(mine);
}

void World::triggerMine(Mine& mine)
{
    // Zombies already killed in this step still set a mine off.
    const int index = m_zombieGrid.nearest(mine.position, MineTriggerSquaredDistance);
    if (index < 0)
        return;
    Creature& zombie = state.zombies[static_cast<std::size_t>(index)];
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
    // The zombies stand still while the projectiles hit: each projectile looks only at those on
    // the tiles around it. It touches a zombie whose centre is nearer than the sum of their radii.
    const TileOccupants& zombies = zombiesByTile();
    const float reach = ProjectileReach;
    for (Projectile& projectile : state.projectiles)
    {
        // A projectile hurts at most one zombie: the first living one in order that it touches,
        // not the nearest, as its hit uses it up.
        if (projectile.isDead())
            continue;
        const int index = zombies.firstWithin(state.zombies, projectile.position, reach * reach,
                                              [this](int candidate)
                                              { return !state.zombies[static_cast<std::size_t>(candidate)].isDead(); });
        if (index < 0)
            continue;
        Creature& zombie = state.zombies[static_cast<std::size_t>(index)];
        playSound("zombie-hit.wav");
        zombie.health -= ProjectileDamage;
        projectile.health = 0;
        if (zombie.isDead())
            m_renderer.emitEffect(Death, zombie.position.x, zombie.position.y);
    }
}
