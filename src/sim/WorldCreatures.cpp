// SPDX-License-Identifier: GPL-3.0-or-later

#include "sim/World.hpp"

#include "sim/Angles.hpp"
#include "sim/CreatureRules.hpp"
#include "sim/DefenceRules.hpp"
#include "sim/NearestCandidate.hpp"
#include "sim/TimeArithmetic.hpp"
#include "sim/WallNeighbours.hpp"

#include <cmath>

namespace
{
/// How near a zombie's centre comes to a turret's or a barricade's before it hits it: the sum of
/// their radii, which zombie.radius() + building.radius() gives for each of them.
constexpr float TurretOrBarricadeReach = CreatureRadius + BuildingRadius;

/// Whether the entity's bounding square overlaps tile (c, r) with a positive area: what
/// Rect::intersects tells of the two, reduced to its comparisons. Both sides are positive, so
/// each rectangle's near edge is its left (top) one and no edge needs ordering; a rectangle whose
/// far edge rounds onto its near one overlaps nothing, as there.
bool overlapsTile(const Rect& bounds, int column, int row)
{
    const Rect tile = TileMap::tileRect(column, row);
    const float right = bounds.left + bounds.width;
    const float bottom = bounds.top + bounds.height;
    const float tileRight = tile.left + tile.width;
    const float tileBottom = tile.top + tile.height;
    return bounds.left < right && tile.left < tileRight && bounds.left < tileRight && tile.left < right &&
           bounds.top < bottom && tile.top < tileBottom && bounds.top < tileBottom && tile.top < bottom;
}

/// Most columns and rows whose tile edges are whole floats to spare: there, the edge a tile shares
/// with its neighbour is the same float worked out from either tile.
constexpr int ExactEdgeTiles = 1 << 16;

/// Of the two sides of a tile along one axis given (bit 0 the near side, bit 1 the far one),
/// those across which a bounding square reaches out of the tile, from its near edge and of its
/// size along that axis, the tile's near edge given.
inline unsigned sidesReachedAlong(unsigned sides, float squareEdge, float squareSize, float tileEdge)
{
    unsigned reached = 0;
    if ((sides & 1u) && squareEdge < tileEdge)
        reached |= 1u;
    if ((sides & 2u) && tileEdge + static_cast<float>(TileSize) < squareEdge + squareSize)
        reached |= 2u;
    return reached;
}

/// Of the given sides of tile (c, r) (bits in the order of WallNeighbours::Sides), those across
/// which a bounding square reaches out of the tile: only a tile on such a side can overlap it. Of
/// the comparisons overlapsTile makes with that tile, it is the one its facing edge is in; within
/// ExactEdgeTiles that edge is the tile's own, so the sides it rules out are ruled out exactly.
/// Farther off, every side given is left to overlapsTile. Only the sides given are compared:
/// most creatures beside a wall have one or two.
inline unsigned sidesReached(const Rect& bounds, int column, int row, unsigned sides)
{
    const unsigned span = 2u * ExactEdgeTiles;
    if (static_cast<unsigned>(column + ExactEdgeTiles) >= span || static_cast<unsigned>(row + ExactEdgeTiles) >= span)
        return sides;
    unsigned reached = 0;
    if (sides & 3u)
        reached |= sidesReachedAlong(sides, bounds.left, bounds.width, TileMap::tileRect(column, row).left);
    if (sides & 12u)
        reached |= sidesReachedAlong(sides >> 2, bounds.top, bounds.height, TileMap::tileRect(column, row).top) << 2;
    return reached;
}

/// Bounces an entity with that bounding square, standing on tile (c, r), off the walls on the
/// given sides (one bit each, in the order of WallNeighbours::Sides) that it overlaps.
void bounceOffSides(Entity& entity, const Rect& bounds, int column, int row, unsigned sides)
{
    bool touched = false;
    for (unsigned i = 0; (sides >> i) != 0; ++i)
    {
        const WallNeighbours::Side& side = WallNeighbours::Sides[i];
        if ((sides & (1u << i)) && overlapsTile(bounds, column + side.dc, row + side.dr))
        {
            World::bounce(entity, {side.normalX, side.normalY});
            touched = true;
        }
    }
    if (touched)
        entity.onCollision(Wall);
}

/// Bounces an entity of the given radius, its own, standing on tile (c, r) off the walls among
/// the four tiles around it (one bit each, in the order of WallNeighbours::Sides). Most creatures
/// beside a wall stand clear of it: only the sides the square reaches across are looked at
/// closely, in their order.
inline void bounceOffWalls(Entity& entity, float radius, int column, int row, unsigned walls)
{
    const Rect bounds = Entity::squareAround(entity.position, radius);
    if (const unsigned near = sidesReached(bounds, column, row, walls))
        bounceOffSides(entity, bounds, column, row, near);
}

/// Bounces an entity of the given radius, its own, standing on tile (c, r), off the walls beside
/// that tile, as they stand in the walls followed. Always inline, as every creature asks it at
/// every step and most stand by no wall: GCC would otherwise leave it out of the zombies' turn,
/// which then counts more instructions.
[[gnu::always_inline]] inline void keepOffWalls(const WallNeighbours& walls, const TileMap& tileMap, Entity& entity,
                                                float radius, int column, int row)
{
    if (const unsigned beside = walls.at(tileMap, column, row))
        bounceOffWalls(entity, radius, column, row, beside);
}

/// The same for an entity on the tile under its position.
[[gnu::always_inline]] inline void keepOffWalls(const WallNeighbours& walls, const TileMap& tileMap, Entity& entity,
                                                float radius)
{
    // Signed tile coordinates: beyond the grid every tile reads as a wall, so an open map edge
    // bounces like a wall and nothing wraps around.
    keepOffWalls(walls, tileMap, entity, radius, TileMap::tileIndex(entity.position.x),
                 TileMap::tileIndex(entity.position.y));
}

/// True when the zombie's attack cooldown lets a bite sound or a building hit happen; it then
/// starts anew. Bites and building hits share it.
bool attackReady(Creature& zombie, sf::Time dt)
{
    if (!cooledDown(zombie.attackCooldown, dt))
        return false;
    zombie.attackCooldown = AttackCooldown;
    return true;
}

/// Sets the zombie chasing the target, unless it still holds its heading after a wall bounce.
void chase(Creature& zombie, sf::Vector2f target)
{
    if (zombie.mode == Avoiding && microsecondsOf(zombie.avoidTime) > 0)
        return;
    zombie.mode = Chasing;
    zombie.target = target;
}
} // namespace

