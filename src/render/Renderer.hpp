// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "hud/HudRenderer.hpp"
#include "progress/PaletteChoice.hpp"
#include "render/DrawBatch.hpp"
#include "render/ParticleSystem.hpp"
#include "render/TextFit.hpp"
#include "sim/WorldRenderer.hpp"

#include <SFML/Graphics/Color.hpp>
#include <SFML/Graphics/Rect.hpp>
#include <SFML/Graphics/RectangleShape.hpp>
#include <SFML/Graphics/Text.hpp>
#include <SFML/System/Vector2.hpp>

#include <cstddef>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace sf
{
class RenderTarget;
}

class ResourceCache;
struct TileCoords;
class WorldState;
struct BuildButton;
struct MapChoice;
struct EndScreenButton;
class FuturesPanel;
struct FuturesPick;
struct FuturesView;
struct TimelineEntry;
struct MeaningColours;

/// Turns the game's state into pixels: the map and its entities, the head-up display, the
/// title and game-over screens, and the particle effects.
///
/// Every sprite, shape and text is built afresh for each call, with its texture and font
/// fetched from the cache by file name; only the gold last shown, the particles and the texts cut
/// to fit their room are kept.
/// Between beginFrame and endFrame the pieces are gathered into a DrawBatch and drawn in few
/// draw calls, with the same pixels; outside a frame each call draws at once.
///
/// The world's pieces are drawn in Renderer.cpp, the head-up display in RendererHud.cpp, the
/// title and end screens in RendererScreens.cpp, the placement and timeline previews in
/// RendererPreviews.cpp, the bite marks of a future left behind and the defeat banner in
/// RendererForesight.cpp, the game pad's pointer in RendererPadPointer.cpp, the plot of futures
/// in RendererFutures.cpp.
class Renderer : public WorldRenderer, public HudRenderer
{
public:
    /// Draws into the target with resources from the cache; loads the particle texture at once.
    Renderer(sf::RenderTarget& target, ResourceCache& cache);

    /// Starts gathering the pieces of a frame instead of drawing each call at once.
    void beginFrame();

    /// Draws everything gathered since beginFrame, and draws each call at once again.
    void endFrame();

    /// Draws the map and everything on it smaller by the scale (1 for a map that fits the window
    /// as it is); the head-up display keeps its size.
    void setMapScale(float scale);

    /// Draws the colours that tell the player something from the palette from now on.
    void setPalette(PaletteChoice choice);

    /// The colours that tell the player something, of the palette in use.
    const MeaningColours& colours() const { return *m_colours; }

    /// Draw calls that the pieces gathered so far in this frame will take.
    std::size_t pendingDrawCalls() const { return m_batch.runCount(); }

    sf::Vector2u targetSize() const override;
    void drawTileMap(const TileMap& tileMap) override;
    void drawEntity(const Entity& entity, const char* textureName) override;
    void drawGold(unsigned gold, sf::Vector2f position) override;
    void drawJumpCost(unsigned cost, sf::Vector2f position) override;
    void drawParticles() override;
    void attachTrail(Entity& entity) override;
    void emitEffect(EffectType type, float x, float y) override;

    void drawTimelineEntry(const TimelineEntry& entry) override;
    void drawBuildButton(const BuildButton& button) override;
    void drawReplayLabel(const std::string& label, const std::string& keys, sf::Vector2f position) override;
    void drawTitleScreen(const std::string& controls) override;
    void drawGameOverScreen() override;
    void drawVictoryScreen() override;
    void drawEndScreenDetails(const std::vector<std::string>& mapLines, const std::vector<std::string>& lines,
                              const std::vector<EndScreenButton>& buttons, bool ready,
                              const std::string& keys) override;
    void drawWatchReplayButton(const sf::FloatRect& rect) override;
    /// A button of the screens' look, its text (UTF-8) fitted inside it: Continue, Take over.
    void drawTextButton(const sf::FloatRect& rect, const std::string& text);
    void drawStars(int earned, sf::Vector2f centre, float size) override;

    /// Width of drawStars' row of stars of the size.
    static float starRowWidth(float size);

