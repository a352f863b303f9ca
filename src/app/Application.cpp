#include "app/Application.hpp"

#include "app/DisplayFlush.hpp"
#include "app/FixedStep.hpp"
#include "app/FrameCap.hpp"
#include "app/JumpCaption.hpp"
#include "app/MapCatalog.hpp"
#include "resources/DataPath.hpp"
#include "sim/TileType.hpp"
#include "sim/TimeStep.hpp"
#include "timeline/Ending.hpp"

#include <SFML/Audio/Listener.hpp>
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
    : Application({MapChoice{mapPath, MapCatalog::shownName(std::filesystem::path(mapPath).filename().string())}})
{
}

Application::Application(std::vector<MapChoice> maps)
    : m_window(sf::VideoMode(1024, 768, 32), "Quarantide", sf::Style::Titlebar | sf::Style::Close, windowSettings()),
      m_renderer(m_window, m_resources), m_sounds(m_resources), m_world(m_renderer, m_sounds, maps.front().path),
      m_timeline(std::bind(&Application::resimulateTo, this, std::placeholders::_1)), m_hud(m_renderer),
      m_maps(std::move(maps))
{
    m_window.setKeyRepeatEnabled(false);
    m_window.setVerticalSyncEnabled(true);

    // The window's icon is the zombie of the game's own art.
    const sf::Image icon = m_resources.getTexture("zombie.png").copyToImage();
    m_window.setIcon(icon.getSize().x, icon.getSize().y, icon.getPixelsPtr());

    m_hud.addBuildButton(TurretSite, 0);
    m_hud.addBuildButton(BarricadeSite, 1);
    m_hud.addBuildButton(MineSite, 2);
    m_hud.mapArrows = m_maps.size() > 1;
    fitMap();
    bindActions();
}

