// SPDX-License-Identifier: GPL-3.0-or-later

#include "sim/World.hpp"

#include "sim/Angles.hpp"
#include "sim/DefenceRules.hpp"
#include "sim/Random.hpp"

namespace
{
/// A heading drawn from the game's random source, for a new creature or turret.
float randomHeading()
{
    return randomUniform(0.f, FullTurn);
}
} // namespace

// Every kind draws a heading, corpses included, so each call advances the random source and the
// order of spawns affects what later calls draw. Appending may move the vector's elements, so no
// pointer to a creature in that list may be kept across the call.
void World::spawnCreature(CreatureKind kind, unsigned column, unsigned row)
{
    const Creature creature(kind, TileMap::tileCentre(column, row), randomHeading());
    if (kind == Zombie)
        state.zombies.push_back(creature);
    else if (kind == Human)
        state.humans.push_back(creature);
    else
        state.corpses.push_back(creature);
}

// The random heading lasts until fireTurret first finds a target and turns the turret to it.
void World::addTurret(unsigned column, unsigned row)
{
    Turret turret;
    turret.position = TileMap::tileCentre(column, row);
    turret.rotation = randomHeading();
    turret.health = TurretHealth;
    state.turrets.push_back(turret);
}

void World::addBarricade(unsigned column, unsigned row)
{
    Barricade barricade;
    barricade.position = TileMap::tileCentre(column, row);
    barricade.health = BarricadeHealth;
    state.barricades.push_back(barricade);
}

void World::addMine(unsigned column, unsigned row)
{
    Mine mine;
    mine.position = TileMap::tileCentre(column, row);
    mine.health = MineHealth;
    state.mines.push_back(mine);
}

// Compares no coordinate with the map's side, unlike build, so the caller must pass a tile on the
// grid.
bool World::isFree(unsigned column, unsigned row) const
{
    return state.tileMap.at(column, row) == Floor;
}

bool World::spend(unsigned cost)
{
    // Checked before anything changes, so a refusal leaves both sums alone: with 50 gold, a cost
    // of 50 succeeds and leaves 0, while 51 returns false.
    if (gold < cost)
        return false;
    state.goldSpent += static_cast<int>(cost);
    gold -= cost;
    return true;
}

// Neither asks isFree nor takes gold; both are left to the caller.
void World::build(unsigned column, unsigned row, int type)
{
    // A tile beyond the grid does not exist: nothing is written and nothing is built.
    if (column >= state.tileMap.side || row >= state.tileMap.side)
        return;
    // The code stays in the grid, so isFree refuses the tile from now on unless the code is Floor.
    state.tileMap.at(column, row) = static_cast<unsigned>(type);
    create(static_cast<unsigned>(type), column, row);
    state.counters.countPlacement(type);
}

void World::create(unsigned code, unsigned column, unsigned row)
{
    switch (code)
    {
    case ZombieStart:
        spawnCreature(Zombie, column, row);
        break;
    case HumanStart:
        spawnCreature(Human, column, row);
        break;
    case TurretSite:
        addTurret(column, row);
        break;
    case BarricadeSite:
        addBarricade(column, row);
        break;
    case MineSite:
        addMine(column, row);
        break;
    // A code with no entity adds nothing here, though build has still written the tile.
    default:
        break;
    }
}
