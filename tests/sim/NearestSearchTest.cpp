// SPDX-License-Identifier: GPL-3.0-or-later

#include "sim/CreatureRules.hpp"
#include "sim/DefenceRules.hpp"
#include "sim/PlainRules.hpp"
#include "sim/TileType.hpp"

#include "support/SameState.hpp"
#include "support/TestWorld.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

// The update steps find their nearest candidates through the world's index: spans, cells and
// sorted lists; these tests hold every such search to PlainRules, the plain scan of the whole
// container in order that the rules describe, on random scenes crowded with equal distances and
// distances right at the limit.

namespace
{
/// A walled 23 x 23 map with random walls inside, and random zombies, humans, buildings and
/// projectiles on half pixels, many of them close together.
class CrowdedWorld
{
public:
    /// The scene of the seed, with that many turrets, barricades and mines each.
    explicit CrowdedWorld(std::uint32_t seed, int buildingsEach = 12) : random(seed)
    {
        std::uniform_int_distribution<unsigned> tile(1, 21);
        for (int i = 0; i < 30; ++i)
            state().tileMap.at(tile(random), tile(random)) = Wall;

        std::uniform_int_distribution<int> halfPixels(60, 1320);
        std::uniform_int_distribution<int> near(-40, 40);
        std::uniform_real_distribution<float> heading(-180.f, 180.f);
        const auto somewhere = [&] { return sf::Vector2f(halfPixels(random) * 0.5f, halfPixels(random) * 0.5f); };
        std::vector<sf::Vector2f> spots;
        for (int i = 0; i < 8; ++i)
            spots.push_back(somewhere());
        std::uniform_int_distribution<std::size_t> spot(0, spots.size() - 1);
        const auto crowded = [&]
        { return spots[spot(random)] + sf::Vector2f(near(random) * 0.5f, near(random) * 0.5f); };

        for (int i = 0; i < 60; ++i)
            state().humans.push_back(creatureAt(Human, crowded().x, crowded().y, heading(random)));
        for (int i = 0; i < 50; ++i)
        {
            const sf::Vector2f where = i % 2 ? crowded() : somewhere();
            Creature zombie = creatureAt(Zombie, where.x, where.y, heading(random));
            zombie.mode = static_cast<CreatureMode>(i % 4);
            zombie.avoidTime = sf::microseconds(i % 3 == 0 ? 40000 : -1);
            zombie.attackCooldown = sf::microseconds(i % 5 == 0 ? 0 : 500000);
            zombie.health = i % 7 == 0 ? 0 : 6;
            state().zombies.push_back(zombie);
        }
        for (int i = 0; i < buildingsEach; ++i)
        {
            const sf::Vector2f where = crowded();
            state().turrets.push_back(buildingAt<Turret>(where.x, where.y, 4));
            state().barricades.push_back(buildingAt<Barricade>(crowded().x, crowded().y, 10));
            state().mines.push_back(buildingAt<Mine>(crowded().x, crowded().y, 1));
        }
        for (int i = 0; i < 30; ++i)
        {
            Projectile projectile = buildingAt<Projectile>(crowded().x, crowded().y, i % 6 ? 1 : 0);
            projectile.rotation = heading(random);
            projectile.lifetime = sf::seconds(1.f);
            state().projectiles.push_back(projectile);
        }
        addZombiesJustWithinReach();
    }

    /// Zombies just within reach beyond the outermost human, building, mine and projectile,
    /// facing them, where a search that skips too much would miss them.
    void addZombiesJustWithinReach()
    {
        std::vector<sf::Vector2f> humans, buildings, mines, projectiles;
        for (const Creature& human : state().humans)
            humans.push_back(human.position);
        for (const Turret& turret : state().turrets)
            buildings.push_back(turret.position);
        for (const Barricade& barricade : state().barricades)
            buildings.push_back(barricade.position);
        for (const Mine& mine : state().mines)
            mines.push_back(mine.position);
        for (const Projectile& projectile : state().projectiles)
        {
            if (!projectile.isDead())
                projectiles.push_back(projectile.position);
        }
        addZombiesAtTheEdges(humans, NoticeDistance - 0.5f);
        addZombiesAtTheEdges(buildings, NoticeDistance - 0.5f);
        addZombiesAtTheEdges(mines, MineTriggerDistance - 0.5f);
        addZombiesAtTheEdges(projectiles, ProjectileReach - 0.5f);
    }