    /// Draws the live numbers of humans, zombies and corpses, one coloured line each, from the position down.
    void drawPopulation(std::size_t humans, std::size_t zombies, std::size_t corpses, sf::Vector2f position);

    /// Draws a small health bar centred under a point, filled to the share of health left, its
    /// quarters notched so that its length reads without its colour.
    void drawHealthBar(sf::Vector2f centre, float share);

    /// Draws the one-line objective of the game on the title screen.
    void drawObjective();

    /// Draws the title screen's map chooser at its top: the map's number and name, its miniature
    /// between the arrows (when there is more than one map), its difficulty label with the stars
    /// of its best result, that result, and its hint.
    void drawMapChooser(const MapChoice& choice, const WorldState& map, int stars, const std::string& best,
                        const sf::FloatRect& previousArrow, const sf::FloatRect& nextArrow, bool arrows);

    /// Draws a translucent building on a tile, tinted in the palette's colour of a place where a
    /// click would build it (green as designed) or would not (red), with a tick or a cross at the
    /// tile's corner that says the same by its shape.
    void drawPlacementPreview(const char* textureName, sf::Vector2f centre, bool allowed);

    /// Draws the faint circle of a turret's reach.
    void drawRange(sf::Vector2f centre, float radius);

    /// Lights the tiles a turret would cover, faintly.
    void drawTurretSight(const std::vector<TileCoords>& tiles);

    /// Draws a short text on a dark panel, such as why a building cannot go on a tile.
    void drawTooltip(const std::string& text, sf::Vector2f position);

    /// Draws a text of one or more lines on a dark panel whose top-right corner is at the point,
    /// such as what a build button's building does.
    void drawHintLeftOf(const std::string& text, sf::Vector2f topRight);

    /// Draws a short notice, such as a volume just changed, on a panel centred across the target
    /// from the height given.
    void drawNotice(const std::string& text, float top);

    /// Draws a small status label such as "Paused".
    void drawLabel(const std::string& text, sf::Vector2f position);

    /// Draws a miniature of a recorded world just above a timeline entry, with a caption such as
    /// the jump's price, greyed out when the jump cannot be made.
    void drawTimelinePreview(const WorldState& state, const sf::FloatRect& entryRect, const std::string& caption,
                             bool available);

    /// Draws where a human was bitten in the future a jump back left behind: a red ring on the
    /// map with the seconds until the bite beside it (none once its moment has come), as opaque
    /// as the opacity from 0 to 1 says.
    void drawBiteMark(sf::Vector2f position, unsigned secondsAhead, float opacity);

    /// Draws the banner of a lost game in the rectangle: its heading and lines of facts, centred,
    /// and the "Give up" button at its place at the banner's foot when it is offered (without it
    /// the banner ends above the button's place).
    void drawDefeatBanner(const sf::FloatRect& banner, const std::vector<std::string>& lines,
                          const sf::FloatRect& giveUpButton, bool giveUp);

    /// Draws the game pad's pointer centred on the point, at full size over everything.
    void drawPadPointer(sf::Vector2f point);

    /// Draws the pause's offer to give up: its caption's lines, each broken where too wide and
    /// centred, just above the "Give up" button, and the button.
    void drawPauseGiveUp(const std::vector<std::string>& caption, const sf::FloatRect& giveUpButton);

    /// Draws the futures panel: its frame and heading, the plot with every line of play, the words
    /// under it, and the summary of the moment pointed at with its miniature when there is one.
    void drawFuturesPanel(const FuturesPanel& plot, const FuturesView& view, const WorldState* miniature);

    /// Draws the button that opens the futures panel, lit while the panel is open.
    void drawFuturesButton(const sf::FloatRect& rect, const std::string& label, bool open);

    /// Draws an end screen's small plot of every line of play, with the words under it.
    void drawEndFutures(const FuturesPanel& plot, const std::string& words);

    /// Draws a picture of the whole target, such as one taken of the window, at its top-left corner.
    void drawPicture(const sf::Texture& picture);

    /// Draws how far a forward jump's replay has come: "Replaying... 40 %" over a bar filled to
    /// the share done, in the middle of the target.
    void drawReplayProgress(float share);

