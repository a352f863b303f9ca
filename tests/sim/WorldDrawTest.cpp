// SPDX-License-Identifier: GPL-3.0-or-later

#include "support/Arena.hpp"

#include <gtest/gtest.h>

namespace
{
// Lets the world paint itself into a recorder and checks the logged draw calls: their order, the
// entity each one refers to, and the numbers and places of the gold and jump cost. The tests fill
// the shared arena state by hand and call draw without stepping, so entities stay exactly where
// they were put. Calls pile up in the recorder until it is cleared, so a second pass needs a clear
// first.
class WorldDraw : public Arena
{
};

TEST_F(WorldDraw, TheDrawPassPaintsBackToFrontWithTexturesByKind)
{
    recorder.size = {800, 600};
    world.gold = 123;
    world.hoveredJumpCost = 0;
    state.turrets = {buildingAt<Turret>(1.f, 1.f, 4), buildingAt<Turret>(2.f, 2.f, 4)};
    state.barricades = {buildingAt<Barricade>(3.f, 3.f, 10)};
    state.corpses = {creatureAt(Corpse, 4.f, 4.f)};
    // A creature of kind Corpse stored among the zombies is drawn as a corpse, in the zombies' turn.
    state.zombies = {creatureAt(Zombie, 5.f, 5.f), creatureAt(Corpse, 6.f, 6.f)};
    state.humans = {creatureAt(Human, 7.f, 7.f)};
    state.mines = {buildingAt<Mine>(8.f, 8.f, 1)};
    state.projectiles = {buildingAt<Projectile>(9.f, 9.f, 1)};
    world.draw();

    // Items are compared by address, so draw has to hand over the entities stored in the state and
    // not copies of them.
    const std::vector<std::pair<std::string, const void*>> expected = {
        {"tiles", &state.tileMap},
        {"turret.png", &state.turrets[0]},
        {"turret.png", &state.turrets[1]},
        {"barricade.png", &state.barricades[0]},
        {"corpse.png", &state.corpses[0]},
        {"zombie.png", &state.zombies[0]},
        {"corpse.png", &state.zombies[1]},
        {"human.png", &state.humans[0]},
        {"mine.png", &state.mines[0]},
        {"projectile.png", &state.projectiles.front()},
        {"gold", nullptr},
        {"jump cost", nullptr},
        {"particles", nullptr},
    };
    ASSERT_EQ(recorder.draws.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
    {
        EXPECT_EQ(recorder.draws[i].what, expected[i].first) << i;
        EXPECT_EQ(recorder.draws[i].item, expected[i].second) << i;
    }
    // Ten entries come before the gold: the tiles and nine entities. With a width of 800 it sits
    // 100 pixels from the right edge, at 700, and the jump cost 140 pixels from it, at 660.
    EXPECT_EQ(recorder.draws[10].number, 123u);
    EXPECT_EQ(recorder.draws[10].position, sf::Vector2f(700.f, 10.f));
    EXPECT_EQ(recorder.draws[11].number, 0u);
    EXPECT_EQ(recorder.draws[11].position, sf::Vector2f(660.f, 30.f));
}

TEST_F(WorldDraw, TheJumpCostIsDrawnOnlyWhenThereIsOne)
{
    // A negative cost means there is none, while 0 is a real cost and is drawn, as the test above
    // shows.
    world.hoveredJumpCost = -1;
    world.draw();
    for (const Recorder::DrawCall& call : recorder.draws)
        EXPECT_NE(call.what, "jump cost");
    ASSERT_EQ(recorder.draws.size(), 3u); // tiles, gold, particles
    EXPECT_EQ(recorder.draws[1].position, sf::Vector2f(924.f, 10.f));

    recorder.clear();
    world.hoveredJumpCost = 66;
    world.draw();
    ASSERT_EQ(recorder.draws.size(), 4u);
    EXPECT_EQ(recorder.draws[2].what, "jump cost");
    EXPECT_EQ(recorder.draws[2].number, 66u);
    EXPECT_EQ(recorder.draws[2].position, sf::Vector2f(884.f, 30.f));
}

TEST_F(WorldDraw, ACreatureOfAnUnknownKindIsNotDrawn)
{
    state.humans = {creatureAt(Human, 1.f, 1.f)};
    state.humans[0].kind = static_cast<CreatureKind>(7);
#ifdef NDEBUG
    // With assertions compiled out the creature is skipped, which leaves the tiles, the gold and
    // the particles.
    world.draw();
    for (const Recorder::DrawCall& call : recorder.draws)
        EXPECT_NE(call.item, &state.humans[0]);
    EXPECT_EQ(recorder.draws.size(), 3u);
#else
    // The failed assertion ends the process, so it runs in a child process, whose error output
    // must contain "false".
    EXPECT_DEATH(world.draw(), "false");
#endif
}
} // namespace
