// SPDX-License-Identifier: GPL-3.0-or-later

// The Application's answers to the player's input: the bound actions, what a click or a pointer
// movement does, building, jumping and the keys that pause, speed up and mute.

#include "app/Application.hpp"

#include "hud/KeyBindings.hpp"
#include "sim/TileType.hpp"
#include "sim/TimeStep.hpp"

#include <algorithm>
#include <functional>

void Application::bindActions()
{
    // Every key action from the one table the keys lines are drawn from.
    for (const KeyBinding& binding : KeyBindings)
    {
        Action& action = m_actions[binding.action];
        for (const std::vector<sf::Keyboard::Key>* keys : {&binding.keys, &binding.twins})
        {
            for (sf::Keyboard::Key key : *keys)
                action = action || Action::onKeyPress(key);
        }
    }
    m_actions["quit"] = Action::onEvent(sf::Event::Closed) || m_actions["quit"];
    m_actions["lclick"] = Action::onMousePress(sf::Mouse::Left);
    m_actions["hover"] = Action::onEvent(sf::Event::MouseMoved);
    m_actions["clear"] = Action::onMousePress(sf::Mouse::Right);
    m_actions["resized"] = Action::onEvent(sf::Event::Resized);

    // A new end screen takes no click or key (pointer moves aside) until it could be read; the
    // window's close button always closes it.
    const auto unlessSettling = [this](ActionCallbacks::Callback callback)
    {
        return [this, callback](ActionContext context)
        {
            if (!endScreenSettling())
                callback(context);
        };
    };
    m_actionCallbacks.connect("quit",
                              [this](ActionContext context)
                              {
                                  if (context.event.type == sf::Event::Closed || !endScreenSettling())
                                      m_window.close();
                              });
    m_actionCallbacks.connect("lclick",
                              unlessSettling(std::bind(&Application::onLeftClick, this, std::placeholders::_1)));
    m_actionCallbacks.connect("hover", std::bind(&Application::onHover, this, std::placeholders::_1));
    m_actionCallbacks.connect("pause", unlessSettling([this](ActionContext) { togglePause(); }));
    m_actionCallbacks.connect("speed", unlessSettling([this](ActionContext) { cycleSpeed(); }));
    m_actionCallbacks.connect("mute", unlessSettling([this](ActionContext) { toggleMute(); }));
    m_actionCallbacks.connect("clear", unlessSettling([this](ActionContext) { clearBuildingChoice(); }));
    m_actionCallbacks.connect("turret", unlessSettling([this](ActionContext) { chooseBuilding(TurretSite); }));
    m_actionCallbacks.connect("barricade", unlessSettling([this](ActionContext) { chooseBuilding(BarricadeSite); }));
    m_actionCallbacks.connect("mine", unlessSettling([this](ActionContext) { chooseBuilding(MineSite); }));
    m_actionCallbacks.connect("previous map", unlessSettling([this](ActionContext) { chooseMap(-1); }));
    m_actionCallbacks.connect("next map", unlessSettling([this](ActionContext) { chooseMap(1); }));
    m_actionCallbacks.connect("again", unlessSettling([this](ActionContext) { playAgain(); }));
    m_actionCallbacks.connect("maps", unlessSettling([this](ActionContext) { backToMaps(); }));
    m_actionCallbacks.connect("fullscreen", unlessSettling([this](ActionContext) { toggleFullscreen(); }));
    m_actionCallbacks.connect("resized", [this](ActionContext) { onResize(); });
    m_actionCallbacks.connect(
        "quieter", unlessSettling([this](ActionContext context)
                                  { changeVolume(context.event.key.shift ? Volume::Music : Volume::Effects, -1); }));
    m_actionCallbacks.connect(
        "louder", unlessSettling([this](ActionContext context)
                                 { changeVolume(context.event.key.shift ? Volume::Music : Volume::Effects, 1); }));
    m_actionCallbacks.connect("next entry", unlessSettling([this](ActionContext) { skipToNextEntry(); }));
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
        startRecording();
        return;
    }
    if (gameEnded())
    {
        // Quit closes the window, and so does a click elsewhere on the game-over screen; on the
        // victory screen only its buttons act.
        const std::optional<EndChoice> choice = m_hud.endButtonAt(point);
        if (m_lastReplay && m_hud.watchReplayAt(point))
            watchLastReplay();
        else if (choice == EndChoice::PlayAgain)
            playAgain();
        else if (choice == EndChoice::Maps)
            backToMaps();
        else if (choice == EndChoice::Quit || m_gameState == GameOver)
            m_window.close();
        return;
    }
    // A watched game is played by its recording alone.
    if (m_playback)
        return;

    if (m_hud.giveUpAt(point) && giveUpOffered())
    {
        giveUp();
        return;
    }
    if (const std::optional<int> entry = m_hud.timelineEntryAt(point))
    {
        jump(*entry);
        world().hoveredJumpCost = -1;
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
    if (!m_session.canJump(index))
        return false;
    // Recorded before it is carried out: a forward jump can end the game on its way.
    m_recorder.record({0, ReplayAction::Kind::Jump, 0, 0, 0, index});
    m_session.jump(index);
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
    if (!m_session.place(tile, type))
        return false;
    m_recorder.record({0, ReplayAction::Kind::Build, type, tile.column, tile.row, 0});
    return true;
}

std::optional<TileCoords> Application::mapTileAt(sf::Vector2f point) const
{
    // A map drawn smaller is pointed at in its own, unscaled coordinates.
    return m_session.world().state.tileMap.tileAtPosition(point / m_mapScale);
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
            world().hoveredJumpCost = static_cast<int>(quote.cost);
    }
    else
    {
        world().hoveredJumpCost = -1;
    }
}

bool Application::onReplayedStep(const ReplayedStep& replayed)
{
    // A window closed already replays nothing.
    if (replayed.done == 0)
    {
        m_replayClock.restart();
        m_lastFeedback = sf::Time::Zero;
        return m_window.isOpen();
    }
    m_renderer.particles.update(TimeStep);
    if (replayed.ending != Ending::None)
        endGame(replayed.ending);
    return answerWindow(replayed.share());
}

bool Application::answerWindow(float share)
{
    // A long replay keeps the window alive: past a short while it reads the window's events and
    // shows its progress between steps, now and then; closing the window stops it.
    const sf::Time elapsed = m_replayClock.getElapsedTime();
    if (elapsed < m_replayFeedback.after || elapsed - m_lastFeedback < m_replayFeedback.every)
        return true;
    m_lastFeedback = elapsed;
    // Only the close button and the quit keys are answered: any other input meant for the world as it
    // was is dropped.
    sf::Event event;
    while (m_window.pollEvent(event))
    {
        if (m_actions["quit"].isTriggeredBy(event))
            m_window.close();
    }
    if (!m_window.isOpen())
        return false;
    m_window.clear(sf::Color(0, 0, 0, 255));
    m_renderer.drawReplayProgress(share);
    m_window.display();
    ++m_replayFrames;
    return true;
}

void Application::togglePause()
{
    if (m_gameState != Playing)
        return;
    m_paused = !m_paused;
    m_recorder.record({0, ReplayAction::Kind::Pause, 0, 0, 0, 0});
}
