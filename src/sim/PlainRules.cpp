// SPDX-License-Identifier: GPL-3.0-or-later

#include "sim/PlainRules.hpp"

#include "sim/CreatureRules.hpp"
#include "sim/DefenceRules.hpp"

namespace
{
/// dx * dx + dy * dy of the candidate's position less the searcher's, in single precision.
float squaredDistanceTo(sf::Vector2f from, sf::Vector2f candidate)
{
    const sf::Vector2f offset = candidate - from;
    return offset.x * offset.x + offset.y * offset.y;
}

/// The nearest of the entities below the squared limit, the nearest before it given (or null,
/// with the limit as its distance): a later one replaces it only when strictly nearer.
template <typename Candidate, typename Kept>
Kept* nearestOf(sf::Vector2f from, std::vector<Candidate>& candidates, Kept* nearest, float& nearestDistance)
{
    for (Candidate& candidate : candidates)
    {
        const float distance = squaredDistanceTo(from, candidate.position);
        // A candidate exactly at the limit is left out too, as is one whose distance is NaN, since
        // the comparison is then false.
        if (distance < nearestDistance)
        {
            nearest = &candidate;
            // Handed back through the reference, so a second call over another container carries
            // on from the distance reached here.
            nearestDistance = distance;
        }
    }
    return nearest;
}
} // namespace

Creature* PlainRules::nearestHuman(sf::Vector2f zombie, std::vector<Creature>& humans)
{
    float distance = NoticeSquaredDistance;
    return nearestOf<Creature, Creature>(zombie, humans, nullptr, distance);
}

Entity* PlainRules::nearestBuilding(sf::Vector2f zombie, std::vector<Turret>& turrets,
                                    std::vector<Barricade>& barricades)
{
    float distance = NoticeSquaredDistance;
    Entity* nearest = nearestOf<Turret, Entity>(zombie, turrets, nullptr, distance);
    // The distance now holds the nearest turret's, or still the limit when none was near. With a
    // turret and a barricade both at squared distance 100, below the limit, the turret stays.
    return nearestOf<Barricade, Entity>(zombie, barricades, nearest, distance);
}

Creature* PlainRules::turretTarget(const TileMap& map, const Turret& turret, std::vector<Creature>& zombies)
{
    const int turretColumn = TileMap::tileIndex(turret.position.x);
    const int turretRow = TileMap::tileIndex(turret.position.y);
    // Tested before the casts below, as a negative index would wrap round to a huge unsigned one.
    if (turretColumn < 0 || turretRow < 0)
        return nullptr;
    const TileCoords turretTile{static_cast<unsigned>(turretColumn), static_cast<unsigned>(turretRow)};
    Creature* best = nullptr;
    float bestDistance = TurretSquaredRange;
    for (Creature& zombie : zombies)
    {
        const float distance = squaredDistanceTo(turret.position, zombie.position);
        const int column = TileMap::tileIndex(zombie.position.x);
        const int row = TileMap::tileIndex(zombie.position.y);
        // The sight line comes last, so it is traced only for a zombie nearer than the best so far
        // and on valid indices. A hidden zombie leaves the best distance alone: with one hidden at
        // squared distance 100 and one seen at 400, both in range, the second is chosen.
        if (distance < bestDistance && column >= 0 && row >= 0 &&
            sees(map, turretTile, {static_cast<unsigned>(column), static_cast<unsigned>(row)}))
        {
            best = &zombie;
            bestDistance = distance;
        }
    }
    return best;
}

Creature* PlainRules::mineTarget(sf::Vector2f mine, std::vector<Creature>& zombies)
{
    float distance = MineTriggerSquaredDistance;
    return nearestOf<Creature, Creature>(mine, zombies, nullptr, distance);
}

Creature* PlainRules::projectileTarget(sf::Vector2f projectile, std::vector<Creature>& zombies)
{
    for (Creature& zombie : zombies)
    {
        // The first match ends the scan, even if a later zombie is nearer; a dead one still in the
        // container is passed over.
        if (!zombie.isDead() && squaredDistanceTo(projectile, zombie.position) < ProjectileReach * ProjectileReach)
            return &zombie;
    }
    return nullptr;
}

bool PlainRules::sees(const TileMap& map, TileCoords turret, TileCoords target)
{
    // Range plays no part here; turretTarget() tests it beforehand.
    return map.lineOfSight(turret.column, turret.row, target.column, target.row);
}
