// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "app/ActionCallbacks.hpp"
#include "app/ActionMap.hpp"
#include "app/PictureState.hpp"
#include "app/ReplayFeedback.hpp"
#include "app/StartOptions.hpp"
#include "audio/MusicPlayer.hpp"
#include "audio/SoundPlayer.hpp"
#include "hud/GameReport.hpp"
#include "hud/GameState.hpp"
#include "hud/Hud.hpp"
#include "hud/PlacementPreview.hpp"
#include "progress/MapChoice.hpp"
#include "progress/MapIdentity.hpp"
#include "progress/RecordBook.hpp"
#include "progress/Settings.hpp"
#include "render/Renderer.hpp"
#include "replay/ReplayPlayer.hpp"
#include "replay/ReplayRecorder.hpp"
#include "replay/ReplayShelf.hpp"
#include "resources/ResourceCache.hpp"
#include "session/GameSession.hpp"
#include "sim/TileType.hpp"
#include "timeline/DefeatOutlook.hpp"

#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/Graphics/Texture.hpp>
#include <SFML/System/Clock.hpp>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

/// The whole game: the window, the input actions, every subsystem, and the fixed-step loop.
///
/// Members are built in declaration order and destroyed in reverse; later members keep
/// references to earlier ones, so the order matters.
class Application
{
public:
    /// Real time during which a new end screen takes no click or key, so that input meant for
    /// the game just ended cannot close it, or leave it, before it could be read.
    static inline const sf::Time EndScreenSettleTime = sf::seconds(1.f);

    /// Opens the window on the maps to choose from, "TileMap.txt" first, then those of the maps
    /// folder, and binds the input actions. The window and the sound follow the player's settings
    /// file, and the options over it.
    explicit Application(const StartOptions& options = {});

    /// Opens the window on one map file, the only one to choose, and binds the input actions.
    explicit Application(const std::string& mapPath, const StartOptions& options = {});

    /// Opens the window on a recorded game and plays it back.
    explicit Application(const Replay& replay, const StartOptions& options = {});

    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    /// Starts the music and runs the main loop until the window is closed.
    void run();

    /// Handles the events of one step: runs the callbacks of the actions they trigger.
    void handleEvents(const std::vector<sf::Event>& events);

    /// What one fixed step of the main loop runs: nothing while play is paused, otherwise as
    /// many simulation steps as the game speed asks for.
    void advance();

    /// One fixed simulation step.
    void step();

    /// The picture's state now.
    PictureState pictureState() const;

    /// Clears the window, draws the world and the head-up display, and displays the frame.
    void drawFrame();

    /// Times the title screen has drawn a large map's world for its backdrop picture.
    std::size_t backdropsDrawn() const { return m_backdropsDrawn; }

    /// The recording step at the end of each played step.
    void updateTimeline();

    /// Binds "quit", "lclick", "hover" and the keys to their callbacks.
    void bindActions();

    /// Starts the game; plays again, goes back to the maps or closes the window from an end
    /// screen; jumps in time, chooses a building or places it.
    void onLeftClick(ActionContext context);

    /// Chooses the building type, or clears the choice when that type is already chosen.
    void chooseBuilding(int type);

    /// Clears the choice of building.
    void clearBuildingChoice();

    /// Shows the price of a jump to the timeline entry under the pointer.
    void onHover(ActionContext context);

    /// Re-runs the simulation silently until the entry of the time point has been recorded, the
    /// game ends or the window is closed, as a forward jump does. A replay that lasts answers
    /// the window meanwhile.
    void resimulateTo(TimePoint point) { m_session.resimulateTo(point); }

    /// Changes when a replay answers the window (so that a test can make every step answer).
    void setReplayFeedback(ReplayFeedback feedback) { m_replayFeedback = feedback; }

    /// Progress frames shown by replays so far.
    std::size_t replayFrames() const { return m_replayFrames; }

    /// Price of a jump from the present to the timeline entry.
    JumpQuote quoteJump(int index) const { return m_session.quoteJump(index); }

    /// Pauses or resumes play.
    void togglePause();

    /// Cycles the game speed through 1, 2 and 4 steps per fixed step, and keeps it in the settings.
    void cycleSpeed();

