// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "sim/Barricade.hpp"
#include "sim/Creature.hpp"
#include "sim/Mine.hpp"
#include "sim/PlayCounters.hpp"
#include "sim/Projectile.hpp"
#include "sim/TileMap.hpp"
#include "sim/Turret.hpp"

#include <list>
#include <vector>

/// The complete, copyable state of one moment of the simulation.
///
/// Copying copies every entity with its trail handle; copying by itself never connects or
/// disconnects an emitter.
class WorldState
{
public:
    /// An empty state (no tiles, no entities) carrying the given time-point index.
    explicit WorldState(int index = -1);

    int index;                         ///< Time-point index under which the timeline stored it
    TileMap tileMap;                   ///< The grid; side 0 marks an empty state
    std::vector<Creature> zombies;     ///< Zombies in order of creation
    std::vector<Creature> humans;      ///< Humans
    std::vector<Creature> corpses;     ///< Corpses; never updated, never removed
    std::vector<Turret> turrets;       ///< Turrets
    std::vector<Barricade> barricades; ///< Barricades
    std::vector<Mine> mines;           ///< Mines
    std::list<Projectile> projectiles; ///< Projectiles; a list, so a projectile never moves while it lives
    int goldSpent = 0;                 ///< Total gold paid for buildings along this history
    PlayCounters counters;             ///< What the player has done along this history
};
