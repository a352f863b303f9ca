#include "app/Application.hpp"

#include "app/FixedStep.hpp"
#include "sim/TileType.hpp"
#include "sim/TimeStep.hpp"

#include <algorithm>
#include <functional>

namespace
{
/// Steps between two timeline entries.
constexpr unsigned TicksPerEntry = 180;

/// Gold earned with every timeline entry.
constexpr unsigned GoldPerEntry = 20;

sf::ContextSettings windowSettings()
{
    return sf::ContextSettings(0, 0, 8, 2, 0);
}
} // namespace

Application::Application()
    : m_window(sf::VideoMode(1024, 768, 32), "Quarantide", sf::Style::Titlebar | sf::Style::Close, windowSettings()),
      m_renderer(m_window, m_resources), m_sounds(m_resources), m_world(m_renderer, m_sounds),
      m_timeline(std::bind(&Application::resimulateTo, this, std::placeholders::_1)), m_hud(m_renderer)
{
    m_window.setKeyRepeatEnabled(false);
    m_window.setVerticalSyncEnabled(true);
    m_hud.addBuildButton(TurretSite, 0);
    m_hud.addBuildButton(BarricadeSite, 1);
    m_hud.addBuildButton(MineSite, 2);
    bindActions();
}

void Application::run()
{
    m_music.play("music1.ogg");

    sf::Clock clock;
    FixedStep fixedStep;
    while (m_window.isOpen())
    {
        fixedStep.add(clock.restart());
        while (fixedStep.takeStep())
        {
            m_actions.update(m_window);
            m_actions.invokeCallbacks(m_actionCallbacks, &m_window);
            step();
        }

        m_window.clear(sf::Color(0, 0, 0, 255));
        m_world.draw();
        m_hud.draw();
        m_window.display();
    }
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
        m_world.updateCreatures(TimeStep);
        m_world.updateTurrets(TimeStep);
        m_world.updateMines();
        m_world.updateProjectileHits();
        m_world.freeBuildingTiles();
        m_world.buryDeadZombies();
        m_world.removeDead();
        m_renderer.particles.update(TimeStep);
        updateTimeline();
        break;
    case GameOver:
        m_hud.showGameOver = true;
        break;
    }
}

void Application::updateTimeline()
{
    if (m_tickCount % TicksPerEntry == 0)
    {
        m_world.gold += GoldPerEntry;
        m_timeline.push(m_world.state);

        // The game is lost once even the oldest state the player can return to holds only zombies.
        m_timeline.summaries(m_summaries);
        if (!m_summaries.empty() && m_summaries.front().recorded && m_summaries.front().zombieShare >= 1.f)
            m_gameState = GameOver;
    }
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

    m_actionCallbacks.connect("quit", [this](ActionContext) { m_window.close(); });
    m_actionCallbacks.connect("lclick", std::bind(&Application::onLeftClick, this, std::placeholders::_1));
    m_actionCallbacks.connect("hover", std::bind(&Application::onHover, this, std::placeholders::_1));
}

void Application::onLeftClick(ActionContext context)
{
    const sf::Vector2f point =
        m_window.mapPixelToCoords(sf::Vector2i(context.event.mouseButton.x, context.event.mouseButton.y));

    if (m_gameState == Title)
    {
        m_gameState = Playing;
        m_hud.showTitle = false;
        return;
    }
    if (m_gameState == GameOver)
    {
        m_hud.showGameOver = false;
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
        m_selectedBuildType = *type;
        m_hud.clearButtonSelection();
        for (BuildButton& button : m_hud.buttons)
            button.selected = button.type == m_selectedBuildType;
    }
    else
    {
        placeBuilding(point);
    }
}

void Application::jump(int index)
{
    const JumpQuote quote = quoteJump(index);
    if (!quote.possible || m_world.gold < quote.cost)
        return;

    m_world.gold -= quote.cost;
    if (const std::optional<WorldState> snapshot = m_timeline.jumpTo(index))
    {
        m_world.restore(*snapshot);
        // The refund never takes away more gold than the player has.
        if (quote.refund >= 0)
            m_world.gold += static_cast<unsigned>(quote.refund);
        else
            m_world.gold -= std::min(m_world.gold, static_cast<unsigned>(-static_cast<long long>(quote.refund)));
        m_tickCount = TicksPerEntry * static_cast<unsigned>(index) + 1;
    }
    // Otherwise the game ended during the re-simulation: the world stays where it got to.
    refreshTimelineBar();
}

void Application::placeBuilding(sf::Vector2f point)
{
    const float mapLength = static_cast<float>(m_world.state.tileMap.side * TileSize);
    if (!(point.x >= 0.f && point.x < mapLength && point.y >= 0.f && point.y < mapLength))
        return;
    if (m_selectedBuildType == NoBuildType)
        return;

    const auto column = static_cast<unsigned>(point.x / static_cast<float>(TileSize));
    const auto row = static_cast<unsigned>(point.y / static_cast<float>(TileSize));

    unsigned cost = 0;
    for (const BuildButton& button : m_hud.buttons)
    {
        if (button.type == m_selectedBuildType)
        {
            cost = button.cost;
            break;
        }
    }

    if (m_world.isFree(column, row) && m_world.spend(cost))
        m_world.build(column, row, m_selectedBuildType);
}

void Application::onHover(ActionContext context)
{
    const sf::Vector2f point =
        m_window.mapPixelToCoords(sf::Vector2i(context.event.mouseMove.x, context.event.mouseMove.y));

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
    const unsigned target = TicksPerEntry * static_cast<unsigned>(point.index) + 1;
    m_world.silent = true;
    // A recording step may end the game on the way; the re-simulation stops there.
    while (m_tickCount < target && m_gameState == Playing)
        step();
    m_world.silent = false;
}

JumpQuote Application::quoteJump(int index) const
{
    return m_timeline.quoteJump(index, m_world.state);
}
