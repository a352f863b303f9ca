// SPDX-License-Identifier: GPL-3.0-or-later

#include "sim/TileType.hpp"
#include "support/Arena.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
// Checks how zombies and humans act within single steps of the simulation. Tests fill the
// containers in state, make one call or a few, then read back state and what recorder took down.
// seekHuman and attackBuilding are called directly where one zombie's choice matters;
// updateCreatures and t.step() show the order of work among several creatures. GoogleTest makes a
// new fixture for each test but not for each pass of a loop, so the table-driven tests refill what
// a pass has changed.
class CreatureBehaviour : public Arena
{
};

// Both limits are strict: a human exactly 10 pixels away is chased but not bitten, and one exactly
// 100 pixels away is not seen at all.
TEST_F(CreatureBehaviour, AZombieBitesWithinTenPixelsAndChasesWithinAHundred)
{
    struct Case
    {
        float distance;
        bool found;
        bool bitten;
    };
    const Case cases[] = {{9.99f, true, true}, {10.f, true, false}, {99.99f, true, false}, {100.f, false, false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.distance);
        state.humans = {creatureAt(Human, 200.f + c.distance, 300.f, 77.f)};
        Creature zombie = creatureAt(Zombie, 200.f, 300.f);
        std::vector<Creature> newZombies;
        EXPECT_EQ(world.seekHuman(zombie, newZombies, TimeStep), c.found);
        EXPECT_EQ(newZombies.size(), c.bitten ? 1u : 0u);
        EXPECT_EQ(recorder.bites.size(), c.bitten ? 1u : 0u);
        // Drops this case's bite, or the next case would count it again.
        recorder.clear();
        EXPECT_EQ(state.humans[0].health, c.bitten ? 0 : 10);
        EXPECT_EQ(zombie.mode, c.found ? Chasing : Idle);
        EXPECT_EQ(zombie.target, c.found ? state.humans[0].position : sf::Vector2f());
    }
}

// The new zombie goes into the list passed in, not into state.zombies, so a caller can walk that
// container meanwhile. It takes only position and heading from the human.
TEST_F(CreatureBehaviour, ABiteMakesANewZombieWhereTheHumanWas)
{
    state.humans = {creatureAt(Human, 205.f, 300.f, 123.f)};
    Creature zombie = creatureAt(Zombie, 200.f, 300.f);
    std::vector<Creature> newZombies;
    ASSERT_TRUE(world.seekHuman(zombie, newZombies, TimeStep));
    ASSERT_EQ(newZombies.size(), 1u);
    const Creature& made = newZombies[0];
    EXPECT_EQ(made.kind, Zombie);
    EXPECT_EQ(made.position, sf::Vector2f(205.f, 300.f));
    EXPECT_EQ(made.rotation, 123.f);
    EXPECT_EQ(made.health, 6);
    EXPECT_EQ(made.mode, Idle);
    EXPECT_EQ(made.target, sf::Vector2f());
    EXPECT_EQ(made.attackCooldown, sf::Time::Zero);
    EXPECT_EQ(made.avoidTime, sf::Time::Zero);
    EXPECT_FALSE(made.trail.isConnected());
    ASSERT_EQ(recorder.effects.size(), 1u);
    EXPECT_EQ(recorder.effects[0].type, Infection);
    EXPECT_EQ(recorder.effects[0].x, 205.f);
    EXPECT_EQ(recorder.effects[0].y, 300.f);
    EXPECT_EQ(recorder.bites, std::vector<sf::Vector2f>{sf::Vector2f(205.f, 300.f)});
}

// A bite takes the human's health to 0 but leaves it in state.humans for the rest of the pass, so
// the second zombie bites it again. Each bite adds a zombie: 2 + 2 = 4.
TEST_F(CreatureBehaviour, AHumanBittenByTwoZombiesInOneStepIsToldAsTwoBites)
{
    state.humans = {creatureAt(Human, 205.f, 300.f)};
    state.zombies = {creatureAt(Zombie, 200.f, 300.f), creatureAt(Zombie, 210.f, 300.f, 180.f)};
    world.updateCreatures(TimeStep);
    EXPECT_EQ(state.zombies.size(), 4u);
    ASSERT_EQ(recorder.bites.size(), 2u);
    EXPECT_EQ(recorder.bites[0], recorder.bites[1]);
}

