// SPDX-License-Identifier: GPL-3.0-or-later

#include "render/Renderer.hpp"

#include "hud/BuildButton.hpp"
#include "hud/KeyLine.hpp"
#include "hud/TimelineEntry.hpp"
#include "resources/ResourceCache.hpp"
#include "sim/Barricade.hpp"
#include "sim/Creature.hpp"
#include "sim/Mine.hpp"
#include "sim/Projectile.hpp"
#include "sim/TileMap.hpp"
#include "sim/TimeStep.hpp"
#include "sim/Turret.hpp"

#include <SFML/Graphics/RenderTexture.hpp>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <list>
#include <vector>

// A game in full swing drawn with the real assets, in the order of a frame, saved for a look
// at it: "/tmp/render-check.png", with the title and game-over screens beside it.

namespace
{
/// A walled arena with a few inner walls, for when no map file is at hand.
TileMap arena()
{
    TileMap map;
    // With tiles 30 pixels wide, 23 of them span 690 pixels, which ends above the timeline at y
    // 698 and left of the build buttons at x 934.
    map.reset(23);
    // The column comes first in at(): this loop walls columns 5 to 11 of row 8, the next one rows
    // 12 to 18 of column 15.
    for (unsigned i = 5; i < 12; ++i)
        map.at(i, 8) = 1;
    for (unsigned i = 12; i < 19; ++i)
        map.at(15, i) = 1;
    return map;
}
} // namespace

class BusyScene : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Stored before the assertions, because TearDown runs even after a fatal failure here and
        // needs a directory to return to.
        m_previousDirectory = std::filesystem::current_path();
        // Asset and map paths are relative, so without the variable the test must already be
        // started in the repository root.
        if (const char* source = std::getenv("QUARANTIDE_SOURCE_DIR"))
            std::filesystem::current_path(source);
        ASSERT_TRUE(std::filesystem::exists("assets/textures/floor.png")) << "run from the repository root";
        ASSERT_TRUE(target.create(1024, 768));
    }

    void TearDown() override { std::filesystem::current_path(m_previousDirectory); }

    /// The Hud's part of a frame: timeline bar with the present entry last, then the build menu.
    void drawHud(Renderer& renderer, bool selectTurret)
    {
        std::vector<TimelineEntry> entries;
        for (int i = 0; i < 24; ++i)
        {
            TimelineEntry entry;
            entry.summary.index = i;
            entry.summary.recorded = i <= 9;
            // Both shares grow with the index: entry 9 gets 0.73 and 0.18, together 0.91. From
            // entry 11 on the sum passes one, but those entries are not marked as recorded.
            entry.summary.zombieShare = 0.1f + 0.07f * i;
            entry.summary.corpseShare = 0.02f * i;
            entry.rect = {20.f + 20.f * i, 698.f, 20.f, 60.f};
            entry.current = i == 9;
            entries.push_back(entry);
        }
        // Neighbouring entries share an edge, entry 9 spanning x 200 to 220, so the current one is
        // held back until nothing else of the bar can paint over it.
        for (const TimelineEntry& entry : entries)
            if (!entry.current)
                renderer.drawTimelineEntry(entry);
        renderer.drawTimelineEntry(entries[9]);

        const char* tooltips[] = {"Build a turret", "Build a barricade", "Build a mine"};
        const unsigned costs[] = {40, 20, 50};
        for (int slot = 0; slot < 3; ++slot)
        {
            BuildButton button;
            button.type = 4 + slot;
            button.cost = costs[slot];
            button.tooltip = tooltips[slot];
            button.selected = selectTurret && slot == 0;
            button.rect = {934.f, 190.f + 70.f * slot, 70.f, 50.f};
            // The three pictures lie below each other in one texture, 50 pixels apart, so slot 2
            // starts at y 100.
            button.textureRect = {0, 50 * slot, 70, 50};
            renderer.drawBuildButton(button);
        }
    }

    sf::RenderTexture target;
    ResourceCache cache;

private:
    std::filesystem::path m_previousDirectory; ///< Working directory to go back to
};

