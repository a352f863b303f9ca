#pragma once

#include "render/ParticleSystem.hpp"
#include "sim/WorldRenderer.hpp"

#include <SFML/Graphics/Rect.hpp>
#include <SFML/System/Vector2.hpp>

#include <cstddef>
#include <string>
#include <vector>

namespace sf
{
class RenderTarget;
}

class ResourceCache;
class WorldState;
struct BuildButton;
struct TimelineEntry;

/// Turns the game's state into pixels: the map and its entities, the head-up display, the
/// title and game-over screens, and the particle effects.
///
/// Every sprite, shape and text is built afresh for each call, with its texture and font
/// fetched from the cache by file name; only the gold last shown and the particles are kept.
class Renderer : public WorldRenderer
{
public:
    /// Draws into the target with resources from the cache; loads the particle texture at once.
    Renderer(sf::RenderTarget& target, ResourceCache& cache);

    sf::Vector2u targetSize() const override;
    void drawTileMap(const TileMap& tileMap) override;
    void drawEntity(const Entity& entity, const char* textureName) override;
    void drawGold(unsigned gold, sf::Vector2f position) override;
    void drawJumpCost(unsigned cost, sf::Vector2f position) override;
    void drawParticles() override;
    void attachTrail(Entity& entity) override;
    void emitEffect(EffectType type, float x, float y) override;

    /// Draws one entry of the timeline bar: frame, number and population bars.
    void drawTimelineEntry(const TimelineEntry& entry);

    /// Draws one build button, its texts coloured by whether the last gold shown affords it.
    void drawBuildButton(const BuildButton& button);

    /// Draws the title screen over the whole target.
    void drawTitleScreen();

    /// Draws the game-over screen over the whole target.
    void drawGameOverScreen();

    /// Draws the victory screen over the whole target.
    void drawVictoryScreen();

    /// Draws what both end screens show around their big text: the map's lines above it; the
    /// lines of figures, the "Play again" button and the hint of the keys below it.
    void drawEndScreenDetails(const std::vector<std::string>& mapLines, const std::vector<std::string>& lines,
                              const sf::FloatRect& playAgainButton);

    /// Draws the live numbers of humans, zombies and corpses, one coloured line each, from the position down.
    void drawPopulation(std::size_t humans, std::size_t zombies, std::size_t corpses, sf::Vector2f position);

    /// Draws a small health bar centred under a point, filled to the share of health left.
    void drawHealthBar(sf::Vector2f centre, float share);

    /// Draws a translucent building on a tile, tinted green where a click would build it, red where not.
    void drawPlacementPreview(const char* textureName, sf::Vector2f centre, bool allowed);

    /// Draws the faint circle of a turret's reach.
    void drawRange(sf::Vector2f centre, float radius);

    /// Draws a short text on a dark panel, such as why a building cannot go on a tile.
    void drawTooltip(const std::string& text, sf::Vector2f position);

    /// Draws a small status label such as "Paused".
    void drawLabel(const std::string& text, sf::Vector2f position);

    /// Draws a miniature of a recorded world just above a timeline entry, with a caption such as
    /// the jump's price, greyed out when the jump cannot be made.
    void drawTimelinePreview(const WorldState& state, const sf::FloatRect& entryRect, const std::string& caption,
                             bool available);

    /// Gives the particle system its texture and its fade.
    void initParticles();

    ParticleSystem particles; ///< The game's particles; the Application advances them once per step
    unsigned lastGold = 0;    ///< Gold amount of the latest drawGold call

private:
    sf::RenderTarget& m_target; ///< Where everything is drawn
    ResourceCache& m_cache;     ///< Source of every texture and of the font
};