// The step of 16666 microseconds comes off first, and the sound needs a result below zero: 16665
// leaves -1, so it plays and the cooldown restarts at 1000000, while 16666 leaves 0 and is silent.
TEST_F(CreatureBehaviour, TheAttackCooldownPacesOnlyTheBiteSound)
{
    struct Case
    {
        sf::Int64 cooldown;
        bool sound;
        sf::Int64 after;
    };
    const Case cases[] = {
        {0, true, 1000000}, {16665, true, 1000000}, {16666, false, 0}, {1000000, false, 1000000 - 16666}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.cooldown);
        recorder.clear();
        state.humans = {creatureAt(Human, 205.f, 300.f)};
        Creature zombie = creatureAt(Zombie, 200.f, 300.f);
        zombie.attackCooldown = sf::microseconds(c.cooldown);
        std::vector<Creature> newZombies;
        world.seekHuman(zombie, newZombies, TimeStep);
        EXPECT_EQ(newZombies.size(), 1u);
        EXPECT_EQ(recorder.sounds.size(), c.sound ? 1u : 0u);
        if (c.sound)
        {
            EXPECT_EQ(recorder.sounds[0], "zombie-attack.wav");
        }
        EXPECT_EQ(zombie.attackCooldown, sf::microseconds(c.after));
        EXPECT_EQ(recorder.effects.size(), 1u);
    }
}

// Only a strictly smaller distance replaces the choice: both humans are 50 pixels away, so
// container order decides. Nobody is within 10 pixels, so no bite disturbs the sequence.
TEST_F(CreatureBehaviour, OfEquallyNearHumansTheFirstIsChosen)
{
    state.humans = {creatureAt(Human, 150.f, 300.f), creatureAt(Human, 250.f, 300.f)};
    Creature zombie = creatureAt(Zombie, 200.f, 300.f);
    std::vector<Creature> newZombies;
    world.seekHuman(zombie, newZombies, TimeStep);
    EXPECT_EQ(zombie.target, sf::Vector2f(150.f, 300.f));

    std::swap(state.humans[0], state.humans[1]);
    world.seekHuman(zombie, newZombies, TimeStep);
    EXPECT_EQ(zombie.target, sf::Vector2f(250.f, 300.f));

    // A nearer one later in the container wins.
    state.humans.push_back(creatureAt(Human, 200.f, 340.f));
    world.seekHuman(zombie, newZombies, TimeStep);
    EXPECT_EQ(zombie.target, sf::Vector2f(200.f, 340.f));
}

// Avoiding protects mode and target, not the human. One microsecond left is enough, though a step
// is far longer, so seekHuman does not take the step off before testing the time.
TEST_F(CreatureBehaviour, AnAvoidingZombieBitesButKeepsItsHeadingUntilTheTimeRunsOut)
{
    struct Case
    {
        sf::Int64 avoidTime;
        CreatureMode mode;
    };
    for (const Case& c : {Case{1, Avoiding}, Case{0, Chasing}, Case{-5, Chasing}})
    {
        SCOPED_TRACE(c.avoidTime);
        state.humans = {creatureAt(Human, 205.f, 300.f), creatureAt(Human, 200.f, 250.f)};
        Creature zombie = creatureAt(Zombie, 200.f, 300.f);
        zombie.mode = Avoiding;
        zombie.avoidTime = sf::microseconds(c.avoidTime);
        zombie.target = {1.f, 2.f};
        std::vector<Creature> newZombies;
        EXPECT_TRUE(world.seekHuman(zombie, newZombies, TimeStep));
        EXPECT_EQ(newZombies.size(), 1u);
        EXPECT_EQ(zombie.mode, c.mode);
        EXPECT_EQ(zombie.target, c.mode == Avoiding ? sf::Vector2f(1.f, 2.f) : sf::Vector2f(205.f, 300.f));
    }
}

