// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/Application.hpp"

#include "app/FixedStep.hpp"
#include "app/FrameCap.hpp"
#include "files/DataPath.hpp"
#include "files/OutOfMemory.hpp"
#include "hud/JumpCaption.hpp"
#include "hud/StillScreen.hpp"
#include "platform/AddressSpace.hpp"
#include "platform/DisplayFlush.hpp"
#include "progress/MapCatalog.hpp"
#include "progress/MapIdentity.hpp"
#include "resources/AssetPaths.hpp"
#include "sim/TileType.hpp"
#include "sim/TimeStep.hpp"
#include "timeline/Ending.hpp"

#include <SFML/Audio/Listener.hpp>
#include <SFML/System/Sleep.hpp>

#include <functional>
#include <iostream>
#include <utility>

namespace
{
/// Side of the square the map has on the screen, above the timeline bar and left of the build
/// menu: the default map's 23 tiles. A larger map is drawn smaller to fit it.
constexpr float MapRoom = 690.f;

/// The map the window opens on, read before the window opens, so that a map that cannot be
/// played is reported without a window; then the window's own memory is made sure of.
TileMap readFirstMap(const std::string& path)
{
    TileMap map = World::readMap(path);
    requireGraphicsHeadroom("the game's window");
    return map;
}
} // namespace

Application::Application(const StartOptions& options)
    : Application(MapCatalog(dataPath("TileMap.txt"), dataPath("maps/")).maps(), options)
{
}

Application::Application(const std::string& mapPath, const StartOptions& options)
    : Application(std::vector<MapChoice>{MapCatalog::choiceOf(mapPath)}, options)
{
}

Application::Application(std::vector<MapChoice> maps, const StartOptions& options)
    : Application(readFirstMap(maps.front().path), std::move(maps), options)
{
}

Application::Application(TileMap firstMap, std::vector<MapChoice>&& maps, const StartOptions& options)
    : m_settingsFile(Settings::playerFile()), m_settings(Settings::load(m_settingsFile)),
      m_fullscreen(options.fullscreen || m_settings.fullscreen),
      m_antialiasing(options.antialiasing.value_or(m_settings.antialiasing)),
      m_window(windowMode(), "Quarantide", windowStyle(), windowContext()), m_renderer(m_window, m_resources),
      m_sounds(m_resources, findSoundOutput()), m_music(m_sounds.output()),
      m_session(m_renderer, m_sounds, std::move(firstMap),
                [this](const ReplayedStep& replayed) { return onReplayedStep(replayed); }),
      m_hud(m_renderer), m_maps(std::move(maps))
{
    prepareWindow();
    if (m_sounds.output() == SoundOutput::Silent)
        std::cerr << "No audio device: playing without sound." << std::endl;
    loadAssets();

    // The sound and the speed as the player left them.
    m_speed = m_settings.speed;
    m_muted = m_settings.muted;
    if (m_muted)
        sf::Listener::setGlobalVolume(0.f);
    m_sounds.setVolume(static_cast<float>(m_settings.effectsVolume));
    m_music.setVolume(static_cast<float>(m_settings.musicVolume));
    m_session.setSpeculation(!options.noSpeculation && m_settings.speculation && GameSession::speculationPays());

    m_hud.addBuildButton(TurretSite, 0);
    m_hud.addBuildButton(BarricadeSite, 1);
    m_hud.addBuildButton(MineSite, 2);
    m_hud.mapArrows = m_maps.size() > 1;
    keyLoadedMap();
    fitMap();
    bindActions();

    // The chooser opens where the player's progression stands: on the first map not won yet.
    for (std::size_t index = 0; index < m_maps.size(); ++index)
    {
        const std::optional<GameResult> best = bestOf(m_maps[index]);
        if (!best || !best->won)
        {
            if (index != 0)
                openMap(index);
            break;
        }
    }
}

void Application::loadAssets()
{
    for (const char* texture : GameTextures)
        m_resources.getTexture(texture);
    m_resources.getFont(GameFont);
    for (const char* sound : GameSounds)
        m_sounds.load(sound);
}

void Application::run()
{
    m_music.play(GameMusic);

    sf::Clock clock;
    FixedStep fixedStep;
    const sf::Clock running;
    FrameCap frameCap;
    StillScreen stillScreen;
    while (m_window.isOpen())
    {
        const sf::Time frameStart = running.getElapsedTime();
        const PictureState before = pictureState();
        bool input = false;
        fixedStep.add(clock.restart());
        // Once the window is closed no further step runs: the game ends at once, however much
        // play the frame still owes.
        while (m_window.isOpen() && fixedStep.takeStep())
        {
            m_actions.update(m_window);
            input = input || m_actions.hasEvents();
            m_actions.invokeCallbacks(m_actionCallbacks, &m_window);
            advance();
        }
        // A window closed by this frame's events shows nothing more: its frame is not drawn,
        // which on a crowded map would hold the game's exit up.
        if (m_window.isOpen() && stillScreen.shouldDraw(input || !(pictureState() == before), frameStart))
            drawFrame();
        // The wait is real time too: the next frame owes its steps.
        const sf::Time wait = frameCap.waitAfter(frameStart, running.getElapsedTime());
        if (wait > sf::Time::Zero)
        {
            flushDisplay();
            sf::sleep(wait);
        }
    }
}

