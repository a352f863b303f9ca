// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "app/ActionCallbacks.hpp"
#include "app/ActionMap.hpp"
#include "app/EndScreen.hpp"
#include "app/FastForwardWindow.hpp"
#include "app/FuturesScreen.hpp"
#include "app/GameKeeper.hpp"
#include "app/GamepadInput.hpp"
#include "app/PictureState.hpp"
#include "app/PlayScreen.hpp"
#include "app/Preferences.hpp"
#include "app/RecordedPlay.hpp"
#include "app/ReplayScreen.hpp"
#include "app/StartOptions.hpp"
#include "app/TimelineBar.hpp"
#include "app/TitleScreen.hpp"
#include "app/WindowShape.hpp"
#include "audio/MusicPlayer.hpp"
#include "audio/SoundPlayer.hpp"
#include "hud/GameState.hpp"
#include "hud/Hud.hpp"
#include "render/Renderer.hpp"
#include "resources/ResourceCache.hpp"
#include "session/Command.hpp"
#include "session/GameSession.hpp"
#include "sim/TileType.hpp"

#include <SFML/Graphics/RenderWindow.hpp>

#include <functional>
#include <string>
#include <vector>

/// The whole game: the window, the input actions, every subsystem, the screens and the
/// fixed-step loop. Input only turns into commands, and apply carries every one out.
///
/// Members are built in declaration order and destroyed in reverse; later members keep
/// references to earlier ones, so the order matters.
class Application
{
public:
    /// Opens the window on the maps to choose from, "TileMap.txt" first, then those of the maps
    /// folder, and binds the input actions. The window and the sound follow the player's settings
    /// file, and the options over it.
    explicit Application(const StartOptions& options = {});

    /// Opens the window on one map file, the only one to choose, and binds the input actions.
    explicit Application(const std::string& mapPath, const StartOptions& options = {});

    /// Opens the window on a replay and watches it.
    explicit Application(const Replay& replay, const StartOptions& options = {});

    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    /// Where a command comes from: the player's input, or the replay watched.
    enum class CommandSource
    {
        Player,
        Replay
    };

    /// Applies a command at this step, from the player's clicks and keys, the replay watched or
    /// a test: the played game's go to the session, which keeps those a replay holds. While a
    /// replay is watched the player's own builds, jumps, building choices and giving up are
    /// ignored. Returns whether the command was carried out.
    bool apply(const Command& command, CommandSource source = CommandSource::Player);

    /// Starts the music and runs the main loop until the window is closed.
    void run();
    /// Handles the events of one step: runs the callbacks of the actions they trigger.
    void handleEvents(const std::vector<sf::Event>& events);

    /// Moves the game pad's pointer by its stick over a frame of the time given, and shows what
    /// lies under it as a pointer movement does; true when the pointer moved or came into sight.
    bool advanceGamepad(sf::Time frame);

    /// One fixed step of the main loop: as many simulation steps as the speed asks, none paused.
    void advance();

    /// One fixed simulation step.
    void step();

    /// The recording step at the end of each played step.
    void updateTimeline();

    /// Plays a recorded game back from its start, on the map it recorded, through the same
    /// apply as a played game: the player's own builds and jumps are ignored meanwhile.
    void watchReplay(Replay replay);

    /// The picture's state now, and the frame drawn: the world, the head-up display, the screen.
    PictureState pictureState() const;
    void drawFrame();

    /// True on an end screen once its first EndScreen::SettleTime is over: it takes input.
    bool endScreenReady() const { return gameEnded() && m_end.settled(); }

    /// The seams of the tests: real time as the end screens count it, read from the given
    /// source; when a fast-forward answers the window; the progress frames fast-forwards showed.
    void setClock(std::function<sf::Time()> now) { m_end.setClock(std::move(now)); }
    void setFastForwardFeedback(FastForwardFeedback feedback) { m_fastForward.setFeedback(feedback); }
    std::size_t fastForwardFrames() const { return m_fastForward.frames(); }
    /// Where the game pad's sticks are read from: the devices unless a test gives its own.
    void setJoystickAxes(const JoystickAxes& axes) { m_gamepad.readAxesFrom(axes); }

    const TitleScreen& title() const { return m_title; }
    const PlayScreen& play() const { return m_play; }
    const FuturesScreen& futures() const { return m_futures; }
    const EndScreen& ending() const { return m_end; }
    const ReplayScreen& replays() const { return m_replays; }
    const GameKeeper& keeper() const { return m_keeper; }
    const Preferences& preferences() const { return m_preferences; }