// Health 0 alone does not make a corpse: a bitten human is taken out by the end of the step
// without one, while two new zombies follow the two that were there.
TEST_F(CreatureBehaviour, TwoZombiesBitingOneHumanMakeTwoZombiesAndNoCorpse)
{
    state.zombies = {creatureAt(Zombie, 295.f, 300.f, 90.f), creatureAt(Zombie, 305.f, 300.f, 90.f)};
    state.humans = {creatureAt(Human, 300.f, 300.f, 90.f)};
    t.step();
    ASSERT_EQ(state.zombies.size(), 4u);
    EXPECT_TRUE(state.humans.empty());
    EXPECT_TRUE(state.corpses.empty());
    // The new zombies stand where the human stood when it was bitten, heading its way.
    for (std::size_t i = 2; i < 4; ++i)
    {
        EXPECT_EQ(state.zombies[i].position, sf::Vector2f(300.f, 300.f));
        EXPECT_EQ(state.zombies[i].rotation, 90.f);
        EXPECT_EQ(state.zombies[i].mode, Idle);
    }
    EXPECT_EQ(recorder.sounds, (std::vector<std::string>{"zombie-attack.wav", "zombie-attack.wav"}));
    EXPECT_EQ(recorder.effects.size(), 2u);
}

TEST_F(CreatureBehaviour, ZombiesMadeInAStepNeitherMoveNorBiteInThatStep)
{
    state.zombies = {creatureAt(Zombie, 295.f, 300.f, 90.f)};
    state.humans = {creatureAt(Human, 300.f, 300.f, 90.f), creatureAt(Human, 300.f, 305.f, 90.f)};
    world.updateCreatures(TimeStep);
    // The first zombie bit only its nearest human; the new zombie has not moved yet.
    ASSERT_EQ(state.zombies.size(), 2u);
    EXPECT_EQ(state.zombies[1].position, sf::Vector2f(300.f, 300.f));
    EXPECT_EQ(state.humans[0].health, 0);
    // The new zombie stands 5 pixels from this human, well within a bite, so a turn in this step
    // would have taken the health to 0.
    EXPECT_EQ(state.humans[1].health, 10);
}

TEST_F(CreatureBehaviour, AZombieGoesOnChasingAHumanBittenEarlierInTheStep)
{
    // The first zombie bites the human at (300, 300); the second, 20 pixels from it and 21
    // from a living human, still takes the bitten one's position as its target.
    state.zombies = {creatureAt(Zombie, 295.f, 300.f, 90.f), creatureAt(Zombie, 300.f, 280.f, 0.f)};
    state.humans = {creatureAt(Human, 300.f, 300.f, 90.f), creatureAt(Human, 300.f, 259.f, 90.f)};
    world.updateCreatures(TimeStep);
    EXPECT_EQ(state.zombies[1].mode, Chasing);
    // The search does not look at health: the bitten human stays in the container at 0 and, at 20
    // pixels against 21, is still the nearest.
    EXPECT_EQ(state.zombies[1].target, sf::Vector2f(300.f, 300.f));
}

TEST_F(CreatureBehaviour, HumansOnlyWalkAndBounce)
{
    state.humans = {creatureAt(Human, 300.f, 300.f, 0.f)};
    // In the human's way: sixty steps carry it 60 * 12 * 0.016666 = 11.9995 pixels, right over the
    // turret's centre 10 pixels ahead.
    state.turrets = {buildingAt<Turret>(310.f, 300.f, 4)};
    state.zombies = {creatureAt(Zombie, 100.f, 100.f, 0.f)};
    for (int i = 0; i < 60; ++i)
        t.step();
    // One update per step: 12 pixels per second; buildings and zombies far off change nothing.
    EXPECT_NEAR(state.humans[0].position.x, 300.f + 60 * 12.f * 0.016666f, 1e-3f);
    EXPECT_EQ(state.humans[0].mode, Idle);
    EXPECT_EQ(state.turrets[0].health, 4);
}

// Both buildings are within the 19 pixels of a hit in each case, so the one that loses a point is
// the one chosen; a tie goes to the turret.
TEST_F(CreatureBehaviour, WithoutHumansAZombieGoesForTheNearestBuildingTurretsFirst)
{
    struct Case
    {
        const char* name;
        sf::Vector2f turret;
        sf::Vector2f barricade;
        int turretHealth;
        int barricadeHealth;
    };
    // The zombie heads along +x from (300, 300): after its first move it stands at (300.2, 300).
    const Case cases[] = {
        {"equally near: the turret", {300.2f, 285.f}, {300.2f, 315.f}, 3, 10},
        {"barricade nearer", {300.2f, 285.f}, {300.2f, 314.f}, 4, 9},
        {"turret nearer", {300.2f, 286.f}, {300.2f, 315.f}, 3, 10},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        state.zombies = {creatureAt(Zombie, 300.f, 300.f, 0.f)};
        state.turrets = {buildingAt<Turret>(c.turret.x, c.turret.y, 4)};
        state.barricades = {buildingAt<Barricade>(c.barricade.x, c.barricade.y, 10)};
        world.updateCreatures(TimeStep);
        EXPECT_EQ(state.zombies[0].mode, Attacking);
        EXPECT_EQ(state.turrets[0].health, c.turretHealth);
        EXPECT_EQ(state.barricades[0].health, c.barricadeHealth);
    }
}