    /// Puts a zombie the distance beyond the outermost of the positions along each axis, facing it.
    void addZombiesAtTheEdges(const std::vector<sf::Vector2f>& positions, float distance)
    {
        const auto byX = [](sf::Vector2f a, sf::Vector2f b) { return a.x < b.x; };
        const auto byY = [](sf::Vector2f a, sf::Vector2f b) { return a.y < b.y; };
        const sf::Vector2f left = *std::min_element(positions.begin(), positions.end(), byX);
        const sf::Vector2f right = *std::max_element(positions.begin(), positions.end(), byX);
        const sf::Vector2f top = *std::min_element(positions.begin(), positions.end(), byY);
        const sf::Vector2f bottom = *std::max_element(positions.begin(), positions.end(), byY);
        state().zombies.push_back(creatureAt(Zombie, left.x - distance, left.y, 0.f));
        state().zombies.push_back(creatureAt(Zombie, right.x + distance, right.y, 180.f));
        state().zombies.push_back(creatureAt(Zombie, top.x, top.y - distance, 90.f));
        state().zombies.push_back(creatureAt(Zombie, bottom.x, bottom.y + distance, -90.f));
    }

    WorldState& state() { return t.world.state; }

    std::mt19937 random; ///< Scene maker
    TestWorld t{"23"};   ///< The world
};

/// The zombies' turn of the creature step as the rules tell it, one public rule after another,
/// with the plain rules' search among the buildings.
void plainZombieTurn(World& world, sf::Time dt)
{
    WorldState& state = world.state;
    std::vector<Creature> newZombies;
    for (std::size_t i = 0, count = state.zombies.size(); i < count; ++i)
    {
        Creature& zombie = state.zombies[i];
        zombie.update(dt);
        if (!world.seekHuman(zombie, newZombies, dt))
        {
            if (Entity* nearest = PlainRules::nearestBuilding(zombie.position, state.turrets, state.barricades))
                world.attackBuilding(zombie, *nearest, dt);
            else
                zombie.mode = Idle;
        }
        zombie.update(dt);
        world.collideWithWalls(zombie);
    }
    state.zombies.insert(state.zombies.end(), newZombies.begin(), newZombies.end());
}

/// The turret's search as the plain rules tell it.
const Creature* plainTarget(WorldState& state, const Turret& turret)
{
    return PlainRules::turretTarget(state.tileMap, turret, state.zombies);
}

/// The turret step as the rules tell it: each turret reloads, or fires at the target of the plain
/// search.
void plainTurrets(World& world, Recorder& recorder, sf::Time dt)
{
    for (Turret& turret : world.state.turrets)
    {
        if (turret.reload >= dt)
        {
            turret.reload -= dt;
            continue;
        }
        turret.reload = sf::Time::Zero;
        const Creature* target = plainTarget(world.state, turret);
        if (!target)
            continue;
        recorder.play("turret-shoot.wav");
        turret.reload = TurretReload;
        turret.rotation = World::aimAt(turret, *target, TurretLeadTime);
        world.addProjectile(turret);
    }
}

/// The projectile step as the rules tell it: each projectile hits the zombie the plain rules find.
void plainProjectileHits(WorldState& state, Recorder& recorder)
{
    for (Projectile& projectile : state.projectiles)
    {
        if (projectile.isDead())
            continue;
        Creature* zombie = PlainRules::projectileTarget(projectile.position, state.zombies);
        if (!zombie)
            continue;
        recorder.play("zombie-hit.wav");
        zombie->health -= 1;
        projectile.health = 0;
        if (zombie->isDead())
            recorder.emitEffect(Death, zombie->position.x, zombie->position.y);
    }
}

/// The mine step as the rules tell it: each mine goes off under the zombie the plain rules find.
void plainMines(WorldState& state, Recorder& recorder)
{
    for (Mine& mine : state.mines)
    {
        Creature* nearest = PlainRules::mineTarget(mine.position, state.zombies);
        if (!nearest)
            continue;
        recorder.play("mine-destroy.wav");
        nearest->health = 0;
        mine.health = 0;
        recorder.emitEffect(Death, nearest->position.x, nearest->position.y);
        recorder.emitEffect(Explosion, mine.position.x, mine.position.y);
    }
}

/// Puts the scene's creatures and buildings into the world, on the world's own map.
void placeScene(World& world, const WorldState& scene)
{
    world.state.zombies = scene.zombies;
    world.state.humans = scene.humans;
    world.state.turrets = scene.turrets;
    world.state.barricades = scene.barricades;
    world.state.mines = scene.mines;
}

::testing::AssertionResult sameEffects(const Recorder& a, const Recorder& b)
{
    if (a.sounds != b.sounds)
        return ::testing::AssertionFailure() << "sounds differ: " << a.sounds.size() << " vs " << b.sounds.size();
    if (a.effects.size() != b.effects.size())
        return ::testing::AssertionFailure() << a.effects.size() << " vs " << b.effects.size() << " effects";
    for (std::size_t i = 0; i < a.effects.size(); ++i)
    {
        if (a.effects[i].type != b.effects[i].type || a.effects[i].x != b.effects[i].x ||
            a.effects[i].y != b.effects[i].y)
            return ::testing::AssertionFailure() << "effect " << i << " differs";
    }
    return ::testing::AssertionSuccess();
}
} // namespace

