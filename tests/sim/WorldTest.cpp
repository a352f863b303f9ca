// SPDX-License-Identifier: GPL-3.0-or-later

#include "sim/PlacementRules.hpp"
#include "sim/Random.hpp"
#include "sim/TileType.hpp"
#include "support/Arena.hpp"
#include "support/SameState.hpp"
#include "support/TemporaryFolder.hpp"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <stdexcept>
#include <unistd.h>

namespace
{
/// A map with every start code and one unknown code.
const std::string startMap = mapText({
    "1111121",
    "1234561",
    "1300071",
    "1000001",
    "1111111",
    "1111111",
    "1111111",
});

// Replays the random source by hand to learn which heading each start tile gets. Five tiles draw
// one, in reading order: the zombies at (5, 0) and (1, 1), the human at (2, 1), the turret at (3,
// 1) and the human at (1, 2). Adding a draw or changing the order of the scan shifts the headings
// that follow.
TEST(WorldConstruction, StartTilesCreateEntitiesRowByRowWithHeadingsDrawnInThatOrder)
{
    seedRandom(1234);
    const float first = randomUniform(0.f, 360.f);
    const float second = randomUniform(0.f, 360.f);
    const float third = randomUniform(0.f, 360.f);
    const float fourth = randomUniform(0.f, 360.f);
    const float fifth = randomUniform(0.f, 360.f);
    // Seeding again rewinds the source, so the world draws the same five numbers as above.
    seedRandom(1234);
    TestWorld t(startMap);
    const WorldState& state = t.world.state;

    ASSERT_EQ(state.zombies.size(), 2u);
    EXPECT_EQ(state.zombies[0].position, TileMap::tileCentre(5, 0)); // row 0 comes before row 1
    EXPECT_EQ(state.zombies[0].rotation, first);
    EXPECT_EQ(state.zombies[1].position, TileMap::tileCentre(1, 1));
    EXPECT_EQ(state.zombies[1].rotation, second);
    ASSERT_EQ(state.humans.size(), 2u);
    EXPECT_EQ(state.humans[0].position, TileMap::tileCentre(2, 1));
    EXPECT_EQ(state.humans[0].rotation, third);
    EXPECT_EQ(state.humans[1].position, TileMap::tileCentre(1, 2));
    // The turret took the fourth number and this human takes the fifth, although a barricade and a
    // mine lie between them in reading order: those two draw nothing and keep heading 0.
    EXPECT_EQ(state.humans[1].rotation, fifth);
    ASSERT_EQ(state.turrets.size(), 1u);
    EXPECT_EQ(state.turrets[0].position, TileMap::tileCentre(3, 1));
    EXPECT_EQ(state.turrets[0].rotation, fourth);
    EXPECT_EQ(state.turrets[0].health, 4);
    EXPECT_EQ(state.turrets[0].reload, sf::Time::Zero);
    ASSERT_EQ(state.barricades.size(), 1u);
    EXPECT_EQ(state.barricades[0].position, TileMap::tileCentre(4, 1));
    EXPECT_EQ(state.barricades[0].rotation, 0.f);
    EXPECT_EQ(state.barricades[0].health, 10);
    ASSERT_EQ(state.mines.size(), 1u);
    EXPECT_EQ(state.mines[0].position, TileMap::tileCentre(5, 1));
    EXPECT_EQ(state.mines[0].rotation, 0.f);
    EXPECT_EQ(state.mines[0].health, 1);
    for (const Creature& zombie : state.zombies)
    {
        EXPECT_EQ(zombie.kind, Zombie);
        EXPECT_EQ(zombie.health, 6);
        EXPECT_EQ(zombie.mode, Idle);
    }
    for (const Creature& human : state.humans)
    {
        EXPECT_EQ(human.kind, Human);
        EXPECT_EQ(human.health, 10);
    }
    EXPECT_TRUE(state.corpses.empty());
    EXPECT_TRUE(state.projectiles.empty());
}

// A world can be rebuilt from two things alone, the map as loaded and the random state from just
// before it was populated. Both the resulting state and the position the random source ends in
// must match.
TEST(WorldConstruction, TheMapAsLoadedAndTheRandomStateBeforeItWasPopulatedRebuildTheSameWorld)
{
    // A random state whose value is 0 with a carry: put back exactly, not reseeded.
    const RandomState starts[] = {{1234u, 0u}, {0u, 77u}, {4294967295u, 4294967295u}};
    for (const RandomState& start : starts)
    {
        setRandomState(start);
        TestWorld original(startMap);
        EXPECT_EQ(original.world.startingRandom(), start);
        const RandomState after = randomState();
        EXPECT_FALSE(after == start) << "populating drew no heading";

        // Whatever the source gave since, and on whatever map the world stood.
        randomUniform(0.f, 1.f);
        // The rebuilt world first stands on another map with a human of its own, so load has to
        // replace what was there and not add to it.
        TestWorld rebuilt(mapText({"111", "131", "111"}));
        // This must come after the construction above, which draws a heading itself, and right
        // before load, which draws the headings that are compared.
        setRandomState(original.world.startingRandom());
        rebuilt.world.load(original.world.loadedMap());
        EXPECT_TRUE(sameState(rebuilt.world.state, original.world.state));
        EXPECT_EQ(rebuilt.world.startingHumans(), original.world.startingHumans());
        // Equal end states show that load drew exactly as many numbers as the first construction
        // did.
        EXPECT_EQ(randomState(), after);
    }
}

TEST(WorldConstruction, StartCodesStayAndTheWorldStartsWithItsGoldAndNothingShown)
{
    TestWorld t(startMap);
    const World& world = t.world;
    const WorldState& state = world.state;
    // Tiles are stored row by row, so with side 7 tile (5, 0) is entry 5 and tile (3, 1) is entry
    // 7 + 3 = 10. The start codes remain in the map after their entities have been created.
    EXPECT_EQ(state.tileMap.tiles[5], unsigned(ZombieStart));
    EXPECT_EQ(state.tileMap.tiles[7 + 3], unsigned(TurretSite));
    EXPECT_EQ(state.index, -1);
    EXPECT_EQ(state.goldSpent, 0);
    EXPECT_EQ(world.gold, 50u);
    EXPECT_FALSE(world.silent);
    EXPECT_EQ(world.hoveredJumpCost, -1);
    EXPECT_TRUE(t.recorder.trailsAttached.empty());
}

TEST(WorldConstruction, AnUnusableMapStopsTheGameWithItsPathInTheMessage)
{
    // A side alone is enough for a map, as "3" loads in OddButUsableMapsLoad, so "0" and "300" are
    // refused for their value and not for the missing codes.
    const char* texts[] = {"", "0", "300", "abc 3", "-4 0 0", "\n\n"};
    for (const char* text : texts)
    {
        SCOPED_TRACE(text);
        Recorder recorder;
        MapFile file(text);
        try
        {
            World world(recorder, recorder, recorder, file.path);
            // Reached only if the constructor returned. The failure is not fatal, so the remaining
            // texts are still tried.
            ADD_FAILURE() << "no exception";
        }
        catch (const std::runtime_error& error)
        {
            EXPECT_EQ(std::string(error.what()), "Map " + file.path + " could not be loaded.");
        }
    }
    Recorder recorder;
    EXPECT_THROW(World(recorder, recorder, recorder, "/nonexistent/TileMap.txt"), std::runtime_error);
}

TEST(WorldConstruction, TheDefaultMapPathIsTileMapTxtInTheWorkingDirectory)
{
    // The working directory belongs to the whole process, so it is remembered here and put back at
    // the end for the tests that run afterwards.
    char previous[PATH_MAX];
    ASSERT_NE(getcwd(previous, sizeof previous), nullptr);
    const TemporaryFolder directory("quarantide-cwd");
    ASSERT_EQ(chdir(directory.path().c_str()), 0);

    Recorder recorder;
    std::string message;
    try
    {
        // The new folder holds no map yet, so the load fails and the message reveals the default
        // path.
        World world(recorder, recorder, recorder);
    }
    catch (const std::runtime_error& error)
    {
        message = error.what();
    }
    EXPECT_EQ(message, "Map TileMap.txt could not be loaded.");

    {
        // The stream is a temporary that closes at the end of this statement, so the text is on
        // disk before the world reads it. Side 5 is followed by only ten codes: a row of walls,
        // then 1 3 0 2 1 with one human and one zombie. The missing rows do not make the map
        // unusable.
        std::ofstream("TileMap.txt") << "5 1 1 1 1 1 1 3 0 2 1";
    }
    World world(recorder, recorder, recorder);
    EXPECT_EQ(world.state.tileMap.side, 5u);
    EXPECT_EQ(world.state.humans.size(), 1u);
    EXPECT_EQ(world.state.zombies.size(), 1u);

    EXPECT_EQ(chdir(previous), 0);
}

TEST(WorldConstruction, OddButUsableMapsLoad)
{
    struct Case
    {
        const char* name;
        const char* text;
        std::size_t humans;
    };
    const Case cases[] = {
        {"side only", "3", 0},
        {"text in the middle", "4 1 1 1 1 1 3 3 1 1 x 3 3 3 3 3", 2},
        {"too many codes", "3 1 1 1 1 3 1 1 1 1 3 3 3 3", 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Recorder recorder;
        MapFile file(c.text);
        World world(recorder, recorder, recorder, file.path);
        EXPECT_EQ(world.state.humans.size(), c.humans);
    }
}

class WorldSteps : public Arena
{
};

// Runs the phases of a step one by one to pin down their contract: the dead keep their places
// while the later phases still need them, and only removeDead takes them out. Freeing tiles and
// burying zombies therefore have to come before it.
TEST_F(WorldSteps, DeadEntitiesStayInTheirContainersUntilTheLastStep)
{
    state.humans = {creatureAt(Human, 300.f, 300.f, 90.f), creatureAt(Human, 500.f, 500.f)};
    state.zombies = {creatureAt(Zombie, 295.f, 300.f, 90.f)};
    world.build(10, 3, MineSite);
    // The mine on tile (10, 3) has its centre at (315, 105), so this zombie stands 5 pixels from
    // it and is killed by updateMines.
    state.zombies.push_back(creatureAt(Zombie, 315.f, 100.f, 90.f));
    world.build(15, 15, TurretSite);
    state.turrets[0].health = 0;

    world.updateCreatures(TimeStep);
    world.updateTurrets(TimeStep);
    world.updateMines();
    world.updateProjectileHits();
    ASSERT_EQ(state.humans.size(), 2u);
    EXPECT_EQ(state.humans[0].health, 0);
    // The two zombies placed above and a third, made from the bitten human and added at the end.
    // The human itself stays in its own container with health 0.
    EXPECT_EQ(state.zombies.size(), 3u);
    EXPECT_EQ(state.mines.size(), 1u);
    EXPECT_EQ(state.turrets.size(), 1u);
    EXPECT_EQ(state.zombies[1].health, 0);

    world.freeBuildingTiles();
    // The tiles are free again although the dead mine and turret are still stored.
    EXPECT_TRUE(world.isFree(10, 3));
    EXPECT_TRUE(world.isFree(15, 15));
    EXPECT_EQ(state.mines.size(), 1u);

    world.buryDeadZombies();
    ASSERT_EQ(state.corpses.size(), 1u);
    EXPECT_EQ(state.corpses[0].position, state.zombies[1].position);
    EXPECT_EQ(state.corpses[0].rotation, state.zombies[1].rotation);

    world.removeDead();
    EXPECT_EQ(state.humans.size(), 1u);
    // The surviving human walked 0.2 pixels in the single creature update.
    EXPECT_NEAR(state.humans[0].position.x, 500.2f, 1e-3f);
    // The first zombie and the one made from the bitten human remain, in order.
    ASSERT_EQ(state.zombies.size(), 2u);
    EXPECT_EQ(state.zombies[1].position, sf::Vector2f(300.f, 300.f));
    EXPECT_TRUE(state.mines.empty());
    EXPECT_TRUE(state.turrets.empty());
    EXPECT_EQ(state.corpses.size(), 1u); // corpses are never removed
    EXPECT_EQ(recorder.removeStoppedCalls, 1);
}

TEST_F(WorldSteps, RemovingTheDeadKeepsTheOthersInOrderAndStopsDeadTrails)
{
    state.zombies = {creatureAt(Zombie, 1.f, 1.f), creatureAt(Zombie, 2.f, 2.f), creatureAt(Zombie, 3.f, 3.f),
                     creatureAt(Zombie, 4.f, 4.f)};
    state.zombies[1].health = 0;
    // Health below zero counts as dead just like zero.
    state.zombies[2].health = -2;
    state.barricades = {buildingAt<Barricade>(1.f, 1.f, 0), buildingAt<Barricade>(2.f, 2.f, 3)};
    for (int i = 0; i < 3; ++i)
    {
        Projectile projectile = buildingAt<Projectile>(float(i), 0.f, 1);
        state.projectiles.push_back(projectile);
        // The trail is attached to the stored element and not to the local variable, because the
        // emitter follows its projectile by address.
        recorder.attachTrail(state.projectiles.back());
    }
    const Projectile* survivor = &state.projectiles.back();
    // Two separate ways to end a projectile: a lifetime below zero, here by the smallest possible
    // amount, and a health of 0 on the next one.
    state.projectiles.front().lifetime = sf::microseconds(-1);
    std::next(state.projectiles.begin())->health = 0;

    world.removeDead();
    ASSERT_EQ(state.zombies.size(), 2u);
    EXPECT_EQ(state.zombies[0].position.x, 1.f);
    EXPECT_EQ(state.zombies[1].position.x, 4.f);
    ASSERT_EQ(state.barricades.size(), 1u);
    EXPECT_EQ(state.barricades[0].health, 3);
    ASSERT_EQ(state.projectiles.size(), 1u);
    // The address must stay the same, as the emitter still points to it. A container that moves
    // its elements on removal would break this.
    EXPECT_EQ(&state.projectiles.front(), survivor); // the survivor did not move
    ASSERT_EQ(recorder.emitters.size(), 1u);
    EXPECT_EQ(recorder.emitters.front().followed, survivor);
}

TEST_F(WorldSteps, ASilentWorldStartsNoSoundButStillEmitsEffects)
{
    world.silent = true;
    world.build(10, 10, TurretSite);
    world.build(3, 3, MineSite);
    state.zombies = {creatureAt(Zombie, 95.f, 105.f), creatureAt(Zombie, 315.f, 415.f, 90.f)};
    state.humans = {creatureAt(Human, 100.f, 105.f)};
    // Thirty steps are one second of update time, enough for the bite, the mine's explosion and
    // the turret's first shot at the zombie 100 pixels below it.
    for (int i = 0; i < 30; ++i)
        t.step();
    EXPECT_TRUE(recorder.sounds.empty());
    // An attached trail proves that the turret fired, so the empty sound list is not due to a lack
    // of events.
    EXPECT_FALSE(recorder.trailsAttached.empty());
    bool infection = false;
    bool explosion = false;
    for (const Recorder::Effect& effect : recorder.effects)
    {
        infection = infection || effect.type == Infection;
        explosion = explosion || effect.type == Explosion;
    }
    EXPECT_TRUE(infection);
    EXPECT_TRUE(explosion);
    // The bite is told as well: the bite log of a replay needs it.
    EXPECT_EQ(recorder.bites, std::vector<sf::Vector2f>{sf::Vector2f(100.f, 105.f)});

    world.silent = false;
    world.playSound("zombie-hit.wav");
    // The list holds this one sound only, so nothing from the silent time was kept back and played
    // later.
    EXPECT_EQ(recorder.sounds, std::vector<std::string>{"zombie-hit.wav"});
}

// Both zombies start within the 200 pixels the turrets reach: from the turret at (315, 315) they
// are 135 and about 163 pixels away. Projectiles thus appear and vanish during the run, and the
// link between emitters and projectiles is checked after each step.
TEST_F(WorldSteps, NoTrailFollowsAProjectileThatIsGone)
{
    world.build(10, 10, TurretSite);
    world.build(12, 8, TurretSite);
    state.zombies = {creatureAt(Zombie, 315.f, 450.f, 0.f), creatureAt(Zombie, 200.f, 200.f, 45.f)};
    for (int i = 0; i < 600; ++i)
    {
        t.step();
        for (const Recorder::Emitter& emitter : recorder.emitters)
        {
            bool found = false;
            for (const Projectile& projectile : state.projectiles)
                found = found || &projectile == emitter.followed;
            ASSERT_TRUE(found) << i;
        }
        // Equal counts also reveal a projectile that flies without an emitter.
        ASSERT_EQ(recorder.emitters.size(), state.projectiles.size());
    }
    // Guards against a run in which hardly anything was fired and the checks above had nothing to
    // look at.
    EXPECT_GT(recorder.trailsAttached.size(), 5u);
}

TEST_F(WorldSteps, ARestoreBringsTheStateBackButNotTheGoldOrTheSwitches)
{
    world.build(5, 5, TurretSite);
    // The turret's centre is (165, 165), so the zombie starts 185 pixels away, just within reach,
    // and shots are in the air when the copy is taken.
    state.zombies = {creatureAt(Zombie, 165.f, 350.f, 0.f)};
    state.humans = {creatureAt(Human, 400.f, 400.f, 10.f)};
    for (int i = 0; i < 20; ++i)
        t.step();
    ASSERT_FALSE(state.projectiles.empty());
    const WorldState copy = state;

    // Later: another building, more projectiles, then the turret destroyed.
    world.build(9, 9, BarricadeSite);
    for (int i = 0; i < 40; ++i)
        t.step();
    // Destroying the turret frees its tile, so the restore has to bring back both the turret and
    // the code in the tile map.
    state.turrets[0].health = 0;
    t.step();
    ASSERT_FALSE(state.projectiles.empty());
    // There must be live emitters at this point, or finding none after the restore would prove
    // nothing.
    ASSERT_FALSE(recorder.emitters.empty());
    EXPECT_TRUE(world.isFree(5, 5));
    world.gold = 77;
    world.silent = true;
    world.hoveredJumpCost = 44;
    const WorldState* address = &world.state;

    world.restore(copy);
    // The state is replaced in place, so references to it, such as the fixture's own, stay valid
    // across a restore.
    EXPECT_EQ(&world.state, address);
    EXPECT_EQ(world.gold, 77u);
    EXPECT_TRUE(world.silent);
    EXPECT_EQ(world.hoveredJumpCost, 44);
    EXPECT_EQ(state.tileMap.tiles, copy.tileMap.tiles);
    EXPECT_FALSE(world.isFree(5, 5));
    EXPECT_TRUE(world.isFree(9, 9));
    EXPECT_EQ(state.turrets.size(), 1u);
    EXPECT_TRUE(state.barricades.empty());
    EXPECT_EQ(state.projectiles.size(), copy.projectiles.size());
    // No emitter is left on a replaced projectile, and the restored ones fly without a trail.
    EXPECT_TRUE(recorder.emitters.empty());
    for (const Projectile& projectile : state.projectiles)
        EXPECT_FALSE(projectile.trail.isConnected());
    // A further step must not give the restored projectiles a trail either.
    t.step();
    EXPECT_EQ(recorder.emitters.size(), 0u);
}

// A copy shares neither the tile map nor the entity containers with the world. Building changes
// the first two values checked below and stepping moves the human, yet the copy keeps what it had.
TEST_F(WorldSteps, ACopyOfTheStateIsIndependentOfTheWorld)
{
    state.humans = {creatureAt(Human, 400.f, 400.f, 10.f)};
    const WorldState copy = state;
    world.build(5, 5, TurretSite);
    for (int i = 0; i < 10; ++i)
        t.step();
    EXPECT_TRUE(copy.turrets.empty());
    EXPECT_EQ(copy.tileMap.at(5, 5), unsigned(Floor));
    EXPECT_EQ(copy.humans[0].position, sf::Vector2f(400.f, 400.f));
}

} // namespace