TEST_F(CreatureBehaviour, AHumanNearbyComesBeforeAnyBuilding)
{
    state.zombies = {creatureAt(Zombie, 300.f, 300.f, 0.f)};
    // Close enough to be hit, yet the human 90 pixels off wins: buildings count only when no human
    // is in range.
    state.turrets = {buildingAt<Turret>(310.f, 300.f, 4)};
    state.humans = {creatureAt(Human, 300.f, 390.f, 90.f)};
    world.updateCreatures(TimeStep);
    EXPECT_EQ(state.zombies[0].mode, Chasing);
    EXPECT_EQ(state.zombies[0].target, sf::Vector2f(300.f, 390.f));
    EXPECT_EQ(state.turrets[0].health, 4);
}

TEST_F(CreatureBehaviour, MinesAreNeverAttackedAndBuildingsBeyondAHundredPixelsAreIgnored)
{
    state.zombies = {creatureAt(Zombie, 300.f, 300.f, 0.f)};
    state.mines = {buildingAt<Mine>(300.f, 330.f, 1)};
    // Exactly 100 pixels from the zombie once it has moved to (300.2, 300), and the limit is
    // strict. The mine, only 30 pixels away, would be chosen if mines counted.
    state.barricades = {buildingAt<Barricade>(300.2f, 400.f, 10)};
    state.zombies[0].mode = Chasing;
    world.updateCreatures(TimeStep);
    EXPECT_EQ(state.zombies[0].mode, Idle);

    state.barricades[0].position = {300.4f, 399.99f};
    // Undoes the first move, so that the zombie again measures from (300.2, 300): 0.2 squared plus
    // 99.99 squared is about 9998.04, just under 100 squared, 10000.
    state.zombies[0].position = {300.f, 300.f};
    world.updateCreatures(TimeStep);
    EXPECT_EQ(state.zombies[0].mode, Chasing);
    EXPECT_EQ(state.zombies[0].target, sf::Vector2f(300.4f, 399.99f));
}

TEST_F(CreatureBehaviour, AZombieHitsABuildingWithinNineteenPixels)
{
    struct Case
    {
        float distance;
        bool inReach;
    };
    for (const Case& c : {Case{18.99f, true}, Case{19.f, false}, Case{99.f, false}})
    {
        SCOPED_TRACE(c.distance);
        recorder.clear();
        Creature zombie = creatureAt(Zombie, 200.f, 300.f);
        Barricade barricade = buildingAt<Barricade>(200.f + c.distance, 300.f, 10);
        world.attackBuilding(zombie, barricade, TimeStep);
        EXPECT_EQ(zombie.mode, c.inReach ? Attacking : Chasing);
        EXPECT_EQ(barricade.health, c.inReach ? 9 : 10);
        if (c.inReach)
        {
            EXPECT_EQ(recorder.sounds, std::vector<std::string>{"zombie-turret.wav"});
            ASSERT_EQ(recorder.effects.size(), 1u);
            EXPECT_EQ(recorder.effects[0].type, Impact);
            // The impact shows at the zombie, not at the building, which is at 218.99.
            EXPECT_EQ(recorder.effects[0].x, 200.f);
            EXPECT_EQ(zombie.attackCooldown, sf::seconds(1.f));
        }
        else
        {
            EXPECT_TRUE(recorder.sounds.empty());
            EXPECT_EQ(zombie.target, barricade.position);
        }
    }
}