PictureState Application::pictureState() const
{
    return {tickCount(), m_gameState, m_paused, m_hud.endScreenReady};
}

void Application::advance()
{
    if (m_volumeNoteSteps > 0)
        --m_volumeNoteSteps;
    if (m_gameState == Playing && m_paused)
        return;
    const unsigned steps = m_gameState == Playing ? m_speed : 1;
    for (unsigned i = 0; i < steps && m_window.isOpen(); ++i)
        step();
}

void Application::drawFrame()
{
    m_window.clear(sf::Color(0, 0, 0, 255));
    m_renderer.beginFrame();
    if (m_gameState == Title && m_mapScale < 1.f)
        drawTitleBackdrop();
    else
        m_session.world().draw();
    drawMapOverlay();
    m_hud.replayWatched = watching();
    m_hud.draw(m_gameState);
    drawHudOverlay();
    drawTitleOverlay();
    if (const std::optional<std::string> note = volumeNote())
        m_renderer.drawNotice(*note, m_hud.noticeTop(m_gameState));
    m_renderer.endFrame();
    m_window.display();
}

void Application::drawTitleBackdrop()
{
    // A large map has tens of thousands of tiles and creatures, and on the title screen none of
    // them moves: the world is drawn once for each chosen map and kept as a picture of the
    // window, which every later frame shows instead.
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

void Application::handleEvents(const std::vector<sf::Event>& events)
{
    m_actions.clearEvents();
    for (const sf::Event& event : events)
        m_actions.pushEvent(event);
    m_actions.invokeCallbacks(m_actionCallbacks, &m_window);
}

void Application::step()
{
    switch (m_gameState)
    {
    case Title:
        break;
    case Playing:
        beginPlayedStep();
        if (m_gameState != Playing)
            break;
        m_session.playStep();
        m_renderer.particles.update(TimeStep);
        updateTimeline();
        break;
    case GameOver:
    case Victory:
        m_hud.results = reportLines(report());
        m_hud.stars = report().result.stars();
        m_hud.endScreenReady = endScreenReady();
        break;
    }
}

void Application::updateTimeline()
{
    const Ending ending = m_session.record();
    if (ending != Ending::None)
        endGame(ending);
    refreshTimelineBar();
}

void Application::refreshTimelineBar()
{
    timeline().summaries(m_summaries);
    m_hud.setTimeline(m_summaries, timeline().current());
}

void Application::chooseMap(int step)
{
    if (m_gameState != Title || m_maps.size() < 2 || step == 0)
        return;
    const std::size_t count = m_maps.size();
    openMap(step < 0 ? (m_mapIndex + count - 1) % count : (m_mapIndex + 1) % count);
}

void Application::openMap(std::size_t index)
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

std::optional<GameResult> Application::bestOf(const MapChoice& map) const
{
    return m_records.best({map.name, map.contentKey});
}

void Application::playAgain()
{
    if (!gameEnded())
        return;
    resetGame();
    m_gameState = Playing;
}

void Application::backToMaps()
{
    if (!gameEnded())
        return;
    resetGame();
    m_gameState = Title;
}

void Application::resetGame()
{
    m_session.restart();
    m_renderer.particles.clear();
    startPlay();
    startRecording();
}

void Application::startPlay()
{
    m_selectedBuildType = NoBuildType;
    m_hud.clearButtonSelection();
    m_hud.endScreenReady = false;
    m_hud.results.clear();
    m_hud.mapLines.clear();
    m_hud.replayOffered = false;
    m_paused = false;
    refreshTimelineBar();
}

void Application::setClock(std::function<sf::Time()> now)
{
    m_now = std::move(now);
}

void Application::keyLoadedMap()
{
    // The world has just read the map and nothing is built on it yet: its tiles are the map's
    // own, even when the file changed since the chooser read it.
    m_maps[m_mapIndex].contentKey = mapContentKey(m_session.world().state.tileMap);
}

void Application::fitMap()
{
    const float side = static_cast<float>(m_session.world().state.tileMap.side * TileSize);
    m_mapScale = side > MapRoom ? MapRoom / side : 1.f;
    m_renderer.setMapScale(m_mapScale);
}
