// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "sim/BiteListener.hpp"
#include "sim/NearbyBuildings.hpp"
#include "sim/PlacementRules.hpp"
#include "sim/Random.hpp"
#include "sim/SightCache.hpp"
#include "sim/SoundEffects.hpp"
#include "sim/Span.hpp"
#include "sim/SpatialGrid.hpp"
#include "sim/TileOccupants.hpp"
#include "sim/WallNeighbours.hpp"
#include "sim/WorldRenderer.hpp"
#include "sim/WorldState.hpp"

#include <SFML/System/Time.hpp>

#include <string>
#include <vector>

/// Owner of the live world state, the player's gold and the sound switch.
///
/// update() runs the seven update steps in the order declared here; the game calls it once per
/// fixed step.
/// The members are defined by rule family: construction, update cycle, clean-up and drawing in
/// World.cpp, the creatures in WorldCreatures.cpp, the defences in WorldDefences.cpp, placement
/// and gold in WorldPlacement.cpp.
class World
{
public:
    /// Reads the map file and creates what its start tiles ask for; tells the bite listener of
    /// every bite it plays. Throws as readMap does.
    World(WorldRenderer& renderer, SoundEffects& soundPlayer, BiteListener& bites,
          const std::string& mapPath = "TileMap.txt");

    /// Creates what the start tiles of a map already read ask for; tells the bite listener of
    /// every bite it plays. Throws OutOfMemory when the world of that map cannot be had.
    World(WorldRenderer& renderer, SoundEffects& soundPlayer, BiteListener& bites, TileMap map);

    /// Reads a map file. Throws std::runtime_error("Map <path> could not be loaded.") when the
    /// map is unusable (the path written as printableText gives it), OutOfMemory when its tiles
    /// cannot be had.
    static TileMap readMap(const std::string& mapPath);

    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // The seven update steps, in the order update() runs them.
    void updateCreatures(sf::Time dt);
    void updateTurrets(sf::Time dt);
    void updateMines();
    void updateProjectileHits();
    void freeBuildingTiles();
    /// Returns the place of the first dead zombie, the zombies' count when none is dead.
    std::size_t buryDeadZombies();
    void removeDead();

    /// Runs the seven update steps once, in their order.
    void update(sf::Time dt);

    /// Starts a sound effect unless the world is silent.
    void playSound(const std::string& name);

    // Creation of entities at the centre of a tile, appended to their containers.
    void spawnCreature(CreatureKind kind, unsigned column, unsigned row);
    void addTurret(unsigned column, unsigned row);
    void addBarricade(unsigned column, unsigned row);
    void addMine(unsigned column, unsigned row);

    /// True when tile (c, r) is plain floor.
    bool isFree(unsigned column, unsigned row) const;

    /// Takes the cost from the gold if there is enough; returns whether it did.
    bool spend(unsigned cost);

    /// Writes the type into tile (c, r), creates what it stands for and counts it as placed by
    /// the player. Checks neither the tile's code nor the gold; a tile beyond the grid is left
    /// alone and nothing is built or counted.
    void build(unsigned column, unsigned row, int type);

    /// Reads another map file and starts the world afresh on it; throws as the constructor does
    /// (and then keeps the map it had).
    void load(const std::string& mapPath);

    /// Starts the world afresh on a map already read; the map is kept for a fresh start.
    void load(TileMap map);

    /// The map as it was loaded, before anything was built on it.
    const TileMap& loadedMap() const { return m_loadedMap; }

    /// The random source's state from which the start tiles' creatures and turrets took their
    /// headings: set back to it, load() of the same map populates the world identically.
    RandomState startingRandom() const { return m_startingRandom; }

    /// Starts the world afresh on the map as it was loaded: its start tiles populated anew (with
    /// new headings), 50 gold, no jump cost shown, sound on.
    void restart();

    /// Number of humans the map starts with.
    std::size_t startingHumans() const { return m_startingHumans; }

    /// Replaces the live state by a stored one; live projectiles' trails are disconnected first.
    void restore(const WorldState& snapshot);

    /// Draws the map, its entities, the gold and jump-cost texts and the particles.
    void draw();

    // The rules the update steps are made of; public so that each can be checked on its own.

    /// Lets a zombie bite or chase its nearest human within NoticeDistance; returns whether there was one.
    bool seekHuman(Creature& zombie, std::vector<Creature>& newZombies, sf::Time dt);

    /// Lets a zombie hit a building in reach, or go for it when it is farther.
    void attackBuilding(Creature& zombie, Entity& building, sf::Time dt);

    /// Bounces a creature or a projectile off the walls beside its tile.
    void collideWithWalls(Entity& entity);

    /// Reflects the heading of an entity off a wall face with the given normal.
    static void bounce(Entity& entity, sf::Vector2f normal);

    /// Nearest zombie in range and in sight of the turret, or null.
    Creature* findTarget(const Turret& turret);

    /// True when a turret on the first tile sees into the second: the line of sight between them,
    /// which findTarget reads from its sight cache.
    bool turretSees(TileCoords turret, TileCoords target) const;