void Application::run()
{
    m_music.play("music1.ogg");

    sf::Clock clock;
    FixedStep fixedStep;
    const sf::Clock running;
    FrameCap frameCap;
    while (m_window.isOpen())
    {
        const sf::Time frameStart = running.getElapsedTime();
        fixedStep.add(clock.restart());
        while (fixedStep.takeStep())
        {
            m_actions.update(m_window);
            m_actions.invokeCallbacks(m_actionCallbacks, &m_window);
            advance();
        }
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
        ++m_tickCount;
        m_world.update(TimeStep);
        m_renderer.particles.update(TimeStep);
        updateTimeline();
        break;
    case GameOver:
        m_hud.showGameOver = true;
        m_hud.results = reportLines(report());
        break;
    case Victory:
        m_hud.showVictory = true;
        m_hud.results = reportLines(report());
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

void Application::bindActions()
{
    m_actions["quit"] = Action::onEvent(sf::Event::Closed) || Action::onKeyPress(sf::Keyboard::Escape);
    m_actions["lclick"] = Action::onMousePress(sf::Mouse::Left);
    m_actions["hover"] = Action::onEvent(sf::Event::MouseMoved);
    m_actions["pause"] = Action::onKeyPress(sf::Keyboard::Space);
    m_actions["speed"] = Action::onKeyPress(sf::Keyboard::F);
    m_actions["mute"] = Action::onKeyPress(sf::Keyboard::M);
    m_actions["clear"] = Action::onMousePress(sf::Mouse::Right);
    m_actions["turret"] = Action::onKeyPress(sf::Keyboard::Num1) || Action::onKeyPress(sf::Keyboard::Numpad1);
    m_actions["barricade"] = Action::onKeyPress(sf::Keyboard::Num2) || Action::onKeyPress(sf::Keyboard::Numpad2);
    m_actions["mine"] = Action::onKeyPress(sf::Keyboard::Num3) || Action::onKeyPress(sf::Keyboard::Numpad3);
    m_actions["previous map"] = Action::onKeyPress(sf::Keyboard::Left);
    m_actions["next map"] = Action::onKeyPress(sf::Keyboard::Right);
    m_actions["again"] = Action::onKeyPress(sf::Keyboard::Return) || Action::onKeyPress(sf::Keyboard::R);

    m_actionCallbacks.connect("quit", [this](ActionContext) { m_window.close(); });
    m_actionCallbacks.connect("lclick", std::bind(&Application::onLeftClick, this, std::placeholders::_1));
    m_actionCallbacks.connect("hover", std::bind(&Application::onHover, this, std::placeholders::_1));
    m_actionCallbacks.connect("pause", [this](ActionContext) { togglePause(); });
    m_actionCallbacks.connect("speed", [this](ActionContext) { cycleSpeed(); });
    m_actionCallbacks.connect("mute", [this](ActionContext) { toggleMute(); });
    m_actionCallbacks.connect("clear", [this](ActionContext) { clearBuildingChoice(); });
    m_actionCallbacks.connect("turret", [this](ActionContext) { chooseBuilding(TurretSite); });
    m_actionCallbacks.connect("barricade", [this](ActionContext) { chooseBuilding(BarricadeSite); });
    m_actionCallbacks.connect("mine", [this](ActionContext) { chooseBuilding(MineSite); });
    m_actionCallbacks.connect("previous map", [this](ActionContext) { chooseMap(-1); });
    m_actionCallbacks.connect("next map", [this](ActionContext) { chooseMap(1); });
    m_actionCallbacks.connect("again", [this](ActionContext) { playAgain(); });
}

void Application::onLeftClick(ActionContext context)
{
    const sf::Vector2f point =
        m_window.mapPixelToCoords(sf::Vector2i(context.event.mouseButton.x, context.event.mouseButton.y));
    m_pointer = point;

    if (m_gameState == Title)
    {
        if (const std::optional<int> step = m_hud.mapArrowAt(point))
        {
            chooseMap(*step);
            return;
        }
        m_gameState = Playing;
        m_hud.showTitle = false;
        return;
    }
    if (gameEnded())
    {
        if (m_hud.playAgainAt(point))
        {
            playAgain();
            return;
        }
        m_hud.showGameOver = false;
        m_hud.showVictory = false;
        m_window.close();
        return;
    }

    if (const std::optional<int> entry = m_hud.timelineEntryAt(point))
    {
        jump(*entry);
        m_world.hoveredJumpCost = -1;
    }
    else if (const std::optional<int> type = m_hud.buildButtonAt(point))
    {
        chooseBuilding(*type);
    }
    else
    {
        placeBuilding(point);
    }
}

void Application::chooseBuilding(int type)
{
    if (m_gameState != Playing)
        return;
    // Choosing the chosen type again puts it down.
    m_selectedBuildType = type == m_selectedBuildType ? NoBuildType : type;
    m_hud.clearButtonSelection();
    for (BuildButton& button : m_hud.buttons)
        button.selected = button.type == m_selectedBuildType;
}

void Application::clearBuildingChoice()
{
    m_selectedBuildType = NoBuildType;
    m_hud.clearButtonSelection();
}

void Application::jump(int index)
{
    const JumpQuote quote = quoteJump(index);
    if (!quote.possible || m_world.gold < quote.cost)
        return;

    const bool back = index < m_timeline.current();
    m_world.gold -= quote.cost;
    if (const std::optional<WorldState> snapshot = m_timeline.jumpTo(index))
    {
        m_world.restore(*snapshot);
        // The refund never takes away more gold than the player has.
        if (quote.refund >= 0)
            m_world.gold += static_cast<unsigned>(quote.refund);
        else
            m_world.gold -= std::min(m_world.gold, static_cast<unsigned>(-static_cast<long long>(quote.refund)));
        m_tickCount = StepsPerEntry * static_cast<unsigned>(index) + 1;
    }
    // Otherwise the game ended during the re-simulation: the world stays where it got to.

    // The restored snapshot brought back the counters of its moment; this jump counts on top.
    PlayCounters& counters = m_world.state.counters;
    ++(back ? counters.jumpsBack : counters.jumpsForward);
    counters.jumpGoldSpent += static_cast<int>(quote.cost);
    refreshTimelineBar();
}

void Application::placeBuilding(sf::Vector2f point)
{
    const std::optional<TileCoords> tile = mapTileAt(point);
    if (!tile || m_selectedBuildType == NoBuildType)
        return;
    if (m_world.isFree(tile->column, tile->row) && m_world.spend(buildCost(m_selectedBuildType)))
        m_world.build(tile->column, tile->row, m_selectedBuildType);
}

std::optional<TileCoords> Application::mapTileAt(sf::Vector2f point) const
{
    // A map drawn smaller is pointed at in its own, unscaled coordinates.
    return m_world.state.tileMap.tileAtPosition(point / m_mapScale);
}

unsigned Application::buildCost(int type) const
{
    for (const BuildButton& button : m_hud.buttons)
    {
        if (button.type == type)
            return button.cost;
    }
    return 0;
}

void Application::onHover(ActionContext context)
{
    const sf::Vector2f point =
        m_window.mapPixelToCoords(sf::Vector2i(context.event.mouseMove.x, context.event.mouseMove.y));
    m_pointer = point;

    if (const std::optional<int> entry = m_hud.timelineEntryAt(point))
    {
        const JumpQuote quote = quoteJump(*entry);
        if (quote.possible)
            m_world.hoveredJumpCost = static_cast<int>(quote.cost);
    }
    else
    {
        m_world.hoveredJumpCost = -1;
    }
}

void Application::resimulateTo(TimePoint point)
{
    const unsigned target = StepsPerEntry * static_cast<unsigned>(point.index) + 1;
    m_world.silent = true;
    m_resimulating = true;
    // A recording step may end the game on the way; the re-simulation stops there.
    while (m_tickCount < target && m_gameState == Playing)
        step();
    m_resimulating = false;
    m_world.silent = false;
}

JumpQuote Application::quoteJump(int index) const
{
    return m_timeline.quoteJump(index, m_world.state);
}

void Application::togglePause()
{
    if (m_gameState == Playing)
        m_paused = !m_paused;
}

void Application::cycleSpeed()
{
    m_speed = m_speed >= 4 ? 1 : m_speed * 2;
}

void Application::chooseMap(int step)
{
    if (m_gameState != Title || m_maps.size() < 2 || step == 0)
        return;
    const std::size_t count = m_maps.size();
    const std::size_t index = step < 0 ? (m_mapIndex + count - 1) % count : (m_mapIndex + 1) % count;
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

void Application::playAgain()
{
    if (!gameEnded())
        return;

    m_world.restart();
    m_renderer.particles.clear();
    m_timeline = Timeline(std::bind(&Application::resimulateTo, this, std::placeholders::_1));
    m_tickCount = 0;
    m_selectedBuildType = NoBuildType;
    m_hud.clearButtonSelection();
    m_hud.showGameOver = false;
    m_hud.showVictory = false;
    m_hud.results.clear();
    m_hud.mapLines.clear();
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

void Application::toggleMute()
{
    m_muted = !m_muted;
    sf::Listener::setGlobalVolume(m_muted ? 0.f : 100.f);
}

std::optional<PlacementPreview> Application::placementPreview() const
{
    if (m_gameState != Playing || m_selectedBuildType == NoBuildType || !m_pointer)
        return std::nullopt;
    // Where a click would reach the timeline bar or the build menu, it builds nothing.
    if (m_hud.timelineEntryAt(*m_pointer) || m_hud.buildButtonAt(*m_pointer))
        return std::nullopt;
    const std::optional<TileCoords> tile = mapTileAt(*m_pointer);
    if (!tile)
        return std::nullopt;
    const char* refusal = !m_world.isFree(tile->column, tile->row)        ? "Not a free floor tile"
                          : m_world.gold < buildCost(m_selectedBuildType) ? "Not enough gold"
                                                                          : nullptr;
    return PlacementPreview{m_selectedBuildType, tile->column, tile->row, refusal == nullptr, refusal};
}

std::optional<int> Application::previewedEntry() const
{
    if (m_gameState != Playing || !m_pointer)
        return std::nullopt;
    const std::optional<int> entry = m_hud.timelineEntryAt(*m_pointer);
    if (!entry)
        return std::nullopt;
    const WorldState* state = m_timeline.find(*entry);
    if (!state || state->tileMap.side == 0)
        return std::nullopt;
    return entry;
}

void Application::drawMapAids()
{
    if (m_gameState != Playing || !m_pointer)
        return;

    if (const std::optional<PlacementPreview> preview = placementPreview())
    {
        const sf::Vector2f centre = TileMap::tileCentre(preview->column, preview->row);
        if (preview->type == TurretSite)
            m_renderer.drawRange(centre, TurretRange);
        const char* texture = preview->type == TurretSite      ? "turret.png"
                              : preview->type == BarricadeSite ? "barricade.png"
                                                               : "mine.png";
        m_renderer.drawPlacementPreview(texture, centre, preview->allowed);
        if (preview->refusal)
            m_renderer.drawTooltip(preview->refusal, centre * m_mapScale + sf::Vector2f(18.f, -30.f));
        return;
    }

    // Pointing at a turret shows how far it reaches.
    if (const std::optional<TileCoords> tile = mapTileAt(*m_pointer))
    {
        for (const Turret& turret : m_world.state.turrets)
        {
            const std::optional<TileCoords> turretTile = m_world.state.tileMap.tileAtPosition(turret.position);
            if (turretTile && turretTile->column == tile->column && turretTile->row == tile->row)
            {
                m_renderer.drawRange(turret.position, TurretRange);
                break;
            }
        }
    }
}

void Application::recordResult()
{
    const bool newBest = m_records.offer(mapName(), report().result);
    if (newBest)
        m_records.save();
    m_hud.mapLines = {mapName(), newBest ? "New best result!" : m_records.describeBest(mapName())};
}

void Application::fitMap()
{
    const float side = static_cast<float>(m_world.state.tileMap.side * TileSize);
    m_mapScale = side > MapRoom ? MapRoom / side : 1.f;
    m_renderer.setMapScale(m_mapScale);
}

void Application::drawTitleAids()
{
    if (m_gameState != Title)
        return;
    m_renderer.drawObjective();
    m_renderer.drawMapChooser(mapName(), m_world.state, m_records.describeBest(mapName()), m_hud.previousMapButton,
                              m_hud.nextMapButton, m_hud.mapArrows);
}

void Application::drawBuildingHealth()
{
    for (const Turret& turret : m_world.state.turrets)
    {
        if (turret.health < TurretHealth)
            m_renderer.drawHealthBar(turret.position, static_cast<float>(turret.health) / TurretHealth);
    }
    for (const Barricade& barricade : m_world.state.barricades)
    {
        if (barricade.health < BarricadeHealth)
            m_renderer.drawHealthBar(barricade.position, static_cast<float>(barricade.health) / BarricadeHealth);
    }
}

void Application::drawHudAids()
{
    if (m_gameState != Playing)
        return;

    // The live population under the gold, then the status labels.
    const float width = static_cast<float>(m_window.getSize().x);
    const WorldState& state = m_world.state;
    m_renderer.drawPopulation(state.humans.size(), state.zombies.size(), state.corpses.size(), {width - 114.f, 52.f});
    sf::Vector2f labelPosition(width - 100.f, 112.f);
    if (m_paused)
    {
        m_renderer.drawLabel("Paused", labelPosition);
        labelPosition.y += 20.f;
    }
    if (m_speed != 1)
    {
        m_renderer.drawLabel("Speed " + std::to_string(m_speed) + "x", labelPosition);
        labelPosition.y += 20.f;
    }
    if (m_muted)
        m_renderer.drawLabel("Muted", labelPosition);

    if (const std::optional<int> entry = previewedEntry())
    {
        for (const TimelineEntry& record : m_hud.entries)
        {
            if (record.summary.index != *entry)
                continue;
            const JumpQuote quote = quoteJump(*entry);
            const bool available = quote.possible && quote.cost <= m_world.gold;
            // Ahead of the present the recording is not what a jump brings back: the jump re-plays.
            if (record.ahead)
                m_renderer.drawTimelineNote(record.rect, jumpCaption(quote, true), available);
            else
                m_renderer.drawTimelinePreview(*m_timeline.find(*entry), record.rect, jumpCaption(quote, false),
                                               available);
            break;
        }
    }
}