void World::updateCreatures(sf::Time dt)
{
    const WallNeighbours& walls = m_index.followWalls(state.tileMap);
    moveZombies(dt);

    for (Creature& human : state.humans)
    {
        human.update(dt);
        keepOffWalls(walls, state.tileMap, human, human.radius());
    }

    for (Projectile& projectile : state.projectiles)
    {
        projectile.update(dt);
        keepOffWalls(walls, state.tileMap, projectile, projectile.radius());
        projectile.update(dt);
    }
}

// Inline, as every zombie near a building goes for it at every step.
inline void World::goForBuilding(Creature& zombie, Entity& building, float reach, sf::Time dt)
{
    if (reach * reach > squaredDistance(zombie.position, building.position))
    {
        zombie.mode = Attacking;
        if (attackReady(zombie, dt))
            hitBuilding(zombie, building);
    }
    else
    {
        chase(zombie, building.position);
    }
}

void World::moveZombies(sf::Time dt)
{
    // Humans and buildings do not move (and humans stay, even when bitten) until every zombie
    // has had its turn.
    m_index.startZombieTurn(state);

    // Zombies made from bitten humans join only after every zombie of this step has moved. Each
    // moves, goes for a human or else a building, moves again and bounces.
    // The container stays as it is through their turn, so its storage is looked up once.
    m_newZombies.clear();
    const WallNeighbours& walls = m_index.walls();
    Creature* const zombies = state.zombies.data();
    const std::size_t zombieCount = state.zombies.size();
    for (std::size_t i = 0; i < zombieCount; ++i)
    {
        Creature& zombie = zombies[i];
        zombie.update(dt);
        if (!(m_index.mayNoticeHuman(zombie.position) && seekHuman(zombie, m_newZombies, dt)))
        {
            Entity* building = m_index.nearestBuilding(zombie, state);
            if (building)
                goForBuilding(zombie, *building, TurretOrBarricadeReach, dt);
            else
                zombie.mode = Idle;
        }
        zombie.update(dt);
        // A bounce turns the zombie without moving it: it ends its turn on this tile.
        const int column = TileMap::tileIndex(zombie.position.x);
        const int row = TileMap::tileIndex(zombie.position.y);
        keepOffWalls(walls, state.tileMap, zombie, zombie.radius(), column, row);
        m_index.zombieEnded(i, column, row);
    }
    // The bitten humans join the list: the zombies stand where they are listed until the next
    // step's turn, and the defences of this step look for them there.
    state.zombies.insert(state.zombies.end(), m_newZombies.begin(), m_newZombies.end());
    m_index.endZombieTurn(state.zombies, zombieCount);
}

