// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "sim/CreatureRules.hpp"
#include "sim/NearbyBuildings.hpp"
#include "sim/NearestCandidate.hpp"
#include "sim/PlainRules.hpp"
#include "sim/SightCache.hpp"
#include "sim/Span.hpp"
#include "sim/SpatialGrid.hpp"
#include "sim/TileOccupants.hpp"
#include "sim/WallNeighbours.hpp"
#include "sim/WorldState.hpp"

#include <SFML/System/Vector2.hpp>

#include <cstddef>
#include <vector>

/// The speed-up structures behind the update steps' searches, which the World asks for the
/// nearest human and building of a zombie, a turret's target, the zombie under a mine or a
/// projectile, and the walls beside a tile. Spans, cells, lists by tile and a sight cache answer
/// what PlainRules answers by looking at every candidate, bit for bit, in a fraction of the time;
/// they are kept from step to step, so that a step allocates nothing.
///
/// Built with QUARANTIDE_PLAIN_RULES, every search is PlainRules' own: a whole game then plays on
/// the plain rules, and must hash as it does on the index.
///
/// The World tells the index where a step stands: the zombies' turn, the turrets' turn and the
/// mines' turn start and end with it, and the zombies end their turn on tiles the index lists.
class WorldIndex
{
public:
    /// True in a build that plays on the plain rules.
#ifdef QUARANTIDE_PLAIN_RULES
    static constexpr bool PlainRulesOnly = true;
#else
    static constexpr bool PlainRulesOnly = false;
#endif

    /// From a step's zombies' turn to its projectiles' hits: the zombies are listed by the tile
    /// they ended their turn on. Outside, a rule checked on its own lists them anew.
    void startStep()
    {
        m_stepping = true;
    }
    void endStep()
    {
        m_stepping = false;
    }

    /// Follows the map's walls for the creatures' moves and returns them.
    const WallNeighbours& followWalls(const TileMap& tileMap)
    {
        m_walls.follow(tileMap);
        return m_walls;
    }

    /// The walls last followed.
    const WallNeighbours& walls() const
    {
        return m_walls;
    }

    /// Before the zombies' turn: the humans and the buildings as they stand through it, which
    /// none of the zombies moves; the zombies' tiles are cleared for it.
    void startZombieTurn(const WorldState& state);

    /// After the zombies' turn: the zombies from the firstNew one on, made from bitten humans,
    /// are listed where they stand.
    void endZombieTurn(const std::vector<Creature>& zombies, std::size_t firstNew);

    /// False when no human can be within NoticeDistance of the position in this zombies' turn.
    bool mayNoticeHuman(sf::Vector2f position) const
    {
        return PlainRulesOnly || m_humanSpan.holds(position);
    }

    /// Nearest human within NoticeDistance of the zombie, bitten ones included, or null. Inline,
    /// as every zombie near a human asks it at every step.
    Creature* nearestHuman(const Creature& zombie, WorldState& state)
    {
        // Humans bitten earlier in this step still count: they stay until the end of the step.
        if (PlainRulesOnly)
            return PlainRules::nearestHuman(zombie.position, state.humans);
        if (!m_sortHumans)
        {
            NearestCandidate<Creature> search(zombie.position, NoticeSquaredDistance);
            for (Creature& human : state.humans)
                search.offer(human);
            return search.nearest();
        }
        // Sorted into cells once a step, when the first zombie near them looks.
        if (!m_humansSorted)
        {
            m_humanGrid.build(state.humans, mapSide(state));
            m_humansSorted = true;
        }
        const int index = m_humanGrid.nearest(zombie.position, NoticeSquaredDistance);
        return index >= 0 ? &state.humans[static_cast<std::size_t>(index)] : nullptr;
    }

