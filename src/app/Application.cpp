// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/Application.hpp"

#include "app/FixedStep.hpp"
#include "app/FrameCap.hpp"
#include "files/DataPath.hpp"
#include "hud/StillScreen.hpp"
#include "platform/AddressSpace.hpp"
#include "platform/DisplayFlush.hpp"
#include "platform/StopSignals.hpp"
#include "progress/MapCatalog.hpp"
#include "progress/PictureSize.hpp"
#include "resources/AssetPaths.hpp"
#include "sim/TimeStep.hpp"
#include "timeline/Ending.hpp"

#include <SFML/System/Sleep.hpp>

#include <iostream>
#include <utility>

namespace
{
/// The map the window opens on, read before the window opens, so that a map that cannot be
/// played is reported without a window; then the window's own memory is made sure of.
TileMap readFirstMap(const std::string& path)
{
    TileMap map = World::readMap(path);
    requireGraphicsHeadroom("the game's window");
    return map;
}

/// The one map on offer while a replay is watched: the replay's own, shown under its recorded
/// name. It has no file: the replay carries it.
std::vector<MapChoice> watchedMap(const Replay& replay)
{
    MapChoice map;
    map.name = replay.mapName;
    return {map};
}

/// Reads every asset; throws ResourceLoadingException for the first that cannot be read.
void loadAssets(ResourceCache& resources, SoundPlayer& sounds)
{
    for (const char* texture : GameTextures)
        resources.getTexture(texture);
    resources.getFont(GameFont);
    for (const char* sound : GameSounds)
        sounds.load(sound);
}

/// The map the window opens on to watch a replay: the replay's, without any map file; then the
/// window's own memory is made sure of.
TileMap watchedFirstMap(const Replay& replay)
{
    requireGraphicsHeadroom("the game's window");
    return replay.map;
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

Application::Application(const Replay& replay, const StartOptions& options)
    : Application(watchedFirstMap(replay), watchedMap(replay), options)
{
    watchReplay(replay);
}

Application::Application(std::vector<MapChoice> maps, const StartOptions& options)
    : Application(readFirstMap(maps.front().path), std::move(maps), options)
{
}

Application::Application(TileMap firstMap, std::vector<MapChoice>&& maps, const StartOptions& options)
    : m_preferences(options),
      m_window(m_preferences.windowMode(), "Quarantide", m_preferences.windowStyle(), m_preferences.windowContext()),
      m_renderer(m_window, m_resources), m_sounds(m_resources, findSoundOutput()), m_music(m_sounds.output()),
      m_session(m_renderer, m_sounds, std::move(firstMap),
                [this](const FastForwardStep& stepped) { return onFastForwardStep(stepped); }),
      m_hud(m_renderer), m_replays(m_session), m_keeper(m_session, m_replays), m_end(m_hud, m_session, m_replays),
      m_title(m_window, m_renderer, m_hud, m_session, m_end.records(), m_keeper, std::move(maps)),
      m_play(*this, m_renderer, m_session), m_futures(*this, m_renderer, m_session),
      m_gamepad(sf::Vector2f(static_cast<float>(PictureWidth), static_cast<float>(PictureHeight))),
      m_fastForward(m_window, m_actions, m_gamepad, m_renderer, [this] { closeWindow(); }),
      m_timelineBar(m_hud, m_session),
      m_recordedPlay(*this, m_session, m_replays, m_keeper, m_fastForward, m_window, m_actions),
      m_windowShape(m_window, m_preferences, m_resources)
{
    m_windowShape.prepare();
    if (m_sounds.output() == SoundOutput::Silent)
        std::cerr << "No audio device: playing without sound." << std::endl;
    loadAssets(m_resources, m_sounds);

    // The sound and the speed as the player left them.
    m_session.setSpeed(m_preferences.settings().speed);
    m_preferences.applySound(m_sounds, m_music);
    m_renderer.setPalette(m_preferences.settings().palette);
    m_session.setSpeculation(!options.noSpeculation && m_preferences.settings().speculation &&
                             GameSession::speculationPays());

    m_hud.addBuildButton(TurretSite, 0);
    m_hud.addBuildButton(BarricadeSite, 1);
    m_hud.addBuildButton(MineSite, 2);
    // The keys as the player bound them; a binding that cannot be kept says so on the terminal.
    m_hud.keys = KeyMap(m_preferences.settings().keys, std::cerr);
    bindActions();
    m_title.openWhereProgressionStands();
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
        // A signal asking the game to stop closes it as the close button does.
        if (stopRequested())
        {
            closeWindow();
            break;
        }
        const sf::Time frameStart = running.getElapsedTime();
        const PictureState before = pictureState();
        bool input = false;
        const sf::Time elapsed = clock.restart();
        fixedStep.add(elapsed);
        // Once the window is closed no further step runs: the game ends at once, however much
        // play the frame still owes.
        while (m_window.isOpen() && fixedStep.takeStep())
        {
            m_actions.update(m_window);
            input = input || m_actions.hasEvents();
            invokeActions();
            advance();
        }
        // The pad pointer moves with the frame's time, as long as the stick is held over.
        input = advanceGamepad(elapsed) || input;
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
    return {tickCount(), m_gameState, m_session.paused(), m_hud.endScreenReady};
}

void Application::advance()
{
    m_preferences.countStep();
    // Play stands still while paused, and while the futures panel is open.
    if (m_gameState == Playing && (m_session.paused() || m_futures.isOpen()))
        return;
    const unsigned steps = m_gameState == Playing ? m_session.speed() : 1;
    for (unsigned i = 0; i < steps && m_window.isOpen(); ++i)
        step();
}

void Application::drawFrame()
{
    m_window.clear(sf::Color(0, 0, 0, 255));
    m_renderer.beginFrame();
    if (m_gameState == Title)
        m_title.drawBackdrop();
    else
        m_session.world().draw();
    m_play.drawMapOverlay();
    m_hud.replayWatched = m_replays.watching();
    m_hud.draw(m_gameState);
    if (gameEnded())
        m_renderer.drawEndFutures(m_end.futures(), m_end.futuresWords());
    // The open futures panel covers the play screen's own aids.
    if (!m_futures.isOpen())
        m_play.drawHudOverlay();
    m_futures.draw();
    if (m_gameState == Title)
    {
        if (m_preferences.muted())
            m_renderer.drawLabel("Muted", m_hud.statusLabels);
        m_title.drawOverlay();
    }
    if (const std::optional<std::string> note = m_preferences.volumeNote())
        m_renderer.drawNotice(*note, m_hud.noticeTop(m_gameState));
    // The pad's pointer over everything, while the pad is in use.
    if (m_gamepad.pointerShown())
        m_renderer.drawPadPointer(m_gamepad.pointer());
    m_renderer.endFrame();
    m_window.display();
}

void Application::handleEvents(const std::vector<sf::Event>& events)
{
    m_actions.clearEvents();
    for (const sf::Event& event : events)
        m_actions.pushEvent(event);
    invokeActions();
}

void Application::step()
{
    switch (m_gameState)
    {
    case Title:
        break;
    case Playing:
        m_recordedPlay.applyDue();
        if (m_gameState != Playing)
            break;
        m_session.playStep();
        updateTimeline();
        break;
    case GameOver:
    case Victory:
        m_end.update();
        break;
    }
}

void Application::updateTimeline()
{
    afterStep(m_session.updateTimeline());
    m_timelineBar.refresh();
    // Every recording keeps the game in play: a crash loses no more than the steps since.
    if (m_gameState == Playing && tickCount() % StepsPerEntry == 0 && !m_replays.watching())
        m_keeper.keep(SavedGames::Write::Quick);
}

void Application::afterStep(Ending ending)
{
    m_renderer.particles.update(TimeStep);
    if (ending != Ending::None)
        endGame(ending);
}

void Application::endGame(Ending ending, bool givenUp)
{
    m_futures.close();
    m_gameState = ending == Ending::Won ? Victory : GameOver;
    // A game that ends leaves nothing to continue; a watched one, or one taken over from someone
    // else's replay, never had a saved game.
    if (!m_replays.watching() && m_replays.origin() != ReplayScreen::Origin::ForeignTakenOver)
        m_keeper.forget(m_title.mapName());
    m_end.open(ending, m_title.mapIdentity(), givenUp);
    // What the jumps bought is worked out behind the end screen.
    m_session.playWithoutJumps();
}

void Application::startGame(GameState state)
{
    startPlay();
    m_replays.startReplay(m_title.mapName());
    m_gameState = state;
}

void Application::startPlay()
{
    m_renderer.particles.clear();
    m_selectedBuildType = NoBuildType;
    m_hud.clearButtonSelection();
    m_hud.endScreenReady = false;
    m_hud.results.clear();
    m_hud.mapLines.clear();
    m_hud.replayOffered = false;
    m_end.close();
    m_futures.close();
    m_timelineBar.refresh();
}

void Application::watchReplay(Replay replay)
{
    m_replays.watch(std::move(replay));
    // The game watched, and the games played again after it, are the replay's map's: its results
    // are kept, and its best shown, under its own tiles.
    m_title.keyLoadedMap();
    m_title.fitMap();
    startPlay();
    m_gameState = Playing;
}