bool World::seekHuman(Creature& zombie, std::vector<Creature>& newZombies, sf::Time dt)
{
    if (state.humans.empty())
        return false;
    Creature* human = m_index.nearestHuman(zombie, state);
    if (!human)
        return false;
    if (squaredDistance(zombie.position, human->position) < BiteSquaredDistance)
        bite(zombie, *human, newZombies, dt);
    chase(zombie, human->position);
    return true;
}

void World::bite(Creature& zombie, Creature& human, std::vector<Creature>& newZombies, sf::Time dt)
{
    // The cooldown only paces the sound; the bite happens every time.
    if (attackReady(zombie, dt))
        playSound("zombie-attack.wav");
    m_renderer.emitEffect(Infection, human.position.x, human.position.y);
    m_bites.humanBitten(human.position);
    newZombies.emplace_back(Zombie, human.position, human.rotation);
    human.health = 0;
}

void World::attackBuilding(Creature& zombie, Entity& building, sf::Time dt)
{
    goForBuilding(zombie, building, zombie.radius() + building.radius(), dt);
}

void World::hitBuilding(const Creature& zombie, Entity& building)
{
    playSound("zombie-turret.wav");
    building.health -= BuildingHitDamage;
    m_renderer.emitEffect(Impact, zombie.position.x, zombie.position.y);
    if (building.isDead())
        playSound("turret-destroy.wav");
}

void World::collideWithWalls(Entity& entity)
{
    // The map may have changed since the update steps last followed it.
    const int column = TileMap::tileIndex(entity.position.x);
    const int row = TileMap::tileIndex(entity.position.y);
    if (const unsigned walls = WallNeighbours::around(state.tileMap, column, row))
        bounceOffWalls(entity, entity.radius(), column, row, walls);
}

void World::bounce(Entity& entity, sf::Vector2f normal)
{
    const sf::Vector2f heading = entity.direction();
    const float speed = entity.speed();
    sf::Vector2f velocity(heading.x * speed, heading.y * speed);
    if ((normal.x < 0.f && velocity.x > 0.f) || (normal.x > 0.f && velocity.x < 0.f))
        velocity.x = -velocity.x;
    if ((normal.y < 0.f && velocity.y > 0.f) || (normal.y > 0.f && velocity.y < 0.f))
        velocity.y = -velocity.y;
    if (velocity == sf::Vector2f())
        return;
    entity.rotation = std::atan2(velocity.y, velocity.x) * DegreesPerRadian;
}