    /// Silences or restores sound effects and music, and keeps the choice in the settings.
    void toggleMute();

    /// The two volumes that the player sets.
    enum class Volume
    {
        Music,
        Effects
    };

    /// Makes the music or the effects one step louder (positive steps) or quieter (negative),
    /// within 0 to 100 %, and shows the new volume for a moment.
    void changeVolume(Volume volume, int steps);

    /// The volume just changed, as it shows on the screen ("Music volume 40%"); none once it has
    /// shown for its moment, a second and a half of fixed steps (paused or not).
    std::optional<std::string> volumeNote() const;

    /// Switches between a window and the whole screen.
    void toggleFullscreen();

    /// Fits the picture to the window's size, which has just changed, and keeps the size of a
    /// window that is not fullscreen in the settings.
    void onResize();

    /// Changes the chosen map on the title screen to the previous one (negative step) or the
    /// next one (positive step), round at the ends.
    void chooseMap(int step);

    /// The best result kept for the map, if any.
    std::optional<GameResult> bestOf(const MapChoice& map) const;

    /// Starts a fresh game on the same map, straight into play: world, gold, timeline and
    /// counters as at start-up. Only from an end screen.
    void playAgain();

    /// Ends a game whose humans are all lost and that no affordable jump back can save, as the
    /// game would end once its last entry holding humans is forgotten: the game-over screen and
    /// the record. Nothing while a jump back could still be paid for.
    void giveUp();

    /// True while every human is lost and no jump back to an entry holding humans can be paid
    /// for: the defeat banner offers to give up.
    bool giveUpOffered() const;

    /// What is left to the player while play goes on with every human lost; none otherwise.
    std::optional<DefeatOutlook> defeatOutlook() const;

    /// Goes back from an end screen to the title screen, its chooser on the map just played,
    /// which is set up afresh.
    void backToMaps();

    /// True on an end screen once its first EndScreenSettleTime of real time is over: it takes
    /// clicks and keys.
    bool endScreenReady() const;

    /// Reads real time, as the end screens count it, from the given source instead of the
    /// Application's own clock; tests drive it step by step.
    void setClock(std::function<sf::Time()> now);

    /// Plays a recorded game back from its start, on the map it recorded, through the same
    /// handlers as a played game: the player's own builds and jumps are ignored meanwhile.
    void watchReplay(Replay replay);

    /// Plays the last game played or watched back, if there is one; only from an end screen.
    void watchLastReplay();

    /// While a recorded game is watched: plays on until the next timeline entry is recorded or
    /// the game ends, silently, answering the window as a forward jump's replay does; nothing once
    /// the window is closed or while a quit waits among the step's events.
    void skipToNextEntry();

    /// True while a recorded game is played back.
    bool watching() const { return m_playback.has_value(); }

    /// The replay file saved for the last game that ended, if it could be saved.
    const std::optional<std::string>& savedReplay() const { return m_savedReplay; }

    /// The figures of the game so far, as the end screens show them.
    GameReport report() const;

    /// The building that a click would place under the pointer, if a type is chosen and the
    /// pointer is over the map (and not over the head-up display).
    std::optional<PlacementPreview> placementPreview() const;

    /// The recorded timeline entry under the pointer, whose miniature is shown above the bar.
    std::optional<int> previewedEntry() const;

    /// What the miniature of a recorded timeline entry says: the price of a jump back, or, for
    /// an entry of the future a jump back left behind, the humans it held and that a jump there
    /// replays the game.
    std::string previewCaption(int index) const;

    /// The bites of the future left behind by a jump back that the map marks now.
    std::vector<BiteMark> biteMarks() const;

    bool paused() const { return m_paused; }
    unsigned speed() const { return m_speed; }
    bool muted() const { return m_muted; }
    bool fullscreen() const { return m_fullscreen; }
    unsigned antialiasing() const { return m_antialiasing; }
    const Settings& settings() const { return m_settings; }