TEST(NearestSearch, ZombiesAmongACrowdBiteChaseAndAttackAsThePlainRulesSay)
{
    // Few buildings are looked at one by one, many through cells kept from step to step.
    for (const int buildingsEach : {12, 40})
        for (std::uint32_t seed = 1; seed <= 20; ++seed)
        {
            SCOPED_TRACE(::testing::Message() << "seed " << seed << ", buildings " << buildingsEach);
            CrowdedWorld optimised(seed, buildingsEach);
            CrowdedWorld plain(seed, buildingsEach);
            for (int step = 0; step < 40; ++step)
            {
                optimised.t.world.updateCreatures(TimeStep);
                plainZombieTurn(plain.t.world, TimeStep);
                // The humans' and projectiles' turn is the same loop in both.
                for (Creature& human : plain.state().humans)
                {
                    human.update(TimeStep);
                    plain.t.world.collideWithWalls(human);
                }
                for (Projectile& projectile : plain.state().projectiles)
                {
                    projectile.update(TimeStep);
                    plain.t.world.collideWithWalls(projectile);
                    projectile.update(TimeStep);
                }
                // The bitten leave at the end of the step, by the same clean-up on both sides.
                optimised.t.world.removeDead();
                plain.t.world.removeDead();
                ASSERT_TRUE(sameState(optimised.state(), plain.state())) << "after step " << step;
                ASSERT_TRUE(sameEffects(optimised.t.recorder, plain.t.recorder)) << "after step " << step;
            }
            EXPECT_GT(optimised.t.recorder.effects.size(), 0u) << "the scene saw bites or building hits";
        }
}

TEST(NearestSearch, TurretsMinesAndProjectilesChooseAsThePlainRulesSay)
{
    for (std::uint32_t seed = 100; seed < 140; ++seed)
    {
        SCOPED_TRACE(seed);
        CrowdedWorld optimised(seed);
        CrowdedWorld plain(seed);

        int targets = 0;
        for (std::size_t i = 0; i < optimised.state().turrets.size(); ++i)
        {
            const Creature* found = optimised.t.world.findTarget(optimised.state().turrets[i]);
            const Creature* expected = plainTarget(plain.state(), plain.state().turrets[i]);
            ASSERT_EQ(found ? found - optimised.state().zombies.data() : -1,
                      expected ? expected - plain.state().zombies.data() : -1)
                << "turret " << i;
            targets += found != nullptr;
        }

        optimised.t.world.updateMines();
        plainMines(plain.state(), plain.t.recorder);
        optimised.t.world.updateProjectileHits();
        plainProjectileHits(plain.state(), plain.t.recorder);
        ASSERT_TRUE(sameState(optimised.state(), plain.state()));
        ASSERT_TRUE(sameEffects(optimised.t.recorder, plain.t.recorder));
        EXPECT_GT(targets, 0);
    }
}

