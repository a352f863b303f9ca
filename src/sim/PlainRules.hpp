// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "sim/Barricade.hpp"
#include "sim/Creature.hpp"
#include "sim/TileMap.hpp"
#include "sim/Turret.hpp"

#include <SFML/System/Vector2.hpp>

#include <vector>

/// The nearest-candidate rules of the update steps as they are told: every candidate looked at in
/// container order, the nearest one below the limit kept, and of equally near ones the first. No
/// cells, lists by tile or caches: WorldIndex must find what these find, bit for bit, and the
/// tests hold it to them. A build with QUARANTIDE_PLAIN_RULES plays whole games on them.
class PlainRules
{
public:
    /// Nearest human within NoticeDistance of the zombie's position, bitten ones included, or null.
    static Creature* nearestHuman(sf::Vector2f zombie, std::vector<Creature>& humans);

    /// Nearest turret or barricade within NoticeDistance of the zombie's position, or null;
    /// turrets come first among equally near ones.
    static Entity* nearestBuilding(sf::Vector2f zombie, std::vector<Turret>& turrets,
                                   std::vector<Barricade>& barricades);

    /// Nearest zombie in range of the turret whose tile it sees, or null. Nothing is seen from a
    /// tile left of or above the map, nor into one.
    static Creature* turretTarget(const TileMap& map, const Turret& turret, std::vector<Creature>& zombies);

    /// Nearest zombie within MineTriggerDistance of the mine, dead ones included, or null.
    static Creature* mineTarget(sf::Vector2f mine, std::vector<Creature>& zombies);

    /// The first living zombie in container order that the projectile touches, or null.
    static Creature* projectileTarget(sf::Vector2f projectile, std::vector<Creature>& zombies);

    /// Whether a turret on the first tile sees into the second: the line of sight between their
    /// centres, which only walls stop.
    static bool sees(const TileMap& map, TileCoords turret, TileCoords target);
};