// The check for destruction comes after the point is taken off and asks for 0 or less, so a
// building at 0 that is still in its container goes to -1 and sounds the destruction again.
TEST_F(CreatureBehaviour, TheLastHitSoundsTheDestructionEvenOnABuildingAlreadyDown)
{
    for (const auto& [health, after] : {std::pair{2, 1}, {1, 0}, {0, -1}})
    {
        SCOPED_TRACE(health);
        recorder.clear();
        Creature zombie = creatureAt(Zombie, 200.f, 300.f);
        Turret turret = buildingAt<Turret>(210.f, 300.f, health);
        world.attackBuilding(zombie, turret, TimeStep);
        EXPECT_EQ(turret.health, after);
        std::vector<std::string> expected{"zombie-turret.wav"};
        if (after <= 0)
            expected.push_back("turret-destroy.wav");
        EXPECT_EQ(recorder.sounds, expected);
    }
}

// Reach comes before avoiding. The same zombie goes through both calls: the building at 50 pixels
// changes neither mode nor target, the one at 10 makes it attack.
TEST_F(CreatureBehaviour, AnAvoidingZombieStillAttacksInReachButDoesNotGoForFartherBuildings)
{
    Creature zombie = creatureAt(Zombie, 200.f, 300.f);
    zombie.mode = Avoiding;
    zombie.avoidTime = sf::seconds(1.f);
    Barricade far = buildingAt<Barricade>(250.f, 300.f, 10);
    world.attackBuilding(zombie, far, TimeStep);
    EXPECT_EQ(zombie.mode, Avoiding);
    EXPECT_EQ(zombie.target, sf::Vector2f());

    Barricade near = buildingAt<Barricade>(210.f, 300.f, 10);
    world.attackBuilding(zombie, near, TimeStep);
    EXPECT_EQ(zombie.mode, Attacking);
    EXPECT_EQ(near.health, 9);
}

// A hit sets the cooldown to 1000000 microseconds, and the next needs it below zero: 60 steps take
// off 999960 and leave 40, the 61st goes under. Unlike a bite, which the cooldown does not hold
// back, the damage itself waits here.
TEST_F(CreatureBehaviour, AZombieInReachHitsEverySixtyOneSteps)
{
    state.zombies = {creatureAt(Zombie, 300.f, 300.f, 0.f)};
    state.barricades = {buildingAt<Barricade>(315.f, 300.f, 10)};
    std::vector<int> hitSteps;
    for (int step = 1; step <= 200; ++step)
    {
        const int before = state.barricades[0].health;
        t.step();
        if (state.barricades[0].health < before)
            hitSteps.push_back(step);
    }
    EXPECT_EQ(hitSteps, (std::vector<int>{1, 62, 123, 184}));
    // It stands still from its second update of the first step on.
    EXPECT_NEAR(state.zombies[0].position.x, 300.f + 12.f * 0.016666f, 1e-4f);
}

TEST_F(CreatureBehaviour, TenHitsBringABarricadeDownAndFreeItsTile)
{
    // Built through the world and not put into state directly, so that the tile is taken and
    // isFree has a change to show. Its centre is (315, 315), 15 pixels from the zombie.
    world.build(10, 10, BarricadeSite);
    state.zombies = {creatureAt(Zombie, 315.f, 330.f, 0.f)};
    int steps = 0;
    while (!state.barricades.empty() && steps < 1000)
    {
        t.step();
        ++steps;
    }
    // Ten points of health need ten hits: the first falls in step 1 and nine more follow 61 steps
    // apart, which makes 550. The barricade is removed in the step of the last hit.
    EXPECT_EQ(steps, 1 + 9 * 61);
    EXPECT_TRUE(world.isFree(10, 10));
    // With nothing left around it the zombie is idle and walks on.
    t.step();
    EXPECT_EQ(state.zombies[0].mode, Idle);
}

TEST_F(CreatureBehaviour, AZombieWithNothingAroundTurnsIdle)
{
    for (CreatureMode mode : {Chasing, Attacking, Avoiding})
    {
        state.zombies = {creatureAt(Zombie, 300.f, 300.f, 0.f)};
        state.zombies[0].mode = mode;
        // Two seconds of avoiding still to run do not keep the mode: with no human and no building
        // in range the zombie turns idle whatever it was doing.
        state.zombies[0].avoidTime = sf::seconds(2.f);
        world.updateCreatures(TimeStep);
        EXPECT_EQ(state.zombies[0].mode, Idle) << mode;
    }
}

} // namespace
