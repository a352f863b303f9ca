#include "sim/World.hpp"

#include "sim/Random.hpp"
#include "sim/Span.hpp"
#include "sim/TileType.hpp"
#include "sim/TimeArithmetic.hpp"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <limits>
#include <optional>
#include <stdexcept>

namespace
{
/// Number of humans from which the zombies' search for the nearest one goes by the cells around
/// them: with fewer, looking at every human costs less than sorting them into cells.
constexpr std::size_t HumansWorthSorting = 16;

/// Squared distance between the centres of two entities.
float squaredDistance(const Entity& a, const Entity& b)
{
    const sf::Vector2f offset = b.position - a.position;
    return offset.x * offset.x + offset.y * offset.y;
}

/// Centre of tile (c, r) in pixels.
sf::Vector2f tileCentre(unsigned column, unsigned row)
{
    const float size = static_cast<float>(TileSize);
    return {(column + 0.5f) * size, (row + 0.5f) * size};
}

/// The 30 x 30 square of a tile given by signed coordinates, which may lie beyond the grid.
Rect tileSquare(int column, int row)
{
    const float size = static_cast<float>(TileSize);
    return {static_cast<float>(column) * size, static_cast<float>(row) * size, size, size};
}

/// Disconnects the trails of the dead entities, then removes them, keeping the others in order.
template <typename Container> void removeDeadFrom(Container& entities)
{
    const auto dead = [](const auto& entity) { return entity.isDead(); };
    const auto firstDead = std::find_if(entities.begin(), entities.end(), dead);
    if (firstDead == entities.end())
        return;
    for (auto entity = firstDead; entity != entities.end(); ++entity)
    {
        if (entity->isDead())
            entity->trail.disconnect();
    }
    entities.erase(std::remove_if(firstDead, entities.end(), dead), entities.end());
}

/// A tile beside an entity's own, with the normal of the wall face it would present.
struct Neighbour
{
    int dc;        ///< Column offset
    int dr;        ///< Row offset
    float normalX; ///< Normal, x
    float normalY; ///< Normal, y
};

/// The neighbours a wall bounce looks at, in order: left, right, above, below.
const Neighbour Neighbours[] = {{-1, 0, 1.f, 0.f}, {1, 0, -1.f, 0.f}, {0, -1, 0.f, 1.f}, {0, 1, 0.f, -1.f}};

/// True unless tile (c, r) lies inside the map's border with no wall on any of its four sides:
/// most entities stand on such a tile, and four looks tell it.
bool wallBeside(const TileMap& tileMap, int column, int row)
{
    const int side = static_cast<int>(tileMap.side);
    if (column < 1 || row < 1 || column >= side - 1 || row >= side - 1)
        return true;
    const unsigned* tile = tileMap.tiles.data() + static_cast<std::size_t>(row) * tileMap.side + column;
    return tile[-1] == Wall || tile[1] == Wall || *(tile - side) == Wall || tile[side] == Wall;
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

World::World(WorldRenderer& renderer, SoundEffects& soundPlayer, const std::string& mapPath)
    : m_renderer(renderer), m_soundPlayer(soundPlayer)
{
    if (!state.tileMap.loadFromFile(mapPath))
        throw std::runtime_error("Map " + mapPath + " could not be loaded.");
    m_loadedMap = state.tileMap;
    populate();
    m_startingHumans = state.humans.size();
}

void World::load(const std::string& mapPath)
{
    TileMap map;
    if (!map.loadFromFile(mapPath))
        throw std::runtime_error("Map " + mapPath + " could not be loaded.");
    m_loadedMap = std::move(map);
    restart();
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
    const TileMap& tileMap = state.tileMap;
    for (unsigned row = 0; row < tileMap.side; ++row)
    {
        for (unsigned column = 0; column < tileMap.side; ++column)
        {
            create(tileMap.at(column, row), column, row);
        }
    }
}

void World::updateCreatures(sf::Time dt)
{
    // Humans do not move (and stay, even when bitten) until every zombie has had its turn. A
    // zombie beyond their span has none within 100 pixels; with many humans about, the others
    // look for them in the cells around themselves.
    Span humanSpan;
    for (const Creature& human : state.humans)
        humanSpan.add(human.position);
    humanSpan.widen(101.f);
    m_sortHumans = state.humans.size() >= HumansWorthSorting;
    m_humansSorted = false;

    // Buildings do not move either: a zombie beyond their span has none within 100 pixels.
    Span buildingSpan;
    for (const Turret& turret : state.turrets)
        buildingSpan.add(turret.position);
    for (const Barricade& barricade : state.barricades)
        buildingSpan.add(barricade.position);
    buildingSpan.widen(101.f);

    // Zombies made from bitten humans join only after every zombie of this step has moved.
    m_newZombies.clear();
    const std::size_t zombieCount = state.zombies.size();
    for (std::size_t i = 0; i < zombieCount; ++i)
    {
        Creature& zombie = state.zombies[i];
        zombie.update(dt);
        if (!(humanSpan.holds(zombie.position) && seekHuman(zombie, m_newZombies, dt)))
        {
            // Buildings a zombie may go for: turrets first, then barricades. Mines are never attacked.
            Entity* nearest = nullptr;
            float nearestDistance = std::numeric_limits<float>::max();
            const auto consider = [&zombie, &nearest, &nearestDistance](Entity& building)
            {
                const float distance = squaredDistance(zombie, building);
                if (distance < nearestDistance && distance < 10000.f)
                {
                    nearest = &building;
                    nearestDistance = distance;
                }
            };
            if (buildingSpan.holds(zombie.position))
            {
                for (Turret& turret : state.turrets)
                    consider(turret);
                for (Barricade& barricade : state.barricades)
                    consider(barricade);
            }
            if (nearest)
                attackBuilding(zombie, *nearest, dt);
            else
                zombie.mode = Idle;
        }
        zombie.update(dt);
        collideWithWalls(zombie);
    }
    m_sortHumans = false;
    m_humansSorted = false;
    state.zombies.insert(state.zombies.end(), m_newZombies.begin(), m_newZombies.end());

    for (Creature& human : state.humans)
    {
        human.update(dt);
        collideWithWalls(human);
    }

    for (Projectile& projectile : state.projectiles)
    {
        projectile.update(dt);
        collideWithWalls(projectile);
        projectile.update(dt);
    }
}

bool World::seekHuman(Creature& zombie, std::vector<Creature>& newZombies, sf::Time dt)
{
    if (state.humans.empty())
        return false;

    // Humans bitten earlier in this step still count: they stay until the end of the step.
    Creature* nearest = nullptr;
    float nearestDistance = std::numeric_limits<float>::max();
    if (m_sortHumans)
    {
        // Sorted into cells once a step, when the first zombie near them looks.
        if (!m_humansSorted)
        {
            m_humanGrid.build(state.humans, mapSide());
            m_humansSorted = true;
        }
        const int index = m_humanGrid.nearest(zombie.position, 10000.f);
        if (index >= 0)
        {
            nearest = &state.humans[static_cast<std::size_t>(index)];
            nearestDistance = squaredDistance(zombie, *nearest);
        }
    }
    else
    {
        for (Creature& human : state.humans)
        {
            const float distance = squaredDistance(zombie, human);
            if (distance < nearestDistance && distance < 10000.f)
            {
                nearest = &human;
                nearestDistance = distance;
            }
        }
    }
    if (!nearest)
        return false;

    if (nearestDistance < 100.f)
    {
        // The cooldown only paces the sound; the bite happens every time.
        if (microsecondsOf(zombie.attackCooldown) < microsecondsOf(dt))
        {
            zombie.attackCooldown = sf::seconds(1.f);
            playSound("zombie-attack.wav");
        }
        else
        {
            subtract(zombie.attackCooldown, dt);
        }
        m_renderer.emitEffect(Infection, nearest->position.x, nearest->position.y);
        newZombies.emplace_back(Zombie, nearest->position, nearest->rotation);
        nearest->health = 0;
    }

    if (zombie.mode == Avoiding && microsecondsOf(zombie.avoidTime) > 0)
        return true;
    zombie.mode = Chasing;
    zombie.target = nearest->position;
    return true;
}

void World::attackBuilding(Creature& zombie, Entity& building, sf::Time dt)
{
    const float reach = zombie.radius() + building.radius();
    if (reach * reach > squaredDistance(zombie, building))
    {
        zombie.mode = Attacking;
        if (microsecondsOf(zombie.attackCooldown) < microsecondsOf(dt))
        {
            zombie.attackCooldown = sf::seconds(1.f);
            playSound("zombie-turret.wav");
            building.health -= 1;
            m_renderer.emitEffect(Impact, zombie.position.x, zombie.position.y);
            if (building.isDead())
                playSound("turret-destroy.wav");
        }
        else
        {
            subtract(zombie.attackCooldown, dt);
        }
    }
    else if (!(zombie.mode == Avoiding && microsecondsOf(zombie.avoidTime) > 0))
    {
        zombie.mode = Chasing;
        zombie.target = building.position;
    }
}

void World::collideWithWalls(Entity& entity)
{
    // Signed tile coordinates: beyond the grid every tile reads as a wall, so an open map edge
    // bounces like a wall and nothing wraps around.
    const int column = TileMap::tileIndex(entity.position.x);
    const int row = TileMap::tileIndex(entity.position.y);
    if (wallBeside(state.tileMap, column, row))
        bounceOffWalls(entity, column, row);
}

void World::bounceOffWalls(Entity& entity, int column, int row)
{
    const Rect bounds = entity.boundingRect();
    bool touched = false;
    for (const Neighbour& neighbour : Neighbours)
    {
        const int c = column + neighbour.dc;
        const int r = row + neighbour.dr;
        if (state.tileMap.codeAt(c, r) == Wall && tileSquare(c, r).intersects(bounds))
        {
            bounce(entity, {neighbour.normalX, neighbour.normalY});
            touched = true;
        }
    }
    if (touched)
        entity.onCollision(Wall);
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
    entity.rotation = std::atan2(velocity.y, velocity.x) * 57.295776f;
}

void World::updateTurrets(sf::Time dt)
{
    for (Turret& turret : state.turrets)
    {
        if (microsecondsOf(turret.reload) < microsecondsOf(dt))
        {
            turret.reload = sf::Time::Zero;
            if (Creature* zombie = findTarget(turret))
            {
                playSound("turret-shoot.wav");
                turret.reload = sf::seconds(0.625f);
                turret.rotation = aimAt(turret, *zombie, sf::seconds(1.f));
                addProjectile(turret);
            }
        }
        else
        {
            subtract(turret.reload, dt);
        }
    }
}

Creature* World::findTarget(const Turret& turret)
{
    const int turretColumn = TileMap::tileIndex(turret.position.x);
    const int turretRow = TileMap::tileIndex(turret.position.y);
    // A tile left of or above the map is outside the grid: nothing is seen from there.
    if (turretColumn < 0 || turretRow < 0)
        return nullptr;

    // The nearest zombie in sight is the first in sight when the zombies in range are taken
    // nearest first (and in container order among equally near ones); the sight lines, the
    // costly part, are then traced only until one is clear.
    m_targets.clear();
    for (std::size_t i = 0; i < state.zombies.size(); ++i)
    {
        const float distance = squaredDistance(turret, state.zombies[i]);
        if (distance < 40000.f)
            m_targets.push_back({distance, static_cast<int>(i)});
    }
    while (!m_targets.empty())
    {
        // The nearest left; the candidates are in container order, so the first of equals.
        std::size_t nearest = 0;
        for (std::size_t k = 1; k < m_targets.size(); ++k)
        {
            if (m_targets[k].squaredDistance < m_targets[nearest].squaredDistance)
                nearest = k;
        }
        Creature& zombie = state.zombies[static_cast<std::size_t>(m_targets[nearest].index)];
        m_targets.erase(m_targets.begin() + static_cast<std::ptrdiff_t>(nearest));
        const int zombieColumn = TileMap::tileIndex(zombie.position.x);
        const int zombieRow = TileMap::tileIndex(zombie.position.y);
        if (zombieColumn < 0 || zombieRow < 0)
            continue;
        if (state.tileMap.lineOfSight(static_cast<unsigned>(turretColumn), static_cast<unsigned>(turretRow),
                                      static_cast<unsigned>(zombieColumn), static_cast<unsigned>(zombieRow)))
            return &zombie;
    }
    return nullptr;
}

float World::aimAt(const Turret& turret, const Creature& zombie, sf::Time lead)
{
    const sf::Vector2f ahead = zombie.position + zombie.direction() * zombie.speed() * lead.asSeconds();
    if (ahead == turret.position)
        return turret.rotation; // no direction to turn to
    return std::atan2(ahead.y - turret.position.y, ahead.x - turret.position.x) * 57.295776f;
}

void World::addProjectile(const Turret& turret)
{
    Projectile projectile;
    projectile.position = turret.position;
    projectile.rotation = turret.rotation;
    projectile.health = 1;
    projectile.lifetime = sf::seconds(3.f);
    state.projectiles.push_back(projectile);
    // The trail follows the projectile where it lies in the list, which never moves it.
    m_renderer.attachTrail(state.projectiles.back());
}

void World::updateMines()
{
    if (state.mines.empty())
        return;
    // Only the zombies within 20 pixels of the mines' span can set one off.
    Span mineSpan;
    for (const Mine& mine : state.mines)
        mineSpan.add(mine.position);
    mineSpan.widen(21.f);
    gatherZombiesWithin(mineSpan);

    for (Mine& mine : state.mines)
    {
        // Zombies already killed in this step still set a mine off.
        Creature* nearest = nullptr;
        float nearestDistance = std::numeric_limits<float>::max();
        for (const std::size_t index : m_nearZombies)
        {
            Creature& zombie = state.zombies[index];
            const float distance = squaredDistance(mine, zombie);
            if (distance < nearestDistance && distance < 400.f)
            {
                nearest = &zombie;
                nearestDistance = distance;
            }
        }
        if (!nearest)
            continue;
        playSound("mine-destroy.wav");
        nearest->health = 0;
        mine.health = 0;
        m_renderer.emitEffect(Death, nearest->position.x, nearest->position.y);
        m_renderer.emitEffect(Explosion, mine.position.x, mine.position.y);
    }
}

void World::updateProjectileHits()
{
    // A projectile touches a zombie whose centre is nearer than the sum of their radii: only the
    // zombies within that of the living projectiles' span can be hit.
    const float reach = Projectile::Radius + Creature::Radius;
    Span projectileSpan;
    for (const Projectile& projectile : state.projectiles)
    {
        if (!projectile.isDead())
            projectileSpan.add(projectile.position);
    }
    projectileSpan.widen(reach + 1.f);
    gatherZombiesWithin(projectileSpan);

    for (Projectile& projectile : state.projectiles)
    {
        // A projectile hurts at most one zombie: the first in order that it touches.
        if (projectile.isDead())
            continue;
        for (const std::size_t index : m_nearZombies)
        {
            Creature& zombie = state.zombies[index];
            if (zombie.isDead())
                continue;
            if (reach * reach > squaredDistance(projectile, zombie))
            {
                playSound("zombie-hit.wav");
                zombie.health -= 1;
                projectile.health = 0;
                if (zombie.isDead())
                    m_renderer.emitEffect(Death, zombie.position.x, zombie.position.y);
                break;
            }
        }
    }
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

void World::buryDeadZombies()
{
    for (const Creature& zombie : state.zombies)
    {
        if (zombie.isDead())
            state.corpses.emplace_back(Corpse, zombie.position, zombie.rotation);
    }
}

void World::removeDead()
{
    removeDeadFrom(state.zombies);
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

void World::spawnCreature(CreatureKind kind, unsigned column, unsigned row)
{
    const Creature creature(kind, tileCentre(column, row), randomUniform(0.f, 360.f));
    if (kind == Zombie)
        state.zombies.push_back(creature);
    else if (kind == Human)
        state.humans.push_back(creature);
    else
        state.corpses.push_back(creature);
}

void World::addTurret(unsigned column, unsigned row)
{
    Turret turret;
    turret.position = tileCentre(column, row);
    turret.rotation = randomUniform(0.f, 360.f);
    turret.health = Turret::FullHealth;
    state.turrets.push_back(turret);
}

void World::addBarricade(unsigned column, unsigned row)
{
    Barricade barricade;
    barricade.position = tileCentre(column, row);
    barricade.health = Barricade::FullHealth;
    state.barricades.push_back(barricade);
}

void World::addMine(unsigned column, unsigned row)
{
    Mine mine;
    mine.position = tileCentre(column, row);
    mine.health = 1;
    state.mines.push_back(mine);
}

bool World::isFree(unsigned column, unsigned row) const
{
    return state.tileMap.at(column, row) == Floor;
}

bool World::spend(unsigned cost)
{
    if (gold < cost)
        return false;
    state.goldSpent += static_cast<int>(cost);
    gold -= cost;
    return true;
}

void World::build(unsigned column, unsigned row, int type)
{
    // A tile beyond the grid does not exist: nothing is written and nothing is built there.
    if (column >= state.tileMap.side || row >= state.tileMap.side)
        return;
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
    default:
        break;
    }
}

void World::gatherZombiesWithin(const Span& span)
{
    m_nearZombies.clear();
    if (span.empty())
        return;
    for (std::size_t i = 0; i < state.zombies.size(); ++i)
    {
        if (span.holds(state.zombies[i].position))
            m_nearZombies.push_back(i);
    }
}

float World::mapSide() const
{
    return static_cast<float>(state.tileMap.side * TileSize);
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

    m_renderer.drawGold(gold, {width - 100.f, 10.f});
    if (hoveredJumpCost != -1)
        m_renderer.drawJumpCost(static_cast<unsigned>(hoveredJumpCost), {width - 140.f, 30.f});
    m_renderer.drawParticles();
}

void World::update(sf::Time dt)
{
    updateCreatures(dt);
    updateTurrets(dt);
    updateMines();
    updateProjectileHits();
    freeBuildingTiles();
    buryDeadZombies();
    removeDead();
}