TEST(NearestSearch, TurretsFireAsThePlainRulesSay)
{
    int shots = 0;
    for (std::uint32_t seed = 300; seed < 340; ++seed)
    {
        SCOPED_TRACE(seed);
        CrowdedWorld optimised(seed);
        CrowdedWorld plain(seed);
        // Some turrets still reload; the others look for a target. Beside every fourth, two
        // zombies stand equally near on either side, the nearest of all: the first of them wins.
        for (CrowdedWorld* world : {&optimised, &plain})
        {
            WorldState& state = world->state();
            for (std::size_t i = 0; i < state.turrets.size(); ++i)
            {
                const sf::Vector2f at = state.turrets[i].position;
                if (i % 3 == 0)
                    state.turrets[i].reload = TurretReload;
                if (i % 4 == 1)
                {
                    state.zombies.push_back(creatureAt(Zombie, at.x + 0.5f, at.y + 0.5f));
                    state.zombies.push_back(creatureAt(Zombie, at.x - 0.5f, at.y - 0.5f));
                }
            }
        }
        optimised.t.world.updateTurrets(TimeStep);
        plainTurrets(plain.t.world, plain.t.recorder, TimeStep);
        ASSERT_TRUE(sameState(optimised.state(), plain.state()));
        ASSERT_TRUE(sameEffects(optimised.t.recorder, plain.t.recorder));
        shots += static_cast<int>(optimised.t.recorder.sounds.size());
    }
    EXPECT_GT(shots, 0);
}

TEST(NearestSearch, EachMineGoesOffUnderTheZombieAPlainScanFinds)
{
    // Mines and zombies on a coarse lattice over the map and past its edges, so that zombies
    // often stand equally far from a mine or on the very same spot, a zombie is often within
    // reach of several mines, and some are dead before the mines go off.
    int ties = 0;
    int deadChosen = 0;
    for (std::uint32_t seed = 200; seed < 230; ++seed)
    {
        SCOPED_TRACE(seed);
        std::mt19937 random(seed);
        std::uniform_int_distribution<int> lattice(-6, 144); // 5 pixels apart, from -30 to 720
        const auto somewhere = [&] { return sf::Vector2f(lattice(random) * 5.f, lattice(random) * 5.f); };
        WorldState scene;
        for (int i = 0; i < 600; ++i)
        {
            // Every tenth zombie stands where an earlier one does.
            const sf::Vector2f where =
                i % 10 == 9 ? scene.zombies[static_cast<std::size_t>(i / 2)].position : somewhere();
            Creature zombie = creatureAt(Zombie, where.x, where.y);
            zombie.health = i % 4 == 0 ? 0 : 6;
            scene.zombies.push_back(zombie);
        }
        for (int i = 0; i < 120; ++i)
        {
            const sf::Vector2f where = somewhere();
            scene.mines.push_back(buildingAt<Mine>(where.x, where.y, 1));
        }

        // What the scene covers, as a plain scan before any mine goes off sees it.
        for (const Mine& mine : scene.mines)
        {
            float nearest = MineTriggerSquaredDistance;
            int equallyNear = 0;
            bool dead = false;
            for (const Creature& zombie : scene.zombies)
            {
                const sf::Vector2f offset = zombie.position - mine.position;
                const float distance = offset.x * offset.x + offset.y * offset.y;
                if (distance < nearest)
                {
                    nearest = distance;
                    equallyNear = 1;
                    dead = zombie.isDead();
                }
                else if (equallyNear > 0 && distance == nearest)
                {
                    ++equallyNear;
                }
            }
            ties += equallyNear > 1;
            deadChosen += dead;
        }

        TestWorld optimised{"23"};
        TestWorld plain{"23"};
        placeScene(optimised.world, scene);
        placeScene(plain.world, scene);
        optimised.world.updateMines();
        plainMines(plain.world.state, plain.recorder);
        ASSERT_TRUE(sameState(optimised.world.state, plain.world.state));
        ASSERT_TRUE(sameEffects(optimised.recorder, plain.recorder));
    }
    EXPECT_GT(ties, 0) << "no mine had equally near zombies";
    EXPECT_GT(deadChosen, 0) << "no mine went off under a dead zombie";
}

