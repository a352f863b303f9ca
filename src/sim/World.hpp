// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "sim/BiteListener.hpp"
#include "sim/PlacementRules.hpp"
#include "sim/Random.hpp"
#include "sim/SoundEffects.hpp"
#include "sim/WorldIndex.hpp"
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

    /// Nearest zombie in range and in sight of the turret, or null, as the index finds it.
    Creature* findTarget(const Turret& turret);

    /// True when a turret on the first tile sees into the second: the line of sight between them,
    /// which findTarget reads from the index's sight cache.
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

    /// Every zombie decides, acts and moves; the zombies made from bitten humans join at the end.
    void moveZombies(sf::Time dt);

    /// The zombie bites the human: a new zombie is made from it and the human dies.
    void bite(Creature& zombie, Creature& human, std::vector<Creature>& newZombies, sf::Time dt);

    /// What attackBuilding does, given the sum of the zombie's and the building's radii; inline
    /// in the zombies' turn.
    void goForBuilding(Creature& zombie, Entity& building, float reach, sf::Time dt);

    /// The zombie hits the building once.
    void hitBuilding(const Creature& zombie, Entity& building);

    /// The turret reloads, or looks for a target and fires at it.
    void fireTurret(Turret& turret, sf::Time dt);

    /// Sets off the mine if a zombie is within MineTriggerDistance of it.
    void triggerMine(Mine& mine);

    WorldRenderer& m_renderer;        ///< Particle effects and drawing
    SoundEffects& m_soundPlayer;      ///< Sound effects
    BiteListener& m_bites;            ///< Told of every bite
    TileMap m_loadedMap;              ///< The map as read from its file, for a fresh start
    std::size_t m_startingHumans = 0; ///< Humans the map starts with
    RandomState m_startingRandom;     ///< The random source's state before the world was populated

    // Working storage of the update steps, kept from step to step so that a step allocates nothing.
    std::vector<Creature> m_newZombies; ///< Zombies made from bitten humans in this step
    WorldIndex m_index;                 ///< Where the searches of the update steps look
};
