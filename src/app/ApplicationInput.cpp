// The Application's answers to the player's input: the bound actions, what a click or a pointer
// movement does, building, jumping and the keys that pause, speed up and mute.

#include "app/Application.hpp"

#include "sim/TileType.hpp"

#include <SFML/Audio/Listener.hpp>

#include <algorithm>
#include <functional>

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
    m_actions["next entry"] = Action::onKeyPress(sf::Keyboard::Right);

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
    m_actionCallbacks.connect("next entry", [this](ActionContext) { skipToNextEntry(); });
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
        startRecording();
        return;
    }
    if (gameEnded())
    {
        if (m_hud.playAgainAt(point))
        {
            playAgain();
            return;
        }
        if (m_lastReplay && m_hud.watchReplayAt(point))
        {
            watchLastReplay();
            return;
        }
        m_hud.showGameOver = false;
        m_hud.showVictory = false;
        m_window.close();
        return;
    }
    // A watched game is played by its recording alone.
    if (m_playback)
        return;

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
    if (m_gameState != Playing || m_playback)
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

bool Application::jump(int index)
{
    const JumpQuote quote = quoteJump(index);
    if (!quote.possible || m_world.gold < quote.cost)
        return false;
    // Recorded before it is carried out: a forward jump can end the game on its way.
    m_recorder.record({0, ReplayAction::Kind::Jump, 0, 0, 0, index});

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
    return true;
}

void Application::placeBuilding(sf::Vector2f point)
{
    const std::optional<TileCoords> tile = mapTileAt(point);
    if (tile && m_selectedBuildType != NoBuildType)
        placeAt(*tile, m_selectedBuildType);
}

bool Application::placeAt(TileCoords tile, int type)
{
    if (!m_world.isFree(tile.column, tile.row) || !m_world.spend(buildCost(type)))
        return false;
    m_world.build(tile.column, tile.row, type);
    m_recorder.record({0, ReplayAction::Kind::Build, type, tile.column, tile.row, 0});
    return true;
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
    if (m_gameState != Playing)
        return;
    m_paused = !m_paused;
    m_recorder.record({0, ReplayAction::Kind::Pause, 0, 0, 0, 0});
}

void Application::cycleSpeed()
{
    m_speed = m_speed >= 4 ? 1 : m_speed * 2;
    if (m_gameState == Playing)
        m_recorder.record({0, ReplayAction::Kind::Speed, 0, 0, 0, 0});
}

void Application::toggleMute()
{
    m_muted = !m_muted;
    sf::Listener::setGlobalVolume(m_muted ? 0.f : 100.f);
}