TEST(NearestSearch, ZombiesOnAndAroundTheMapsBordersFindTheBuildingAPlainScanFinds)
{
    // A zombie looks among its tile's list of buildings only on the map: just off it, on its
    // borders and past its far edges it must find what a plain scan finds all the same. Standing
    // zombies (attacking, so they do not move before they look) on and around each border.
    const float side = 23.f * TileSize;
    const float along[] = {-45.f, -29.5f,       -0.25f,       -0.f,       0.f,
                           0.25f, 15.f,         345.f,        675.f,      std::nextafter(side, 0.f),
                           side,  side + 0.25f, side + 29.5f, side + 45.f};
    const float across[] = {0.f, 15.f, 345.f, 689.75f};
    WorldState scene;
    for (const float a : along)
    {
        for (const float b : across)
        {
            for (const sf::Vector2f where : {sf::Vector2f(a, b), sf::Vector2f(b, a)})
            {
                Creature zombie = creatureAt(Zombie, where.x, where.y);
                zombie.mode = Attacking;
                scene.zombies.push_back(zombie);
            }
        }
    }
    // Buildings by each border and in a corner, and off the map beside two borders: farther from
    // the nearest tile than a zombie there could see from it, but within its sight of a zombie
    // just off the map.
    for (const sf::Vector2f where : {sf::Vector2f(15.f, 345.f), sf::Vector2f(675.f, 105.f), sf::Vector2f(345.f, 15.f),
                                     sf::Vector2f(45.f, 675.f), sf::Vector2f(675.f, 675.f)})
        scene.turrets.push_back(buildingAt<Turret>(where.x, where.y, 4));
    scene.barricades.push_back(buildingAt<Barricade>(-125.f, 15.f, 10));
    scene.barricades.push_back(buildingAt<Barricade>(15.f, -125.f, 10));

    TestWorld optimised{"23"};
    TestWorld plain{"23"};
    placeScene(optimised.world, scene);
    placeScene(plain.world, scene);
    optimised.world.updateCreatures(TimeStep);
    plainZombieTurn(plain.world, TimeStep);
    ASSERT_TRUE(sameState(optimised.world.state, plain.world.state));
    const auto idle = std::count_if(optimised.world.state.zombies.begin(), optimised.world.state.zombies.end(),
                                    [](const Creature& zombie) { return zombie.mode == Idle; });
    EXPECT_GT(idle, 0) << "some zombies had no building near";
    EXPECT_LT(static_cast<std::size_t>(idle), scene.zombies.size()) << "some zombies went for a building";
}

TEST(NearestSearch, TurretsOnAndAroundTheMapsBordersTargetAsThePlainRulesSay)
{
    // A turret looks only at the zombies on the tiles it sees: on the map's borders, off the map
    // (where a turret past the far edges sees only its own tile) and with walls in the way it must
    // take what the plain rule takes.
    const float side = 23.f * TileSize;
    const float along[] = {-20.f, -0.25f, 0.f,          14.75f, 15.f,       200.f,      345.f,
                           500.f, 675.f,  side - 0.25f, side,   side + 5.f, side + 20.f};
    const float across[] = {0.f, 15.f, 190.f, 345.f, 689.75f, side + 5.f};
    WorldState scene;
    for (const float a : along)
        for (const float b : across)
            for (const sf::Vector2f where : {sf::Vector2f(a, b), sf::Vector2f(b, a)})
                scene.zombies.push_back(creatureAt(Zombie, where.x, where.y));
    for (const sf::Vector2f where :
         {sf::Vector2f(15.f, 15.f), sf::Vector2f(15.f, 345.f), sf::Vector2f(675.f, 345.f), sf::Vector2f(345.f, 675.f),
          sf::Vector2f(side + 15.f, 345.f), sf::Vector2f(345.f, side + 15.f), sf::Vector2f(side + 15.f, side + 15.f),
          sf::Vector2f(-15.f, 345.f), sf::Vector2f(195.f, 195.f)})
        scene.turrets.push_back(buildingAt<Turret>(where.x, where.y, 4));

    TestWorld optimised{"23"};
    TestWorld plain{"23"};
    for (TestWorld* world : {&optimised, &plain})
    {
        // A wall between the turret in the corner and the zombies along the top border.
        for (unsigned row = 0; row < 4; ++row)
            world->world.state.tileMap.at(3, row) = Wall;
        placeScene(world->world, scene);
    }
    int targets = 0;
    for (std::size_t i = 0; i < scene.turrets.size(); ++i)
    {
        const Creature* found = optimised.world.findTarget(optimised.world.state.turrets[i]);
        const Creature* expected = plainTarget(plain.world.state, plain.world.state.turrets[i]);
        ASSERT_EQ(found ? found - optimised.world.state.zombies.data() : -1,
                  expected ? expected - plain.world.state.zombies.data() : -1)
            << "turret " << i;
        targets += found != nullptr;
    }
    EXPECT_GT(targets, 4) << "most turrets had a zombie in sight";
    EXPECT_NE(optimised.world.findTarget(optimised.world.state.turrets[6]), nullptr)
        << "the turret past the far corner saw the zombie on its own tile";
}
