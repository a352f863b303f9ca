// SPDX-License-Identifier: GPL-3.0-or-later

#include "RenderFixture.hpp"

#include "hud/BuildButton.hpp"
#include "hud/KeyLine.hpp"
#include "hud/TimelineEntry.hpp"
#include "sim/Creature.hpp"
#include "sim/Random.hpp"
#include "sim/TileMap.hpp"
#include "sim/TimeStep.hpp"
#include "sim/WorldState.hpp"

#include <string>
#include <vector>

// Between beginFrame and endFrame the Renderer gathers every piece of the frame and draws them
// in few draw calls; the frame must look exactly as when every call draws at once.

namespace
{
sf::Vector2f tileCentre(unsigned column, unsigned row)
{
    return {(column + 0.5f) * 30.f, (row + 0.5f) * 30.f};
}

/// A recorded world for the timeline preview: walls, a building and creatures of every kind.
WorldState recordedWorld(const TileMap& map)
{
    WorldState state(3);
    state.tileMap = map;
    state.turrets.emplace_back();
    state.turrets.back().position = tileCentre(4, 4);
    for (int i = 0; i < 6; ++i)
    {
        state.humans.emplace_back(Human, tileCentre(3 + i, 15));
        state.zombies.emplace_back(Zombie, tileCentre(10 + i, 2));
    }
    state.corpses.emplace_back(Corpse, tileCentre(13, 9));
    return state;
}
} // namespace

class FrameBatching : public RenderFixture
{
protected:
    /// Every kind of piece of a busy frame, in the order the world, the aids and the Hud draw
    /// them, with overlaps where order decides the pixels.
    void drawFrame(Renderer& renderer)
    {
        TileMap map;
        map.reset(23);
        for (unsigned i = 5; i < 12; ++i)
            map.at(i, 8) = 1;
        renderer.drawTileMap(map);

        for (unsigned i = 0; i < 4; ++i)
        {
            Creature building(Human, tileCentre(4 + 5 * i, 4), 40.f * i);
            renderer.drawEntity(building, i % 2 ? "barricade.png" : "turret.png");
        }
        // Creatures on top of each other, one of them of another kind than its neighbours.
        for (int i = 0; i < 12; ++i)
        {
            const Creature creature(Zombie, tileCentre(6, 6) + sf::Vector2f(7.f * i, 5.f * i), 25.f * i);
            renderer.drawEntity(creature, i == 5 ? "human.png" : "zombie.png");
        }
        for (int i = 0; i < 6; ++i)
            renderer.drawEntity(Creature(Human, tileCentre(8, 7) + sf::Vector2f(6.f * i, 0.f)), "human.png");
        renderer.drawEntity(Creature(Corpse, tileCentre(9, 7), 10.f), "mine.png");
        renderer.drawEntity(Creature(Corpse, tileCentre(9, 7), 99.f), "projectile.png");
        renderer.drawGold(1234, {924.f, 10.f});
        renderer.drawJumpCost(66, {884.f, 30.f});
        renderer.drawParticles();

        renderer.drawRange(tileCentre(9, 7), 200.f);
        renderer.drawPlacementPreview("turret.png", tileCentre(9, 7), false);

        // A long game's bar: three-digit numbers reach under the next entry's frame.
        std::vector<TimelineEntry> entries;
        for (int i = 0; i < 49; ++i)
        {
            TimelineEntry entry;
            entry.summary.index = 95 + i;
            entry.summary.recorded = i < 33;
            entry.summary.zombieShare = 0.013f * i;
            entry.summary.corpseShare = 0.0071f * i;
            entry.rect = {20.f + 20.f * i, 698.f, 20.f, 60.f};
            entry.current = i == 32;
            if (!entry.current)
                renderer.drawTimelineEntry(entry);
            entries.push_back(entry);
        }
        renderer.drawTimelineEntry(entries[32]);

        const char* tooltips[] = {"Build a turret", "Build a barricade", "Build a mine"};
        for (int slot = 0; slot < 3; ++slot)
        {
            BuildButton button;
            button.type = 4 + slot;
            button.cost = 20 + 20 * slot;
            button.tooltip = tooltips[slot];
            button.selected = slot == 1;
            button.rect = {934.f, 190.f + 70.f * slot, 70.f, 50.f};
            button.textureRect = {0, 50 * slot, 70, 50};
            renderer.drawBuildButton(button);
        }
        renderer.drawLabel("Paused", {924.f, 50.f});
        renderer.drawLabel("Speed 4x", {924.f, 70.f});
        renderer.drawTimelinePreview(recordedWorld(map), entries[5].rect, "Jump cost: 594", false);
    }

    /// The same bursts, from the same random numbers, in a renderer's particle system.
    static void emitBursts(Renderer& renderer)
    {
        seedRandom(99);
        renderer.emitEffect(Explosion, 200.f, 200.f);
        renderer.emitEffect(Death, 215.f, 230.f);
        for (int i = 0; i < 20; ++i)
            renderer.particles.update(TimeStep);
    }
};

TEST_F(FrameBatching, AGatheredFrameShowsWhatDrawingEachCallAtOnceShows)
{
    sf::RenderTexture reference;
    ASSERT_TRUE(reference.create(Width, Height));
    reference.clear(sf::Color::Black);
    Renderer alone(reference, cache);
    emitBursts(alone);
    drawFrame(alone);
    reference.display();
    const sf::Image expected = reference.getTexture().copyToImage();

    emitBursts(*renderer);
    renderer->beginFrame();
    drawFrame(*renderer);
    EXPECT_GT(renderer->pendingDrawCalls(), 0u);
    EXPECT_EQ(inkBox(capture()).empty(), true) << "nothing is drawn before the frame ends";
    renderer->endFrame();
    EXPECT_EQ(renderer->pendingDrawCalls(), 0u);

    EXPECT_EQ(differingPixels(capture(), expected), 0u);
    EXPECT_NE(expected.getPixel(45, 45), sf::Color::Black) << "the map was drawn";
}

TEST_F(FrameBatching, ScreensCoverWhatTheFrameGatheredBeforeThem)
{
    for (const bool gameOver : {false, true})
    {
        SCOPED_TRACE(gameOver);
        sf::RenderTexture reference;
        ASSERT_TRUE(reference.create(Width, Height));
        reference.clear(sf::Color::Black);
        Renderer alone(reference, cache);
        target.clear(sf::Color::Black);

        for (Renderer* r : {&alone, renderer.get()})
        {
            const bool gathered = r != &alone;
            if (gathered)
                r->beginFrame();
            drawFrame(*r);
            if (gameOver)
                r->drawGameOverScreen();
            else
                r->drawTitleScreen(keyLine(ControlsLine, ControlsLineBetween, KeyMap()));
            // Drawn after the screen, so over it.
            r->drawLabel("Muted", {924.f, 90.f});
            if (gathered)
                r->endFrame();
        }
        reference.display();
        const sf::Image expected = reference.getTexture().copyToImage();
        EXPECT_EQ(differingPixels(capture(), expected), 0u);
    }
}