    /// Nearest turret or barricade within NoticeDistance of the zombie in this zombies' turn, or
    /// null; turrets come first among equally near ones. Inline, as every zombie near a building
    /// asks it at every step: the look at the buildings listed for its tile.
    Entity* nearestBuilding(const Creature& zombie, WorldState& state)
    {
        if (PlainRulesOnly)
            return PlainRules::nearestBuilding(zombie.position, state.turrets, state.barricades);
        // On the map the list of the zombie's tile holds every building that can be near it, and
        // none when it stands beyond their span.
        NearbyBuildings::List listed;
        if (!m_sortBuildings && m_nearbyBuildings.listAt(zombie.position, listed))
        {
            NearestCandidate<const NearbyBuildings::Item> search(zombie.position, NoticeSquaredDistance);
            for (const NearbyBuildings::Item* item = listed.begin; item != listed.end; ++item)
                search.offer(*item);
            const NearbyBuildings::Item* nearest = search.nearest();
            return nearest ? &building(state, nearest->index) : nullptr;
        }
        return m_buildingSpan.holds(zombie.position) ? nearestBuildingAnywhere(zombie, state) : nullptr;
    }

    /// Lists the zombie at that place as ending its turn on tile (c, r).
    void zombieEnded(std::size_t place, int column, int row)
    {
        m_zombieTiles.add(static_cast<int>(place), column, row);
    }

    /// The walls stand as they are while the turrets aim: the first turret that looks follows them
    /// for all.
    void startTurrets();
    void endTurrets();

    /// Nearest zombie in range and in sight of the turret, the first in container order among
    /// equally near ones, or null.
    Creature* turretTarget(const Turret& turret, WorldState& state);

    /// The zombies stand still while the mines go off: sorted into cells once for them all.
    void startMines(const WorldState& state);

    /// Nearest zombie within MineTriggerDistance of the mine in the mines' turn, dead ones
    /// included, or null.
    Creature* mineTarget(const Mine& mine, WorldState& state);

    /// The first living zombie in container order that the projectile touches, or null.
    Creature* projectileTarget(const Projectile& projectile, WorldState& state);

private:
    /// The turret or barricade at that place in the order turrets, then barricades.
    static Entity& building(WorldState& state, std::size_t place)
    {
        if (place < state.turrets.size())
            return state.turrets[place];
        return state.barricades[place - state.turrets.size()];
    }

    /// What nearestBuilding finds, where it is not found among the buildings listed for the
    /// zombie's tile: by the cells around it with many buildings, or among them all off the map.
    Entity* nearestBuildingAnywhere(const Creature& zombie, WorldState& state);

    /// Hands the turrets' and barricades' positions to m_nearbyBuildings, or with many of them to
    /// m_buildingGrid, which list or sort them again only if any has come, gone or moved since.
    void followBuildings(const WorldState& state);

    /// What turretTarget finds for a turret on a tile right of or below the map, which has no
    /// tiles listed as seen: the nearest zombie in range that it sees.
    Creature* turretTargetOffTheMap(const Turret& turret, TileCoords turretTile, WorldState& state);

    /// The zombies by the tile they stand on: as their turn listed them in a step, listed anew
    /// otherwise.
    TileOccupants& zombiesByTile(const WorldState& state);

    /// Side of the state's map in pixels.
    static float mapSide(const WorldState& state)
    {
        return static_cast<float>(state.tileMap.side * TileSize);
    }

    Span m_humanSpan;                              ///< The humans' positions in a zombies' turn, widened
    Span m_buildingSpan;                           ///< The turrets' and barricades', widened
    SpatialGrid m_humanGrid;                       ///< The humans in cells, while the zombies seek them
    bool m_sortHumans = false;                     ///< True while the zombies seek many humans
    bool m_humansSorted = false;                   ///< True once m_humanGrid holds this step's humans
    SpatialGrid m_zombieGrid;                      ///< The zombies in cells, while the mines look for them
    bool m_stepping = false;                       ///< True while m_zombieTiles holds the step's zombies
    TileOccupants m_zombieTiles;                   ///< The zombies by tile, as they ended their turn
    bool m_turretsLooking = false;                 ///< True while the turrets take their turn
    bool m_sightFollowed = false;                  ///< True once m_sight follows this turn's walls
    SightCache m_sight;                            ///< What each tile sees of those around it
    WallNeighbours m_walls;                        ///< The walls beside each tile, while the creatures move
    SpatialGrid m_buildingGrid;                    ///< Turrets, then barricades, in cells; kept across steps
    NearbyBuildings m_nearbyBuildings;             ///< Turrets, then barricades, by tile; kept across steps
    std::vector<sf::Vector2f> m_buildingPositions; ///< Their positions, gathered for it
    bool m_sortBuildings = false;                  ///< True while the zombies seek many buildings
};
