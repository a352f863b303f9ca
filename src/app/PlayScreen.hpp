// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "hud/Hud.hpp"
#include "hud/PlacementPreview.hpp"
#include "render/Renderer.hpp"
#include "session/Command.hpp"
#include "session/GameSession.hpp"
#include "timeline/BiteLog.hpp"
#include "timeline/DefeatOutlook.hpp"

#include <SFML/System/Vector2.hpp>

#include <optional>
#include <string>
#include <vector>

class Application;

/// The play screen: what a click in play asks for, and what is drawn over the map and the
/// head-up display to help the player (the placement preview, the reach of a turret, the bite
/// marks, the status labels, the defeat banner and the miniature of the timeline entry pointed
/// at). It keeps where the pointer was last seen, and reads the rest from the Application.
class PlayScreen
{
public:
    PlayScreen(const Application& app, Renderer& renderer, GameSession& session);

    PlayScreen(const PlayScreen&) = delete;
    PlayScreen& operator=(const PlayScreen&) = delete;

    /// The button under a watched replay's label that takes its game over.
    static sf::FloatRect takeOverButton(const Hud& hud)
    {
        return {hud.replayLabel.x, hud.replayLabel.y + 64.f, 180.f, 40.f};
    }

    /// The command of a click in play: taking a watched replay over on its button, giving up on
    /// its button, a jump on the timeline bar, a building's choice in the build menu, or building
    /// the chosen building on the map.
    Command clickCommand(sf::Vector2f point) const;

    /// The pointer has clicked at the point.
    void pointAt(sf::Vector2f point) { m_pointer = point; }

    /// The pointer has moved to the point: the jump cost shown follows the timeline entry under
    /// it, on every screen.
    void hover(sf::Vector2f point);

    /// True while every human is lost and no jump back to an entry holding humans can be paid
    /// for: the defeat banner offers to give up.
    bool giveUpOffered() const { return playing() && m_session.giveUpOffered(); }

    /// True while play is paused in a game of the player's own: the pause offers to give up,
    /// with the "Give up" button and its key, whatever the game's state.
    bool pauseOffersGiveUp() const;

    /// True while the "Give up" button is there to click: offered by a hopeless game or by the
    /// pause.
    bool giveUpButtonShown() const { return giveUpOffered() || pauseOffersGiveUp(); }

    /// What is left to the player while play goes on with every human lost; none otherwise.
    std::optional<DefeatOutlook> defeatOutlook() const;

    /// The building that a click would place under the pointer, if a type is chosen and the
    /// pointer is over the map (and not over the head-up display).
    std::optional<PlacementPreview> placementPreview() const;

    /// The recorded timeline entry under the pointer, whose miniature is shown above the bar.
    std::optional<int> previewedEntry() const;

    /// What the miniature of a recorded timeline entry says: the price of a jump back, or, for
    /// an entry of the future a jump back left behind, the humans it held and that a jump there
    /// fast-forwards the game.
    std::string previewCaption(int index) const;

    /// Where a human bitten by two zombies at once turned into two, while the map says so: for
    /// DoubleBiteNoteSteps after the bite.
    std::optional<sf::Vector2f> doubleBiteShown() const;

    /// The bites of the future left behind by a jump back that the map marks now.
    std::vector<BiteMark> biteMarks() const;

    /// Draws over the map: the health of damaged buildings, the bite marks, and while playing the
    /// placement preview or the reach of the turret pointed at.
    void drawMapOverlay();

    /// Draws the status labels, the defeat banner, the pause's offer to give up and the timeline
    /// entry preview over the head-up display.
    void drawHudOverlay();

private:
    /// The map tile under a point, if the point lies on the map.
    std::optional<TileCoords> mapTileAt(sf::Vector2f point) const;

    /// True while play goes on: the screen shows.
    bool playing() const;

    const Application& m_app;
    Renderer& m_renderer;
    GameSession& m_session;
    std::optional<sf::Vector2f> m_pointer; ///< Last known pointer position, in world coordinates
};
