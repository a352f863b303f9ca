#include "app/Application.hpp"

#include "app/DisplayFlush.hpp"
#include "app/FixedStep.hpp"
#include "app/FrameCap.hpp"
#include "app/JumpCaption.hpp"
#include "app/MapCatalog.hpp"
#include "app/StillScreen.hpp"
#include "app/WindowIcon.hpp"
#include "resources/DataPath.hpp"
#include "sim/TileType.hpp"
#include "sim/TimeStep.hpp"
#include "timeline/Ending.hpp"

#include <SFML/System/Sleep.hpp>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <iostream>

namespace
{
/// Side of the square the map has on the screen, above the timeline bar and left of the build
/// menu: the default map's 23 tiles. A larger map is drawn smaller to fit it.
constexpr float MapRoom = 690.f;

sf::ContextSettings windowSettings()
{
    return sf::ContextSettings(0, 0, 8, 2, 0);
}
} // namespace

Application::Application() : Application(MapCatalog(dataPath("TileMap.txt"), dataPath("maps/")).maps()) {}

Application::Application(const std::string& mapPath)
    : Application(std::vector<MapChoice>{MapCatalog::choiceOf(mapPath)})
{
}

Application::Application(std::vector<MapChoice> maps)
    : m_window(sf::VideoMode(1024, 768, 32), "Quarantide", sf::Style::Titlebar | sf::Style::Close, windowSettings()),
      m_renderer(m_window, m_resources), m_sounds(m_resources, findSoundOutput()), m_music(m_sounds.output()),
      m_world(m_renderer, m_sounds, maps.front().path),
      m_timeline(std::bind(&Application::resimulateTo, this, std::placeholders::_1)), m_hud(m_renderer),
      m_maps(std::move(maps))
{
    m_window.setKeyRepeatEnabled(false);
    m_window.setVerticalSyncEnabled(true);
    if (m_sounds.output() == SoundOutput::Silent)
        std::cerr << "No audio device: playing without sound." << std::endl;

    // The window's icon is the zombie of the game's own art, scaled down if it is large.
    const sf::Image icon = windowIcon(m_resources.getTexture("zombie.png").copyToImage());
    m_window.setIcon(icon.getSize().x, icon.getSize().y, icon.getPixelsPtr());

    m_hud.addBuildButton(TurretSite, 0);
    m_hud.addBuildButton(BarricadeSite, 1);
    m_hud.addBuildButton(MineSite, 2);
    m_hud.mapArrows = m_maps.size() > 1;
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

void Application::run()
{
    m_music.play("music1.ogg");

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
        while (fixedStep.takeStep())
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

Application::PictureState Application::pictureState() const
{
    return {m_tickCount, m_gameState, m_paused, {m_hud.showTitle, m_hud.showGameOver, m_hud.showVictory}};
}

bool Application::PictureState::operator==(const PictureState& other) const
{
    return tickCount == other.tickCount && gameState == other.gameState && paused == other.paused &&
           std::equal(overlays, overlays + 3, other.overlays);
}

void Application::advance()
{
    if (m_gameState == Playing && m_paused)
        return;
    const unsigned steps = m_gameState == Playing ? m_speed : 1;
    for (unsigned i = 0; i < steps; ++i)
        step();
}

void Application::drawFrame()
{
    m_window.clear(sf::Color(0, 0, 0, 255));
    m_renderer.beginFrame();
    m_world.draw();
    drawBuildingHealth();
    drawMapAids();
    m_hud.draw();
    drawHudAids();
    drawTitleAids();
    m_renderer.endFrame();
    m_window.display();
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
        m_hud.showTitle = true;
        break;
    case Playing:
        if (!m_resimulating)
            beginPlayedStep();
        if (m_gameState != Playing)
            break;
        ++m_tickCount;
        m_world.update(TimeStep);
        m_renderer.particles.update(TimeStep);
        updateTimeline();
        break;
    case GameOver:
        m_hud.showGameOver = true;
        m_hud.results = reportLines(report());
        m_hud.stars = report().result.stars();
        break;
    case Victory:
        m_hud.showVictory = true;
        m_hud.results = reportLines(report());
        m_hud.stars = report().result.stars();
        break;
    }
}

void Application::updateTimeline()
{
    if (m_tickCount % StepsPerEntry == 0)
    {
        m_world.gold += GoldEarnedPerEntry;
        m_timeline.push(m_world.state);

        const Ending ending = endingAfterRecording(m_timeline);
        if (ending != Ending::None)
        {
            m_gameState = ending == Ending::Won ? Victory : GameOver;
            recordResult();
        }
    }
    // Nothing is drawn or pointed at during a re-simulation, and the jump lays the bar out at
    // its end, so the bar is not laid out for every replayed step.
    if (!m_resimulating)
        refreshTimelineBar();
}

void Application::refreshTimelineBar()
{
    m_timeline.summaries(m_summaries);
    m_hud.setTimeline(m_summaries, m_timeline.current());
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
        m_world.load(m_maps[index].path);
        m_mapIndex = index;
        fitMap();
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
    return m_records.best(map.name);
}

void Application::playAgain()
{
    if (!gameEnded())
        return;

    m_world.restart();
    m_renderer.particles.clear();
    startPlay();
    startRecording();
}

void Application::startPlay()
{
    m_timeline = Timeline(std::bind(&Application::resimulateTo, this, std::placeholders::_1));
    m_tickCount = 0;
    m_selectedBuildType = NoBuildType;
    m_hud.clearButtonSelection();
    m_hud.showGameOver = false;
    m_hud.showVictory = false;
    m_hud.results.clear();
    m_hud.mapLines.clear();
    m_hud.replayOffered = false;
    m_paused = false;
    m_gameState = Playing;
    refreshTimelineBar();
}

GameReport Application::report() const
{
    const WorldState& state = m_world.state;
    GameReport report;
    report.result.won = m_gameState == Victory;
    report.result.humansSaved = static_cast<int>(state.humans.size());
    report.result.startingHumans = static_cast<int>(m_world.startingHumans());
    report.result.steps = m_tickCount;
    report.zombiesDestroyed = state.corpses.size();
    report.goldSpent = state.goldSpent + state.counters.jumpGoldSpent;
    report.counters = state.counters;
    return report;
}

void Application::recordResult()
{
    // A watched game offers no record and saves no replay.
    if (m_playback)
    {
        m_playback->checkEnd(report().result);
        m_hud.mapLines = {mapName(), m_records.describeBest(mapName())};
        m_hud.replayOffered = true;
        return;
    }
    const bool newBest = m_records.offer(mapName(), report().result);
    if (newBest)
        m_records.save();
    m_hud.mapLines = {mapName(), newBest ? "New best result!" : m_records.describeBest(mapName())};
    m_lastReplay = m_recorder.finish(report().result);
    m_savedReplay.reset();
    if (m_lastReplay)
    {
        if (const std::optional<std::filesystem::path> saved = m_replayShelf.save(*m_lastReplay))
            m_savedReplay = saved->string();
    }
    m_hud.replayOffered = m_lastReplay.has_value();
}

void Application::fitMap()
{
    const float side = static_cast<float>(m_world.state.tileMap.side * TileSize);
    m_mapScale = side > MapRoom ? MapRoom / side : 1.f;
    m_renderer.setMapScale(m_mapScale);
}