    sf::RenderWindow& window() { return m_window; }
    Renderer& renderer() { return m_renderer; }
    SoundPlayer& sounds() { return m_sounds; }
    const MusicPlayer& music() const { return m_music; }
    World& world() { return m_session.world(); }
    const Timeline& timeline() const { return m_session.timeline(); }
    const BiteLog& bites() const { return m_session.bites(); }
    const GameSession& session() const { return m_session; }
    const RecordBook& records() const { return m_records; }
    const std::string& mapName() const { return m_maps[m_mapIndex].name; }
    MapIdentity mapIdentity() const { return {mapName(), m_maps[m_mapIndex].contentKey}; }
    const std::vector<MapChoice>& maps() const { return m_maps; }
    Hud& hud() { return m_hud; }
    const ActionMap& actions() const { return m_actions; }
    unsigned tickCount() const { return m_session.tickCount(); }
    int selectedBuildType() const { return m_selectedBuildType; }
    GameState gameState() const { return m_gameState; }
    float mapScale() const { return m_mapScale; }

private:
    /// Reads the first of the maps to choose from, then opens the window on them.
    Application(std::vector<MapChoice> maps, const StartOptions& options);

    /// Opens the window on the maps to choose from, the first already read, and chooses the first
    /// not won yet (the first of all when none or every one is won).
    Application(TileMap firstMap, std::vector<MapChoice>&& maps, const StartOptions& options);

    /// The window's video mode: the desktop's in fullscreen, else the size kept in the settings,
    /// within the desktop's.
    sf::VideoMode windowMode() const;

    /// The window's style: fullscreen, or a resizable window with a title bar and a close button.
    std::uint32_t windowStyle() const;

    /// The window's OpenGL settings, with this run's antialiasing level.
    sf::ContextSettings windowContext() const;

    /// Sets up a window just opened: no key repeat, vertical sync, the icon, and the view that
    /// fits the picture to it.
    void prepareWindow();

    /// Writes the settings file; a failure is not reported and the game plays on.
    void saveSettings();

    /// Shows the map of the list on the title screen; one that no longer loads is left out of
    /// the list instead, and the map shown stays.
    void openMap(std::size_t index);

    /// Reads every texture, the font and every sound effect, so that none is found missing
    /// during play; throws ResourceLoadingException for the first that cannot be read.
    void loadAssets();

    /// What the game does as a forward replay starts (nothing, in a window closed already) and
    /// after each of its steps: the particles advance, an end it brings ends the game, and a
    /// replay that lasts answers the window now and then: closes it on its close button or Escape
    /// (dropping every other event) and shows the share done. False stops the replay: the window
    /// is closed.
    bool onReplayedStep(const ReplayedStep& replayed);

    /// What a forward replay or a skip while watching does between its steps, now and then (see
    /// m_replayFeedback, timed from m_replayClock): answers the close button and Escape, dropping
    /// every other event, and shows the share done. False once the window is closed.
    bool answerWindow(float share);

    /// Jumps to a timeline entry if the player can pay for it; true when the jump took place.
    bool jump(int index);

    /// Places the chosen building on the map tile under the point, if it is free and affordable.
    void placeBuilding(sf::Vector2f point);

    /// Places a building of the type on the tile if it is free and affordable; true when it did.
    bool placeAt(TileCoords tile, int type);

    /// Puts the game into play from its first step: timeline, step count, choice of building and
    /// end screens as at start-up.
    void startPlay();

    /// Starts recording the game that starts now, on the world as loaded; a game that was
    /// watched is watched no more.
    void startRecording();

    /// What a played step does before the world moves: a watched game's recorded actions due
    /// now are carried out, and the step is counted by the recording or the playback.
    void beginPlayedStep();

    /// Carries out one recorded action through the player's own handlers; throws ReplayError
    /// when it cannot be carried out, as the replay then does not fit its game.
    void applyRecorded(const ReplayAction& action);

    /// Lays the timeline bar out again from the timeline.
    void refreshTimelineBar();

    /// The map tile under a point, if the point lies on the map.
    std::optional<TileCoords> mapTileAt(sf::Vector2f point) const;

    /// Draws over the map: the health of damaged buildings, the bite marks, and while playing the
    /// placement preview or the reach of the turret pointed at.
    void drawMapOverlay();

    /// Draws the status labels, the defeat banner and the timeline entry preview over the
    /// head-up display.
    void drawHudOverlay();

    /// Ends the game as lost or won: the end screen follows, and the result is recorded.
    void endGame(Ending ending);

