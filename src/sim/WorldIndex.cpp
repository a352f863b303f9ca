// SPDX-License-Identifier: GPL-3.0-or-later

#include "sim/WorldIndex.hpp"

#include "sim/CreatureRules.hpp"
#include "sim/DefenceRules.hpp"
#include "sim/LowestBit.hpp"

#include <algorithm>
#include <optional>

namespace
{
/// Squared distance within which a zombie first looks for a building, before it looks as far as
/// NoticeDistance: a tile and a half, so that a zombie beside a building finds it among few.
constexpr float BuildingNearLook = 1.5f * TileSize * 1.5f * TileSize;

/// Number of turrets and barricades from which the zombies' search for the nearest one goes by
/// the cells around them: with fewer, each tile's list of those near it is kept, which costs
/// little to make again when one comes or goes.
constexpr std::size_t BuildingsWorthSorting = 48;

/// Number of humans from which the zombies' search for the nearest one goes by the cells around
/// them: with fewer, looking at every human costs less than sorting them into cells.
constexpr std::size_t HumansWorthSorting = 16;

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

void WorldIndex::startZombieTurn(const WorldState& state)
{
    // Humans do not move (and stay, even when bitten) until every zombie has had its turn. A
    // zombie beyond their span has none within NoticeDistance; with many humans about, the
    // others look for them in the cells around themselves.
    m_humanSpan = Span();
    m_humanSpan.addPositionsOf(state.humans);
    m_humanSpan.widenFor(NoticeDistance);
    m_sortHumans = state.humans.size() >= HumansWorthSorting;
    m_humansSorted = false;

    // Buildings do not move either: a zombie beyond their span has none within NoticeDistance.
    followBuildings(state);
    m_buildingSpan = Span();
    m_buildingSpan.addPositionsOf(state.turrets);
    m_buildingSpan.addPositionsOf(state.barricades);
    m_buildingSpan.widenFor(NoticeDistance);

    m_zombieTiles.clear(state.tileMap.side, state.zombies.size());
}

void WorldIndex::endZombieTurn(const std::vector<Creature>& zombies, std::size_t firstNew)
{
    m_sortHumans = false;
    m_humansSorted = false;
    m_zombieTiles.extend(zombies.size());
    for (std::size_t i = firstNew; i < zombies.size(); ++i)
        m_zombieTiles.add(static_cast<int>(i), zombies[i].position);
}

void WorldIndex::followBuildings(const WorldState& state)
{
    // Turrets first, so that they come first among equally near buildings. The grid sorts them
    // again only when one has come, gone or moved.
    m_buildingPositions.clear();
    for (const Turret& turret : state.turrets)
        m_buildingPositions.push_back(turret.position);
    for (const Barricade& barricade : state.barricades)
        m_buildingPositions.push_back(barricade.position);
    m_sortBuildings = m_buildingPositions.size() >= BuildingsWorthSorting;
    if (m_sortBuildings)
        m_buildingGrid.build(m_buildingPositions, mapSide(state));
    else
        m_nearbyBuildings.follow(m_buildingPositions, state.tileMap.side, NoticeDistance);
}

Entity* WorldIndex::nearestBuildingAnywhere(const Creature& zombie, WorldState& state)
{
    if (m_sortBuildings)
    {
        const int index =
            m_buildingGrid.nearestLookingNearFirst(zombie.position, BuildingNearLook, NoticeSquaredDistance);
        return index >= 0 ? &building(state, static_cast<std::size_t>(index)) : nullptr;
    }
    NearestCandidate<Entity> search(zombie.position, NoticeSquaredDistance);
    for (Turret& turret : state.turrets)
        search.offer(turret);
    for (Barricade& barricade : state.barricades)
        search.offer(barricade);
    return search.nearest();
}

void WorldIndex::startTurrets()
{
    m_turretsLooking = true;
    m_sightFollowed = false;
}

void WorldIndex::endTurrets()
{
    m_turretsLooking = false;
    m_sightFollowed = false;
}

TileOccupants& WorldIndex::zombiesByTile(const WorldState& state)
{
    // In a step the zombies' turn, which comes first, listed them; a rule checked on its own
    // lists them anew.
    if (!m_stepping)
        m_zombieTiles.build(state.zombies, state.tileMap.side);
    return m_zombieTiles;
}

Creature* WorldIndex::turretTarget(const Turret& turret, WorldState& state)
{
    if (PlainRulesOnly)
        return PlainRules::turretTarget(state.tileMap, turret, state.zombies);
    const std::optional<TileCoords> turretTile = sightTile(turret.position);
    if (!turretTile)
        return nullptr;
    // The tile map may have changed since last looked at.
    if (!m_turretsLooking || !m_sightFollowed)
    {
        m_sight.follow(state.tileMap);
        m_sightFollowed = m_turretsLooking;
    }
    TileOccupants& zombies = zombiesByTile(state);

    // The nearest zombie in range and in sight, the first in container order among equally near
    // ones. Sight goes by tiles: only the zombies on tiles of the square around the turret's tile
    // are looked at, a row at a time, and only those of tiles not known to be hidden. A sight
    // line, the costly part, is only asked for a tile whose nearest zombie would be nearer than
    // the best so far. A zombie off the map is seen from no tile of it.
    const std::int32_t sight = m_sight.prepare(turretTile->column, turretTile->row);
    if (sight < 0)
        return turretTargetOffTheMap(turret, *turretTile, state);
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

Creature* WorldIndex::turretTargetOffTheMap(const Turret& turret, TileCoords turretTile, WorldState& state)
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

void WorldIndex::startMines(const WorldState& state)
{
    // Each mine looks only at the zombies of the cells around it, however many mines and zombies
    // the map holds.
    if (!PlainRulesOnly)
        m_zombieGrid.build(state.zombies, mapSide(state));
}

Creature* WorldIndex::mineTarget(const Mine& mine, WorldState& state)
{
    if (PlainRulesOnly)
        return PlainRules::mineTarget(mine.position, state.zombies);
    const int index = m_zombieGrid.nearest(mine.position, MineTriggerSquaredDistance);
    return index >= 0 ? &state.zombies[static_cast<std::size_t>(index)] : nullptr;
}

Creature* WorldIndex::projectileTarget(const Projectile& projectile, WorldState& state)
{
    if (PlainRulesOnly)
        return PlainRules::projectileTarget(projectile.position, state.zombies);
    // Each projectile looks only at the zombies on the tiles around it. It touches a zombie whose
    // centre is nearer than the sum of their radii.
    const float reach = ProjectileReach;
    const int index = zombiesByTile(state).firstWithin(
        state.zombies, projectile.position, reach * reach,
        [&state](int candidate) { return !state.zombies[static_cast<std::size_t>(candidate)].isDead(); });
    return index >= 0 ? &state.zombies[static_cast<std::size_t>(index)] : nullptr;
}
