// SPDX-License-Identifier: GPL-3.0-or-later

#include "sim/World.hpp"

#include "files/OutOfMemory.hpp"
#include "files/PrintableText.hpp"

#include <algorithm>
#include <cassert>
#include <new>
#include <stdexcept>

namespace
{
/// What a map too large for the memory could not have: its tiles and what stands on them.
const char* const MapWorldName = "the map's world";

/// Where the gold text stands: this far left of the window's right edge, and this far down.
const sf::Vector2f GoldTextFromTopRight(100.f, 10.f);

/// Where the jump cost text stands: this far left of the window's right edge, and this far down.
const sf::Vector2f JumpCostTextFromTopRight(140.f, 30.f);

/// The first dead entity of the container, or its end. Most steps kill nothing: the quick
/// search finds it.
template <typename Container> typename Container::iterator firstDeadIn(Container& entities)
{
    return std::find_if(entities.begin(), entities.end(), [](const auto& entity) { return entity.isDead(); });
}

/// Disconnects the trails of the dead entities, then removes them, keeping the others in order;
/// the first dead one is given.
template <typename Container> void removeDeadFrom(Container& entities, typename Container::iterator firstDead)
{
    const auto dead = [](const auto& entity) { return entity.isDead(); };
    if (firstDead == entities.end())
        return;
    for (auto entity = firstDead; entity != entities.end(); ++entity)
    {
        if (entity->isDead())
            entity->trail.disconnect();
    }
    entities.erase(std::remove_if(firstDead, entities.end(), dead), entities.end());
}

/// The same, the first dead entity looked for.
template <typename Container> void removeDeadFrom(Container& entities)
{
    removeDeadFrom(entities, firstDeadIn(entities));
}

/// Texture of a creature, chosen by its kind; null for a kind that does not exist.
const char* creatureTexture(CreatureKind kind)
{
    switch (kind)
    {
    case Corpse:
        return "corpse.png";
    case Human:
        return "human.png";
    case Zombie:
        return "zombie.png";
    }
    return nullptr;
}
} // namespace

World::World(WorldRenderer& renderer, SoundEffects& soundPlayer, BiteListener& bites, const std::string& mapPath)
    : World(renderer, soundPlayer, bites, readMap(mapPath))
{
}

World::World(WorldRenderer& renderer, SoundEffects& soundPlayer, BiteListener& bites, TileMap map)
    : m_renderer(renderer), m_soundPlayer(soundPlayer), m_bites(bites)
{
    try
    {
        state.tileMap = std::move(map);
        m_loadedMap = state.tileMap;
        populate();
    }
    catch (const std::bad_alloc&)
    {
        throw OutOfMemory(MapWorldName);
    }
    m_startingHumans = state.humans.size();
}

TileMap World::readMap(const std::string& mapPath)
{
    TileMap map;
    try
    {
        if (!map.loadFromFile(mapPath))
            throw std::runtime_error("Map " + printableText(mapPath) + " could not be loaded.");
    }
    catch (const std::bad_alloc&)
    {
        throw OutOfMemory(MapWorldName);
    }
    return map;
}

void World::load(const std::string& mapPath)
{
    load(readMap(mapPath));
}

void World::load(TileMap map)
{
    try
    {
        m_loadedMap = std::move(map);
        restart();
    }
    catch (const std::bad_alloc&)
    {
        throw OutOfMemory(MapWorldName);
    }
    m_startingHumans = state.humans.size();
}

void World::restart()
{
    WorldState fresh;
    fresh.tileMap = m_loadedMap;
    restore(fresh);
    populate();
    gold = StartingGold;
    silent = false;
    hoveredJumpCost = -1;
}

void World::populate()
{
    m_startingRandom = randomState();
    const TileMap& tileMap = state.tileMap;
    for (unsigned row = 0; row < tileMap.side; ++row)
    {
        for (unsigned column = 0; column < tileMap.side; ++column)
        {
            create(tileMap.at(column, row), column, row);
        }
    }
}