    /// The tiles, walls left out, where a zombie standing at the centre would be in range and in
    /// sight of a turret on the given tile: what the turret would cover.
    std::vector<TileCoords> turretSight(TileCoords turret) const;

    /// Heading from the turret to where the zombie will be after the lead time.
    static float aimAt(const Turret& turret, const Creature& zombie, sf::Time lead);

    /// Fires a projectile from the turret and gives it a trail.
    void addProjectile(const Turret& turret);

    WorldState state;             ///< The live state
    bool silent = false;          ///< While set, no sound effect starts
    unsigned gold = StartingGold; ///< The player's gold
    int hoveredJumpCost = -1;     ///< Jump cost shown, -1 for none

private:
    /// Creates the entities that the map's start tiles ask for, row by row.
    void populate();

    /// Creates what a tile code stands for at the centre of tile (c, r); other codes create nothing.
    void create(unsigned code, unsigned column, unsigned row);

    /// What removeDead does, given the place of the first dead zombie (the zombies' count when
    /// none is dead): the zombies before it are not looked at again.
    void removeDead(std::size_t firstDeadZombie);

    /// Side of the map in pixels.
    float mapSide() const;

    /// Every zombie decides, acts and moves; the zombies made from bitten humans join at the end.
    void moveZombies(sf::Time dt);

    /// Nearest human within NoticeDistance of the zombie, bitten ones included, or null.
    Creature* nearestHuman(const Creature& zombie);

    /// Nearest turret or barricade within NoticeDistance of the zombie, or null; turrets come
    /// first among equally near ones. Mines are never attacked. The span holds the positions of
    /// the turrets and barricades, widened for NoticeDistance.
    Entity* nearestBuilding(const Creature& zombie, const Span& buildingSpan);

    /// What nearestBuilding finds, where it is not found among the buildings listed for the
    /// zombie's tile: by the cells around it with many buildings, or among them all off the map.
    Entity* nearestBuildingAnywhere(const Creature& zombie);

    /// The turret or barricade at that place in the order turrets, then barricades.
    Entity& building(std::size_t place);

    /// Hands the turrets' and barricades' positions to m_nearbyBuildings, or with many of them to
    /// m_buildingGrid, which list or sort them again only if any has come, gone or moved since.
    void followBuildings();

    /// The zombie bites the human: a new zombie is made from it and the human dies.
    void bite(Creature& zombie, Creature& human, std::vector<Creature>& newZombies, sf::Time dt);

    /// What attackBuilding does, given the sum of the zombie's and the building's radii; inline
    /// in the zombies' turn.
    void goForBuilding(Creature& zombie, Entity& building, float reach, sf::Time dt);

    /// The zombie hits the building once.
    void hitBuilding(const Creature& zombie, Entity& building);

    /// The turret reloads, or looks for a target and fires at it.
    void fireTurret(Turret& turret, sf::Time dt);

    /// What findTarget finds for a turret on a tile right of or below the map, which has no
    /// tiles listed as seen: the nearest zombie in range that it sees.
    Creature* findTargetOffTheMap(const Turret& turret, TileCoords turretTile);

    /// The zombies by the tile they stand on: as their turn listed them in a step, listed anew
    /// otherwise.
    TileOccupants& zombiesByTile();

    /// Sets off the mine if a zombie is within MineTriggerDistance of it; m_zombieGrid holds the
    /// zombies.
    void triggerMine(Mine& mine);

    WorldRenderer& m_renderer;        ///< Particle effects and drawing
    SoundEffects& m_soundPlayer;      ///< Sound effects
    BiteListener& m_bites;            ///< Told of every bite
    TileMap m_loadedMap;              ///< The map as read from its file, for a fresh start
    std::size_t m_startingHumans = 0; ///< Humans the map starts with
    RandomState m_startingRandom;     ///< The random source's state before the world was populated

    // Working storage of the update steps, kept from step to step so that a step allocates nothing.
    std::vector<Creature> m_newZombies; ///< Zombies made from bitten humans in this step
    SpatialGrid m_humanGrid;            ///< The humans in cells, while the zombies seek them
    bool m_sortHumans = false;          ///< True while the zombies seek many humans
    bool m_humansSorted = false;        ///< True once m_humanGrid holds this step's humans
    SpatialGrid m_zombieGrid;           ///< The zombies in cells, while the mines look for them
    bool m_stepping = false;            ///< From a step's zombies' turn to its hits: m_zombieTiles holds them
    TileOccupants m_zombieTiles;        ///< The zombies by tile, as they ended their turn
    bool m_turretsLooking = false;      ///< True while the turrets take their turn
    bool m_sightFollowed = false;       ///< True once m_sight follows this turn's walls
    SightCache m_sight;                 ///< What each tile sees of those around it
    WallNeighbours m_walls;             ///< The walls beside each tile, while the creatures move
    SpatialGrid m_buildingGrid;         ///< Turrets, then barricades, in cells; kept across steps
    NearbyBuildings m_nearbyBuildings;  ///< Turrets, then barricades, by tile; kept across steps
    std::vector<sf::Vector2f> m_buildingPositions; ///< Their positions, gathered for it
    bool m_sortBuildings = false;                  ///< True while the zombies seek many buildings
};