    /// Makes a text no wider than the room: a smaller size, down to 12, then (unless told not
    /// to cut it) its end cut off behind "...".
    static void fitText(sf::Text& text, float room, bool cut = true) { TextFit::fit(text, room, cut); }

    /// Times a text was cut to fit its room: a text shown frame after frame is cut once.
    std::size_t textsFitted() const { return m_fits.workedOut(); }

    /// Gives the particle system its texture and its fade.
    void initParticles();

    ParticleSystem particles; ///< The game's particles; the Application advances them once per step
    unsigned lastGold = 0;    ///< Gold amount of the latest drawGold call

private:
    /// Blank space around a miniature within its panel, in pixels.
    static constexpr float PreviewPadding = 6.f;

    /// A text in the game's font at the position, bold unless said otherwise.
    sf::Text makeText(const sf::String& string, unsigned size, sf::Color color, sf::Vector2f position,
                      bool bold = true) const;

    /// Draws an end screen's backdrop and big title over everything drawn before, with a tick (the
    /// game won) or a cross (lost) in a ring on either side of the title.
    void drawEndScreen(sf::Color backdrop, const std::string& title, sf::Color titleColor, bool won);

    /// Adds the "Give up" button in the rectangle.
    void addGiveUpButton(const sf::FloatRect& rect);

    /// Adds the number of a timeline entry in its top-left corner, in the colour; from three digits
    /// on in smaller type, narrowed to fit the entry when it is still too wide.
    void addEntryNumber(int index, const sf::FloatRect& rect, sf::Color color);

    /// A caption of the panels above the timeline bar, broken into lines no wider than the width
    /// where it can be.
    sf::Text captionText(const std::string& caption, sf::Color color, float width) const;

    /// The text broken at spaces into lines no wider than the width in type of the size, where
    /// it can be: a word wider than the width stands on a line of its own.
    std::vector<std::string> wrappedLines(const std::string& text, unsigned size, float width, bool bold) const;

    /// Height a caption takes in its panel: one line's room, and a line more for each break.
    float captionHeight(const sf::Text& text) const;

    /// Top-left corner of a panel of the size centred above a timeline entry, inside the target.
    sf::Vector2f panelAbove(const sf::FloatRect& entryRect, sf::Vector2f panelSize) const;

    /// Size of a dark panel that holds the text with the padding all round.
    static sf::Vector2f panelAround(const sf::Text& text, sf::Vector2f padding);

    /// Draws the text on a dark outlined panel whose top-left corner is at the position.
    void drawTextPanel(sf::Text text, sf::Vector2f position, sf::Vector2f padding);

    /// A filled rectangle without outline.
    static sf::RectangleShape makeRectangle(sf::Vector2f position, sf::Vector2f size, sf::Color fill);

    /// Pieces added from now on are drawn at the map's scale, or at full size again.
    void onMap(bool map);

    /// Draws what a call added to the batch at once, unless a frame is being gathered.
    void drawUnlessFraming();

    /// A text of the game's font whose middle stands at the point, in whole pixels, made to fit
    /// the room's width as fitText does, once for as long as the same text is drawn.
    sf::Text makeCentredText(const std::string& utf8, unsigned size, sf::Color color, sf::Vector2f middle,
                             bool bold = false, float room = std::numeric_limits<float>::infinity());

    /// Adds a plot of futures: its axes, its lines, the marks of forks and ends, with the ends named
    /// when labels are asked for, and a ring round the moment pointed at.
    void addFuturesPlot(const FuturesPanel& plot, bool labels, const std::optional<FuturesPick>& pointed);

    /// Draws the tiles and buildings of a recorded world as coloured squares, its creatures as dots.
    void addMiniature(const WorldState& state, sf::Vector2f origin, float cell);

    sf::RenderTarget& m_target;      ///< Where everything is drawn
    ResourceCache& m_cache;          ///< Source of every texture and of the font
    DrawBatch m_batch;               ///< The pieces not drawn yet
    bool m_framing = false;          ///< Between beginFrame and endFrame
    sf::Transform m_mapTransform;    ///< Scales the map and what stands on it to fit the window
    TextFit m_fits;                  ///< The texts cut to their room lately
    const MeaningColours* m_colours; ///< The colours that tell something, of the palette in use
};
