// SPDX-License-Identifier: GPL-3.0-or-later

// The Application's answers to the player's input: the bound actions and the commands a click or
// a key turns into, what a pointer movement shows, and the one function that applies a command.

#include "app/Application.hpp"

#include "hud/KeyBindings.hpp"
#include "hud/KeyLine.hpp"
#include "sim/GameSpeed.hpp"
#include "sim/TileType.hpp"
#include "sim/TimeStep.hpp"

#include <algorithm>
#include <functional>

void Application::bindActions()
{
    // Every key action from the one table the keys lines are drawn from, with the keys the
    // player bound.
    for (const KeyBinding& binding : KeyBindings)
    {
        Action& action = m_actions[binding.action];
        for (sf::Keyboard::Key key : m_hud.keys.allKeys(binding.action))
            action = action || Action::onKeyPress(key);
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
            if (!gameEnded() || m_end.settled())
                callback(context);
        };
    };
    m_actionCallbacks.connect("quit",
                              [this](ActionContext context)
                              {
                                  if (context.event.type == sf::Event::Closed || !gameEnded() || m_end.settled())
                                      closeWindow();
                              });
    m_actionCallbacks.connect("lclick",
                              unlessSettling(std::bind(&Application::onLeftClick, this, std::placeholders::_1)));
    m_actionCallbacks.connect("hover", std::bind(&Application::onHover, this, std::placeholders::_1));
    // The keys of the game's commands: each only turns into its command.
    const auto command = [this, &unlessSettling](const char* action, Command given)
    { m_actionCallbacks.connect(action, unlessSettling([this, given](ActionContext) { apply(given); })); };
    command("pause", Command::of(Command::Kind::Pause));
    command("speed", Command::of(Command::Kind::Speed));
    command("clear", Command::of(Command::Kind::ClearChoice));
    command("turret", Command::chooseBuilding(TurretSite));
    command("barricade", Command::chooseBuilding(BarricadeSite));
    command("mine", Command::chooseBuilding(MineSite));
    command("previous map", Command::chooseMap(-1));
    command("next map", Command::chooseMap(1));
    command("again", Command::of(Command::Kind::PlayAgain));
    command("maps", Command::of(Command::Kind::BackToMaps));
    command("next entry", Command::of(Command::Kind::NextEntry));
    command("mute", Command::of(Command::Kind::Mute));
    command("fullscreen", Command::of(Command::Kind::Fullscreen));
    // Giving up from the keyboard waits for a pause: in play the key is a slip.
    m_actionCallbacks.connect("give up", unlessSettling(
                                             [this](ActionContext)
                                             {
                                                 if (m_play.pauseOffersGiveUp())
                                                     apply(Command::of(Command::Kind::GiveUp));
                                             }));
    command("futures", Command::of(Command::Kind::Futures));
    command("continue", Command::of(Command::Kind::Continue));
    command("take over", Command::of(Command::Kind::TakeOver));
    command("palette", Command::of(Command::Kind::Palette));
    m_actionCallbacks.connect("resized", [this](ActionContext) { m_windowShape.resized(); });
    bindGamepad();
    // Shift changes the music's volume, the key alone the effects'.
    for (const auto& [action, steps] : {std::pair{"quieter", -1}, std::pair{"louder", 1}})
    {
        m_actionCallbacks.connect(action, unlessSettling(
                                              [this, steps = steps](ActionContext context)
                                              {
                                                  const Command::Kind volume = context.event.key.shift
                                                                                   ? Command::Kind::MusicVolume
                                                                                   : Command::Kind::EffectsVolume;
                                                  apply(Command::volume(volume, steps));
                                              }));
    }
}

void Application::onLeftClick(ActionContext context)
{
    clickAt(m_window.mapPixelToCoords(sf::Vector2i(context.event.mouseButton.x, context.event.mouseButton.y)));
}

void Application::clickAt(sf::Vector2f point)
{
    m_play.pointAt(point);
    // The futures panel takes every click while it is open, and its button's.
    if (m_gameState == Playing && m_futures.takesClick(point))
    {
        if (const std::optional<Command> command = m_futures.clickCommand(point))
            apply(*command);
        return;
    }
    const std::optional<Command> command = m_gameState == Title ? m_title.clickCommand(point)
                                           : gameEnded()        ? m_end.clickCommand(point)
                                                                : m_play.clickCommand(point);
    if (!command)
    {
        // Quit closes the window, and so does a click elsewhere on the game-over screen; on the
        // victory screen only its buttons act.
        if (m_gameState == Playing || m_end.clickCloses(point, m_gameState == GameOver))
            closeWindow();
        return;
    }
    // The jump cost shown goes with a click on the timeline bar in play, whether the jump takes
    // place or not.
    const bool onBar = command->kind == Command::Kind::Jump && !m_replays.watching();
    apply(*command);
    if (onBar)
        world().hoveredJumpCost = -1;
}

