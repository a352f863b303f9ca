// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/TitleScreen.hpp"

#include "files/OutOfMemory.hpp"
#include "progress/Progression.hpp"
#include "sim/TileMap.hpp"

#include <iostream>
#include <stdexcept>
#include <utility>

namespace
{
/// Side of the square the map has on the screen, above the timeline bar and left of the build
/// menu: the default map's 23 tiles. A larger map is drawn smaller to fit it.
constexpr float MapRoom = 690.f;
} // namespace

TitleScreen::TitleScreen(sf::RenderWindow& window, Renderer& renderer, Hud& hud, GameSession& session,
                         const RecordBook& records, GameKeeper& keeper, std::vector<MapChoice> maps)
    : m_window(window), m_renderer(renderer), m_hud(hud), m_session(session), m_records(records), m_keeper(keeper),
      m_maps(std::move(maps))
{
    m_hud.mapArrows = m_maps.size() > 1;
    keyLoadedMap();
    fitMap();
}

void TitleScreen::openWhereProgressionStands()
{
    if (const std::size_t first = firstMapNotWon(m_maps, m_records); first != 0)
        openMap(first);
}

Command TitleScreen::clickCommand(sf::Vector2f point) const
{
    if (const std::optional<int> step = m_hud.mapArrowAt(point))
        return Command::chooseMap(*step);
    if (m_keeper.offered() && ContinueButton.contains(point))
        return Command::of(Command::Kind::Continue);
    return Command::of(Command::Kind::Start);
}

bool TitleScreen::chooseMap(int step)
{
    if (m_maps.size() < 2 || step == 0)
        return false;
    const std::size_t count = m_maps.size();
    openMap(step < 0 ? (m_mapIndex + count - 1) % count : (m_mapIndex + 1) % count);
    return true;
}

void TitleScreen::openMap(std::size_t index)
{
    // The chooser offers only maps that loaded, but a file may have changed since: one that no
    // longer loads is left out, and the map shown stays.
    try
    {
        m_session.load(m_maps[index].path);
        m_backdropStale = true;
        m_mapIndex = index;
        keyLoadedMap();
        fitMap();
    }
    catch (const OutOfMemory&)
    {
        // The world may be half made: the game cannot go on.
        throw;
    }
    catch (const std::runtime_error& error)
    {
        std::cerr << error.what() << " It is left out of the choice." << std::endl;
        m_maps.erase(m_maps.begin() + static_cast<std::ptrdiff_t>(index));
        if (index < m_mapIndex)
            --m_mapIndex;
        m_hud.mapArrows = m_maps.size() > 1;
    }
    m_renderer.particles.clear();
}

std::optional<GameResult> TitleScreen::bestOf(const MapChoice& map) const
{
    return m_records.best({map.name, map.contentKey});
}

void TitleScreen::keyLoadedMap()
{
    // The world has just read the map and nothing is built on it yet: its tiles are the map's
    // own, even when the file changed since the chooser read it.
    m_maps[m_mapIndex].contentKey = mapContentKey(m_session.world().state.tileMap);
    // A replay's own map, watched, has no file: the player's saved game of a map of that name is
    // none of its business, and is not looked at.
    if (m_maps[m_mapIndex].path.empty())
        m_keeper.keepNone();
    else
        m_keeper.look(mapIdentity());
}

void TitleScreen::fitMap()
{
    const float side = static_cast<float>(m_session.world().state.tileMap.side * TileSize);
    m_mapScale = side > MapRoom ? MapRoom / side : 1.f;
    m_renderer.setMapScale(m_mapScale);
}

void TitleScreen::drawBackdrop()
{
    // A large map has tens of thousands of tiles and creatures, and on the title screen none of
    // them moves: the world is drawn once for each chosen map and kept as a picture of the
    // window, which every later frame shows instead.
    if (m_mapScale >= 1.f)
    {
        m_session.world().draw();
        return;
    }
    if (!m_backdropStale)
    {
        m_renderer.drawPicture(m_backdrop);
        return;
    }
    m_session.world().draw();
    m_renderer.endFrame();
    const sf::Vector2u size = m_window.getSize();
    if (m_backdrop.getSize() != size && !m_backdrop.create(size.x, size.y))
    {
        // Without room for the picture each frame draws the world, as in play.
        m_renderer.beginFrame();
        return;
    }
    m_backdrop.update(m_window);
    m_backdropStale = false;
    ++m_backdropsDrawn;
    m_renderer.beginFrame();
}

void TitleScreen::drawOverlay()
{
    m_renderer.drawObjective();
    const MapChoice& map = m_maps[m_mapIndex];
    const std::optional<GameResult> best = bestOf(map);
    m_renderer.drawMapChooser(map, m_session.world().state, best ? best->stars() : 0,
                              m_records.describeBest(mapIdentity()), m_hud.previousMapButton, m_hud.nextMapButton,
                              m_hud.mapArrows);
    if (const std::optional<Replay>& saved = m_keeper.offered())
        m_renderer.drawTextButton(ContinueButton, GameKeeper::offerText(*saved));
}