void World::update(sf::Time dt)
{
    m_index.startStep();
    updateCreatures(dt);
    updateTurrets(dt);
    updateMines();
    updateProjectileHits();
    m_index.endStep();
    freeBuildingTiles();
    removeDead(buryDeadZombies());
}

void World::freeBuildingTiles()
{
    const auto freeTile = [this](const Entity& building)
    {
        if (!building.isDead())
            return;
        if (const std::optional<TileCoords> tile = state.tileMap.tileAtPosition(building.position))
            state.tileMap.at(tile->column, tile->row) = Floor;
    };
    for (const Turret& turret : state.turrets)
        freeTile(turret);
    for (const Barricade& barricade : state.barricades)
        freeTile(barricade);
    for (const Mine& mine : state.mines)
        freeTile(mine);
}

std::size_t World::buryDeadZombies()
{
    const auto firstDead = firstDeadIn(state.zombies);
    for (auto zombie = firstDead; zombie != state.zombies.end(); ++zombie)
    {
        if (zombie->isDead())
            state.corpses.emplace_back(Corpse, zombie->position, zombie->rotation);
    }
    return static_cast<std::size_t>(firstDead - state.zombies.begin());
}

void World::removeDead()
{
    removeDead(static_cast<std::size_t>(firstDeadIn(state.zombies) - state.zombies.begin()));
}

void World::removeDead(std::size_t firstDeadZombie)
{
    removeDeadFrom(state.zombies, state.zombies.begin() + static_cast<std::ptrdiff_t>(firstDeadZombie));
    removeDeadFrom(state.humans);
    removeDeadFrom(state.turrets);
    removeDeadFrom(state.barricades);
    removeDeadFrom(state.mines);

    // Unlinking leaves the other projectiles where they are.
    for (auto projectile = state.projectiles.begin(); projectile != state.projectiles.end();)
    {
        if (projectile->isDead())
        {
            projectile->trail.disconnect();
            projectile = state.projectiles.erase(projectile);
        }
        else
        {
            ++projectile;
        }
    }

    m_soundPlayer.removeStopped();
}

void World::playSound(const std::string& name)
{
    if (!silent)
        m_soundPlayer.play(name);
}

void World::restore(const WorldState& snapshot)
{
    // No trail may go on following a projectile that the assignment overwrites.
    for (Projectile& projectile : state.projectiles)
        projectile.trail.disconnect();
    state = snapshot;
}

void World::draw()
{
    const float width = static_cast<float>(m_renderer.targetSize().x);

    m_renderer.drawTileMap(state.tileMap);
    for (const Turret& turret : state.turrets)
        m_renderer.drawEntity(turret, "turret.png");
    for (const Barricade& barricade : state.barricades)
        m_renderer.drawEntity(barricade, "barricade.png");

    // Creatures are drawn by their own kind, wherever they are stored.
    const auto drawCreature = [this](const Creature& creature)
    {
        const char* texture = creatureTexture(creature.kind);
        if (!texture)
        {
            assert(false);
            return;
        }
        m_renderer.drawEntity(creature, texture);
    };
    for (const Creature& corpse : state.corpses)
        drawCreature(corpse);
    for (const Creature& zombie : state.zombies)
        drawCreature(zombie);
    for (const Creature& human : state.humans)
        drawCreature(human);

    for (const Mine& mine : state.mines)
        m_renderer.drawEntity(mine, "mine.png");
    for (const Projectile& projectile : state.projectiles)
        m_renderer.drawEntity(projectile, "projectile.png");

    m_renderer.drawGold(gold, {width - GoldTextFromTopRight.x, GoldTextFromTopRight.y});
    if (hoveredJumpCost != -1)
        m_renderer.drawJumpCost(static_cast<unsigned>(hoveredJumpCost),
                                {width - JumpCostTextFromTopRight.x, JumpCostTextFromTopRight.y});
    m_renderer.drawParticles();
}