    sf::RenderWindow& window() { return m_window; }
    Renderer& renderer() { return m_renderer; }
    SoundPlayer& sounds() { return m_sounds; }
    const MusicPlayer& music() const { return m_music; }
    World& world() { return m_session.world(); }
    const GameSession& session() const { return m_session; }
    const Timeline& timeline() const { return m_session.timeline(); }
    Hud& hud() { return m_hud; }
    const Hud& hud() const { return m_hud; }
    const ActionMap& actions() const { return m_actions; }
    const GamepadInput& gamepad() const { return m_gamepad; }
    unsigned tickCount() const { return m_session.tickCount(); }
    int selectedBuildType() const { return m_selectedBuildType; }
    GameState gameState() const { return m_gameState; }
    float mapScale() const { return m_title.mapScale(); }

private:
    Application(std::vector<MapChoice> maps, const StartOptions& options);
    Application(TileMap firstMap, std::vector<MapChoice>&& maps, const StartOptions& options);

    /// Binds "quit", "lclick", "hover" and the keys to their callbacks, which turn into commands.
    void bindActions();

    /// Binds the game pad's controls to their actions, and the pad's own actions to commands.
    void bindGamepad();

    /// Runs the callbacks of the actions this step's events trigger, the game pad having seen them.
    void invokeActions();

    /// A left click of the mouse, where it is.
    void onLeftClick(ActionContext context);

    /// Applies the command of a click at the point, the mouse's or the pad pointer's; a click
    /// with none (Quit, an end screen) closes the window.
    void clickAt(sf::Vector2f point);

    /// Shows the price of a jump to the timeline entry under the pointer.
    void onHover(ActionContext context);

    /// Told as a fast-forward starts and after each of its steps: afterStep, then the window is answered.
    bool onFastForwardStep(const FastForwardStep& stepped);

    /// What follows every step of play, played or fast-forwarded: the particles advance, and an
    /// end the step's recording brought ends the game.
    void afterStep(Ending ending);

    /// Continues the title's map's saved game: its commands are played again silently up to where
    /// it stopped (answering the window as a long fast-forward does), then play goes on paused.
    void continueGame();

    /// Closes the window; a game in play is kept first.
    void closeWindow();

    /// Ends the game as lost or won, or given up: the end screen follows, and the result is
    /// recorded.
    void endGame(Ending ending, bool givenUp = false);

    /// Puts a session just started afresh into the state given (play, or the title screen),
    /// its replay made from the start.
    void startGame(GameState state);
    /// The choice of building, the end screens and the particles as at start-up, the timeline bar
    /// laid out.
    void startPlay();

    /// True on the game-over and the victory screens.
    bool gameEnded() const { return m_gameState == GameOver || m_gameState == Victory; }

    Preferences m_preferences;             ///< The player's settings, which the window opens with
    sf::RenderWindow m_window;             ///< The game's window
    ActionMap m_actions;                   ///< Named actions and this step's events
    ActionCallbacks m_actionCallbacks;     ///< Callbacks of the actions
    ResourceCache m_resources;             ///< Textures, font and sound buffers
    Renderer m_renderer;                   ///< Draws everything and owns the particles
    SoundPlayer m_sounds;                  ///< Sound effects
    MusicPlayer m_music;                   ///< Background music
    GameSession m_session;                 ///< The world, its timeline, the play clock and its commands
    Hud m_hud;                             ///< Timeline bar and build menu
    int m_selectedBuildType = NoBuildType; ///< Building type chosen in the build menu
    GameState m_gameState = Title;         ///< Current screen

    ReplayScreen m_replays;          ///< Watching a replay, recording the game played
    GameKeeper m_keeper;             ///< The game in play kept as its map's saved game
    EndScreen m_end;                 ///< The end screens and the records
    TitleScreen m_title;             ///< The title screen and its map chooser
    PlayScreen m_play;               ///< What play shows over the map and the bars
    FuturesScreen m_futures;         ///< The futures panel, which holds play while open
    GamepadInput m_gamepad;          ///< The game pad in use and its pointer
    FastForwardWindow m_fastForward; ///< The window answered while play goes on unseen
    TimelineBar m_timelineBar;       ///< The Hud's timeline bar, laid out from the timeline
    RecordedPlay m_recordedPlay;     ///< Play by a replay's or a saved game's commands
    WindowShape m_windowShape;       ///< The window as the player's settings want it
};