namespace
{
/// What stands on the busy scene's map.
struct Scene
{
    TileMap map;                       ///< The default map, or the arena without it
    std::vector<Turret> turrets;       ///< Three turrets
    Barricade barricade;               ///< One barricade
    Mine mine;                         ///< One mine
    std::vector<Creature> creatures;   ///< Humans, zombies and two corpses
    std::list<Projectile> projectiles; ///< Shots in flight, with trails
};

/// The map and what stands on it, shots aside.
void setUp(Scene& scene)
{
    // A map that loads but has no tiles is replaced as well. The path is relative to the directory
    // chosen in SetUp.
    if (!scene.map.loadFromFile("TileMap.txt") || scene.map.side == 0)
        scene.map = arena();
    scene.turrets.resize(3);
    const unsigned turretTiles[][2] = {{4, 4}, {12, 12}, {18, 5}};
    for (std::size_t i = 0; i < scene.turrets.size(); ++i)
    {
        scene.turrets[i].position = TileMap::tileCentre(turretTiles[i][0], turretTiles[i][1]);
        scene.turrets[i].rotation = 40.f + 110.f * i;
    }
    scene.barricade.position = TileMap::tileCentre(7, 14);
    scene.mine.position = TileMap::tileCentre(17, 16);
    // The order of insertion matters, since playEffects picks creatures by index: humans take 0 to
    // 7, zombies 8 to 16 and the corpses 17 and 18.
    for (int i = 0; i < 8; ++i)
        scene.creatures.emplace_back(Human, TileMap::tileCentre(3 + i % 4, 15 + i / 4), 35.f * i);
    // Zombies stand in three rows of three, on columns 10, 13 and 16 and rows 2, 4 and 6, shifted
    // a little off the tile centres.
    for (int i = 0; i < 9; ++i)
        scene.creatures.emplace_back(
            Zombie, TileMap::tileCentre(10 + i % 3 * 3, 2 + i / 3 * 2) + sf::Vector2f(7.f, 3.f), 70.f + 25.f * i);
    scene.creatures.emplace_back(Corpse, TileMap::tileCentre(13, 9), 200.f);
    scene.creatures.emplace_back(Corpse, TileMap::tileCentre(9, 17), 20.f);
}

/// Shots in flight, each trail following its projectile for a while, and a burst of each kind.
void playEffects(Renderer& renderer, Scene& scene)
{
    // Needs a scene filled by setUp, as turrets and creatures are indexed below. The list is sized
    // before trails are attached, and its elements keep their addresses.
    scene.projectiles.resize(3);
    float heading = -20.f;
    for (Projectile& projectile : scene.projectiles)
    {
        // The first shot leaves turret 0 and the other two leave turret 1, with headings of -20,
        // 55 and 130 degrees.
        projectile.position = scene.turrets[&projectile == &scene.projectiles.front() ? 0 : 1].position;
        projectile.rotation = heading;
        heading += 75.f;
        renderer.attachTrail(projectile);
    }
    const std::vector<Creature>& creatures = scene.creatures;
    // Projectiles move before the particles are updated, so each step's trail follows the new
    // position. Bursts start at different steps to be caught at different ages: those of step 20
    // get 20 updates, those of step 30 only 10.
    for (int step = 0; step < 40; ++step)
    {
        for (Projectile& projectile : scene.projectiles)
            projectile.update(TimeStep);
        if (step == 20)
        {
            // Index 9 is the second zombie, on tile (13, 2).
            renderer.emitEffect(Death, creatures[9].position.x, creatures[9].position.y - 40.f);
            renderer.emitEffect(Explosion, scene.mine.position.x + 60.f, scene.mine.position.y);
        }
        if (step == 30)
        {
            renderer.emitEffect(Infection, creatures[2].position.x, creatures[2].position.y);
            renderer.emitEffect(Impact, scene.barricade.position.x, scene.barricade.position.y);
        }
        renderer.particles.update(TimeStep);
    }
}

/// The world's part of one frame, back to front as the world draws it.
void drawWorld(Renderer& renderer, const Scene& scene)
{
    renderer.drawTileMap(scene.map);
    for (const Turret& turret : scene.turrets)
        renderer.drawEntity(turret, "turret.png");
    renderer.drawEntity(scene.barricade, "barricade.png");
    // Indexed by CreatureKind, so the names must stay in the order of the enumerators' values.
    const char* textures[] = {"corpse.png", "human.png", "zombie.png"};
    // One pass over the creatures for each kind puts corpses at the bottom and humans on top,
    // whatever their order in the vector.
    for (CreatureKind kind : {Corpse, Zombie, Human})
        for (const Creature& creature : scene.creatures)
            if (creature.kind == kind)
                renderer.drawEntity(creature, textures[kind]);
    renderer.drawEntity(scene.mine, "mine.png");
    for (const Projectile& projectile : scene.projectiles)
        renderer.drawEntity(projectile, "projectile.png");
    renderer.drawGold(45, {924.f, 10.f});
    renderer.drawJumpCost(66, {884.f, 30.f});
    renderer.drawParticles();
}
} // namespace

TEST_F(BusyScene, GameInFullSwingWithTheRealAssets)
{
    Renderer renderer(target, cache);
    Scene scene;
    setUp(scene);
    // Effects are played before anything is drawn, and only their final state reaches the picture.
    playEffects(renderer, scene);

    target.clear(sf::Color::Black);
    drawWorld(renderer, scene);
    drawHud(renderer, true);
    // A render texture must be displayed before its contents are read back.
    target.display();

    const sf::Image image = target.getTexture().copyToImage();
    EXPECT_TRUE(image.saveToFile("/tmp/render-check.png"));
    // Pixel (45, 45) is the middle of tile (1, 1); (969, 215) below is the middle of the first
    // build button.
    EXPECT_NE(image.getPixel(45, 45), sf::Color::Black) << "the map";
    EXPECT_NE(image.getPixel(969, 215), sf::Color::Black) << "a build button";
    EXPECT_GT(renderer.particles.particleCount(), 150u);

    // The scene is declared after the renderer and so is destroyed first. The trails are cut here,
    // while both the projectiles and the particle system still exist.
    for (Projectile& projectile : scene.projectiles)
        projectile.trail.disconnect();
}

TEST_F(BusyScene, TitleAndGameOverScreensWithTheRealAssets)
{
    Renderer renderer(target, cache);
    TileMap map;
    if (!map.loadFromFile("TileMap.txt") || map.side == 0)
        map = arena();

    const struct
    {
        const char* file;
        bool gameOver;
    } screens[] = {{"/tmp/render-title.png", false}, {"/tmp/render-gameover.png", true}};
    // Both screens are laid over the same map, gold and unselected build menu; clearing first
    // keeps the title out of the game-over picture.
    for (const auto& screen : screens)
    {
        target.clear(sf::Color::Black);
        renderer.drawTileMap(map);
        renderer.drawGold(50, {924.f, 10.f});
        drawHud(renderer, false);
        if (screen.gameOver)
            renderer.drawGameOverScreen();
        else
            renderer.drawTitleScreen(keyLine(ControlsLine, ControlsLineBetween, KeyMap()));
        target.display();
        const sf::Image image = target.getTexture().copyToImage();
        EXPECT_TRUE(image.saveToFile(screen.file));
    }
}