bool Application::apply(const Command& command, CommandSource source)
{
    using Kind = Command::Kind;
    // A watched game is played by its replay alone: the player's own builds, jumps, choices of
    // building and giving up are ignored meanwhile.
    const bool ownPlay = command.kind == Kind::Build || command.kind == Kind::Jump ||
                         command.kind == Kind::EnterBranch || command.kind == Kind::ChooseBuilding ||
                         command.kind == Kind::GiveUp;
    if (m_replays.watching() && source == CommandSource::Player && ownPlay)
        return false;
    switch (command.kind)
    {
    case Kind::Build:
    case Kind::Pause:
        return m_gameState == Playing && m_session.apply(command);
    case Kind::EnterBranch:
    {
        if (m_gameState != Playing)
            return false;
        const bool changed = m_session.apply(command);
        if (changed)
            m_timelineBar.refresh();
        // The panel that asked closes on the line entered, or says why it was not.
        if (m_futures.isOpen())
            m_futures.entered(m_session.lastEntering());
        return changed;
    }
    case Kind::Jump:
        // A jump the player can pay for takes place, and the bar shows the timeline it leaves.
        if (m_gameState != Playing || !m_session.apply(Command::jump(command.entry)))
            return false;
        m_timelineBar.refresh();
        return true;
    case Kind::Speed:
        // Outside play the speed is only the one the next game starts at: no game keeps it.
        if (m_gameState == Playing)
            m_session.apply(command);
        else
            m_session.setSpeed(nextGameSpeed(m_session.speed()));
        // A watched game's speed changes are its own, not the player's.
        if (!m_replays.watching())
            m_preferences.keepSpeed(m_session.speed());
        return true;
    case Kind::GiveUp:
        if (m_gameState != Playing || !m_session.apply(command))
            return false;
        endGame(Ending::Lost, true);
        return true;
    case Kind::PlayAgain:
        if (!gameEnded())
            return false;
        m_session.apply(command);
        startGame(Playing);
        return true;
    case Kind::BackToMaps:
        if (!gameEnded())
            return false;
        m_session.restart();
        startGame(Title);
        return true;
    case Kind::Start:
        if (m_gameState != Title)
            return false;
        m_gameState = Playing;
        // A new game on the map leaves its saved game behind: it is gone.
        m_keeper.forget(m_title.mapName());
        m_replays.startReplay(m_title.mapName());
        return true;
    case Kind::Continue:
        if (m_gameState != Title || !m_keeper.offered())
            return false;
        continueGame();
        return true;
    case Kind::TakeOver:
        return m_recordedPlay.takeOver();
    case Kind::ChooseMap:
        return m_gameState == Title && m_title.chooseMap(command.steps);
    case Kind::ChooseBuilding:
        if (m_gameState != Playing)
            return false;
        // Choosing the chosen type again puts it down.
        m_selectedBuildType = command.buildType == m_selectedBuildType ? NoBuildType : command.buildType;
        m_hud.clearButtonSelection();
        for (BuildButton& button : m_hud.buttons)
            button.selected = button.type == m_selectedBuildType;
        return true;
    case Kind::ClearChoice:
        m_selectedBuildType = NoBuildType;
        m_hud.clearButtonSelection();
        return true;
    case Kind::WatchReplay:
        if (!gameEnded() || !m_replays.lastReplay())
            return false;
        watchReplay(*m_replays.lastReplay());
        return true;
    case Kind::NextEntry:
        // The open futures panel holds the watched game, as it holds play.
        return !m_futures.isOpen() && m_recordedPlay.skipToNextEntry();
    case Kind::Mute:
        m_preferences.toggleMute();
        return true;
    case Kind::MusicVolume:
    case Kind::EffectsVolume:
        m_preferences.changeVolume(command.kind == Kind::MusicVolume ? Preferences::Volume::Music
                                                                     : Preferences::Volume::Effects,
                                   command.steps, m_sounds, m_music, keyLine(MuteKeys, MuteKeysBetween, m_hud.keys));
        return true;
    case Kind::Fullscreen:
        m_windowShape.toggleFullscreen();
        return true;
    case Kind::Futures:
        if (m_gameState != Playing && !m_futures.isOpen())
            return false;
        m_futures.toggle();
        return true;
    case Kind::Palette:
        m_preferences.cyclePalette();
        m_renderer.setPalette(m_preferences.settings().palette);
        return true;
    }
    return false;
}

void Application::onHover(ActionContext context)
{
    const sf::Vector2f point =
        m_window.mapPixelToCoords(sf::Vector2i(context.event.mouseMove.x, context.event.mouseMove.y));
    m_gamepad.followMouse(point);
    // The open futures panel covers the play screen: the pointer is its alone.
    if (m_futures.isOpen())
        m_futures.hover(point);
    else
        m_play.hover(point);
}

bool Application::onFastForwardStep(const FastForwardStep& stepped)
{
    // A window closed already fast-forwards nothing.
    if (stepped.done == 0)
    {
        m_fastForward.start();
        return m_window.isOpen();
    }
    afterStep(stepped.ending);
    return m_fastForward.answer(stepped.share());
}
