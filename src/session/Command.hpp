// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "sim/TileMap.hpp"

/// One thing the player does, whatever it came from: a click or a key of live play, an action of
/// a watched replay, or a test; the played game's commands, the screens' choices and the
/// player's settings alike. Input handlers only turn events into commands; the Application
/// applies each at its step through one function, and the commands that change the played game
/// reach the GameSession's own apply, which needs no window.
struct Command
{
    /// What the player does.
    enum class Kind
    {
        Build,          ///< Places a building of `buildType` on `tile`
        ChooseBuilding, ///< Chooses the building type `buildType`, or puts it down when it is chosen
        ClearChoice,    ///< Puts the chosen building type down
        Jump,           ///< Jumps to timeline entry `entry`
        Pause,          ///< Pauses or resumes play
        Speed,          ///< Cycles the game speed
        GiveUp,         ///< Gives the game up as lost: while paused, or once its humans are lost for good
        PlayAgain,      ///< Plays the same map again from an end screen
        Start,          ///< Starts play from the title screen
        ChooseMap,      ///< Turns the title screen's chooser `steps` maps on, round at the ends
        BackToMaps,     ///< Goes from an end screen back to the title screen
        WatchReplay,    ///< Watches the last game played or watched from an end screen
        NextEntry,      ///< While a replay is watched, plays on silently to its next timeline entry
        Mute,           ///< Silences or restores sound effects and music
        MusicVolume,    ///< Makes the music `steps` steps louder, or quieter when negative
        EffectsVolume,  ///< Makes the sound effects `steps` steps louder, or quieter when negative
        Fullscreen,     ///< Switches between a window and the whole screen
        EnterBranch,    ///< Enters the future left behind `branch` at its entry `entry`
        Futures,        ///< Opens or closes the futures panel, which holds play while open
        Continue,       ///< Continues the chosen map's saved game from the title screen
        TakeOver,       ///< Hands a watched replay's game to the player from this step on
        Palette         ///< Turns to the next palette of the colours that tell something
    };

    Kind kind = Kind::Build;
    int buildType = 0; ///< Building type of a Build or a ChooseBuilding
    TileCoords tile;   ///< Tile of a Build
    int entry = 0;     ///< Timeline entry of a Jump
    int steps = 0;     ///< Maps a ChooseMap turns by (negative: to the left), or volume steps
    int branch = 0;    ///< The future left behind an EnterBranch enters

    static Command build(TileCoords tile, int type) { return {Kind::Build, type, tile, 0, 0, 0}; }
    static Command chooseBuilding(int type) { return {Kind::ChooseBuilding, type, {}, 0, 0, 0}; }
    static Command jump(int entry) { return {Kind::Jump, 0, {}, entry, 0, 0}; }
    static Command enterBranch(int branch, int entry) { return {Kind::EnterBranch, 0, {}, entry, 0, branch}; }
    static Command chooseMap(int steps) { return {Kind::ChooseMap, 0, {}, 0, steps, 0}; }
    static Command volume(Kind kind, int steps) { return {kind, 0, {}, 0, steps, 0}; }
    static Command of(Kind kind) { return {kind, 0, {}, 0, 0, 0}; }

    /// True for the commands that change the played game, which the GameSession applies: build,
    /// jump, entering a branch, pause, speed, give up and play again.
    bool changesGame() const
    {
        return kind == Kind::Build || kind == Kind::Jump || kind == Kind::EnterBranch || kind == Kind::Pause ||
               kind == Kind::Speed || kind == Kind::GiveUp || kind == Kind::PlayAgain;
    }

    /// True for the commands a replay keeps, with the step they came before: build, jump,
    /// entering a branch, speed and pause. The rest either follow from what the replay holds or
    /// leave its game.
    bool kept() const
    {
        return kind == Kind::Build || kind == Kind::Jump || kind == Kind::EnterBranch || kind == Kind::Pause ||
               kind == Kind::Speed;
    }

    bool operator==(const Command& other) const
    {
        return kind == other.kind && buildType == other.buildType && tile.column == other.tile.column &&
               tile.row == other.tile.row && entry == other.entry && steps == other.steps && branch == other.branch;
    }
    bool operator!=(const Command& other) const { return !(*this == other); }
};