    /// Keeps the result of the game that has just ended if it is the map's best, and lays out
    /// what the end screens say of the map.
    void recordResult();

    /// Takes the content key of the map the world has just loaded, under which its results are kept.
    void keyLoadedMap();

    /// Scales the map down when it is larger than the room it has on the screen.
    void fitMap();

    /// Draws the world behind the title screen of a map drawn smaller: from the picture of it
    /// taken the first time, the world itself only when the map has just been chosen.
    void drawTitleBackdrop();

    /// Draws the objective and the map chooser over the title screen.
    void drawTitleOverlay();

    /// True on the game-over and the victory screens.
    bool gameEnded() const { return m_gameState == GameOver || m_gameState == Victory; }

    /// True on an end screen during its first EndScreenSettleTime, while it takes no click or key.
    bool endScreenSettling() const;

    /// Sets the world, gold, timeline, counters and choices up as at start-up, for a fresh game
    /// on the same map.
    void resetGame();

    std::filesystem::path m_settingsFile;     ///< The player's settings file; empty: kept in memory only
    Settings m_settings;                      ///< The player's settings, as they are kept
    bool m_fullscreen;                        ///< The window fills the screen
    unsigned m_antialiasing;                  ///< The window's antialiasing level in this run
    sf::RenderWindow m_window;                ///< The game's window
    ActionMap m_actions;                      ///< Named actions and this step's events
    ActionCallbacks m_actionCallbacks;        ///< Callbacks of the actions
    ResourceCache m_resources;                ///< Textures, font and sound buffers
    Renderer m_renderer;                      ///< Draws everything and owns the particles
    SoundPlayer m_sounds;                     ///< Sound effects
    MusicPlayer m_music;                      ///< Background music
    GameSession m_session;                    ///< The world, its timeline and the play clock
    Hud m_hud;                                ///< Timeline bar and build menu
    int m_selectedBuildType = NoBuildType;    ///< Building type chosen in the build menu
    GameState m_gameState = Title;            ///< Current screen
    std::vector<SnapshotSummary> m_summaries; ///< Reused storage for the timeline's summaries
    bool m_paused = false;                    ///< Play is paused: no step advances
    unsigned m_speed = 1;                     ///< Simulation steps per fixed step
    bool m_muted = false;                     ///< Sound effects and music are silenced
    std::optional<sf::Vector2f> m_pointer;    ///< Last known pointer position, in world coordinates
    std::vector<MapChoice> m_maps;            ///< The maps to choose from on the title screen
    std::size_t m_mapIndex = 0;               ///< The chosen map in m_maps
    float m_mapScale = 1.f;                   ///< Size the map is drawn at: 1 unless it is too large
    RecordBook m_records;                     ///< Best results per map, from the player's data directory

    /// Real time since start-up.
    sf::Clock m_clock;
    /// Reads real time, as the end screens count it: m_clock unless a test gives its own.
    std::function<sf::Time()> m_now = [this] { return m_clock.getElapsedTime(); };
    /// Real time at which the game ended.
    sf::Time m_endedAt;

    std::string m_volumeNote;                 ///< The volume last changed, as the screen shows it
    unsigned m_volumeNoteSteps = 0;           ///< Fixed steps the volume note still shows for
    ReplayFeedback m_replayFeedback;          ///< When a long replay answers the window
    sf::Clock m_replayClock;                  ///< Real time since the forward replay began
    sf::Time m_lastFeedback;                  ///< Real time into the replay of its last answer
    std::size_t m_replayFrames = 0;           ///< Progress frames shown by replays
    sf::Texture m_backdrop;                   ///< Picture of the title screen's large map
    bool m_backdropStale = true;              ///< The picture is not of the chosen map
    std::size_t m_backdropsDrawn = 0;         ///< Pictures taken of the title screen's map
    ReplayRecorder m_recorder;                ///< Records the game played
    std::optional<ReplayPlayer> m_playback;   ///< The recorded game watched, if one is
    std::optional<Replay> m_lastReplay;       ///< The last game played or watched to its end
    ReplayShelf m_replayShelf;                ///< Where the replays of finished games are saved
    std::optional<std::string> m_savedReplay; ///< The replay file saved for the last game, if any
};
