// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "app/GameKeeper.hpp"
#include "hud/Hud.hpp"
#include "progress/MapChoice.hpp"
#include "progress/MapIdentity.hpp"
#include "progress/RecordBook.hpp"
#include "render/Renderer.hpp"
#include "session/Command.hpp"
#include "session/GameSession.hpp"

#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/Graphics/Texture.hpp>

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

/// The title screen and its map chooser: the maps to choose from, the one chosen, which the
/// session plays, the size it is drawn at, and the picture of a large map kept for its backdrop.
class TitleScreen
{
public:
    /// Shows the first of the maps, which the session has loaded, drawn at the size that fits it.
    TitleScreen(sf::RenderWindow& window, Renderer& renderer, Hud& hud, GameSession& session, const RecordBook& records,
                GameKeeper& keeper, std::vector<MapChoice> maps);

    /// The button that continues the chosen map's saved game, shown when it has one.
    static inline const sf::FloatRect ContinueButton{322.f, 620.f, 370.f, 44.f};

    TitleScreen(const TitleScreen&) = delete;
    TitleScreen& operator=(const TitleScreen&) = delete;

    /// Opens the chooser where the player's progression stands: on the first map not won yet.
    void openWhereProgressionStands();

    /// The command of a click on the title screen: an arrow turns the chooser, the Continue button
    /// (when the map has a saved game) continues it, anywhere else starts play.
    Command clickCommand(sf::Vector2f point) const;

    /// Changes the chosen map to the previous one (negative step) or the next one (positive
    /// step), round at the ends; true when it changed.
    bool chooseMap(int step);

    /// Takes the content key of the map the world has just loaded, under which its results are kept,
    /// and looks for its saved game (a map of the list's; a watched replay's own map has none).
    void keyLoadedMap();

    /// Scales the map down when it is larger than the room it has on the screen.
    void fitMap();

    /// Draws the world behind the title screen: a map drawn smaller from the picture of it
    /// taken the first time, the world itself only when the map has just been chosen.
    void drawBackdrop();

    /// Draws the objective and the map chooser.
    void drawOverlay();

    /// The best result kept for the map, if any.
    std::optional<GameResult> bestOf(const MapChoice& map) const;

    const std::string& mapName() const { return m_maps[m_mapIndex].name; }
    MapIdentity mapIdentity() const { return {mapName(), m_maps[m_mapIndex].contentKey}; }
    const std::vector<MapChoice>& maps() const { return m_maps; }
    float mapScale() const { return m_mapScale; }

    /// Times the title screen has drawn a large map's world for its backdrop picture.
    std::size_t backdropsDrawn() const { return m_backdropsDrawn; }

private:
    /// Shows the map of the list; one that no longer loads is left out of the list instead, and
    /// the map shown stays.
    void openMap(std::size_t index);

    sf::RenderWindow& m_window;
    Renderer& m_renderer;
    Hud& m_hud;
    GameSession& m_session;
    const RecordBook& m_records;
    GameKeeper& m_keeper;
    std::vector<MapChoice> m_maps;    ///< The maps to choose from
    std::size_t m_mapIndex = 0;       ///< The chosen map in m_maps
    float m_mapScale = 1.f;           ///< Size the map is drawn at: 1 unless it is too large
    sf::Texture m_backdrop;           ///< Picture of the title screen's large map
    bool m_backdropStale = true;      ///< The picture is not of the chosen map
    std::size_t m_backdropsDrawn = 0; ///< Pictures taken of the title screen's map
};
