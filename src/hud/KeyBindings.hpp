// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <SFML/Window/Keyboard.hpp>

#include <vector>

/// The screens on which a key action does something, as bits: two actions that share a screen
/// may not share a key.
namespace KeyScreens
{
inline constexpr unsigned Title = 1;  ///< The title screen and its map chooser
inline constexpr unsigned Play = 2;   ///< A game the player plays
inline constexpr unsigned Replay = 4; ///< A game watched from its replay
inline constexpr unsigned End = 8;    ///< The victory and game-over screens
inline constexpr unsigned All = Title | Play | Replay | End;
} // namespace KeyScreens

/// The keys of one action the player commands from the keyboard, as the game comes. The player
/// may give the action other keys in the settings file (see KeyMap).
struct KeyBinding
{
    const char* action;                   ///< The action's name in the Application's action map
    std::vector<sf::Keyboard::Key> keys;  ///< The keys the keys lines name, in the order they name them
    std::vector<sf::Keyboard::Key> twins; ///< Keys that do the same, left unnamed (the keypad's)
    unsigned screens = KeyScreens::All;   ///< Where the action does something (KeyScreens bits)
};

/// One phrase of a keys line: the keys the player presses, then what they do.
struct KeyPhrase
{
    std::vector<const char*> actions; ///< Actions whose named keys are shown, in order
    const char* keysBetween;          ///< Between two key names
    const char* pressed;              ///< Shown instead of the key names, or null to name each key
    const char* words;                ///< What the keys do, with what comes between them and the keys
};

/// Every action the player commands from the keyboard, and its keys. The Application binds its
/// actions from these rows; "quit" is also the window's close button. Every row can be given
/// other keys in the settings file, by the action's name with hyphens for its spaces.
///
/// The keys come by the symbol the keyboard's layout gives them, not by their place. The top
/// row's digits are the build keys on French and German keyboards too: where the key's own
/// symbol has no code ("&", "é" and '"' on a French keyboard), SFML reports the symbol the key
/// gives with Shift, its digit.
inline const std::vector<KeyBinding> KeyBindings = {
    {"quit", {sf::Keyboard::Escape}, {}},
    {"pause", {sf::Keyboard::Space}, {}, KeyScreens::Play | KeyScreens::Replay},
    {"speed", {sf::Keyboard::F}, {}},
    {"mute", {sf::Keyboard::M}, {}},
    {"turret", {sf::Keyboard::Num1}, {sf::Keyboard::Numpad1}, KeyScreens::Play},
    {"barricade", {sf::Keyboard::Num2}, {sf::Keyboard::Numpad2}, KeyScreens::Play},
    {"mine", {sf::Keyboard::Num3}, {sf::Keyboard::Numpad3}, KeyScreens::Play},
    {"previous map", {sf::Keyboard::Left}, {}, KeyScreens::Title},
    {"next map", {sf::Keyboard::Right}, {}, KeyScreens::Title},
    {"again", {sf::Keyboard::Return, sf::Keyboard::R}, {}, KeyScreens::End},
    {"maps", {sf::Keyboard::BackSpace}, {}, KeyScreens::End},
    {"fullscreen", {sf::Keyboard::F11}, {}},
    {"palette", {sf::Keyboard::F3}, {}},
    // "-" and "+" (the "=" key, and the keypad's) for the effects, with Shift for the music.
    {"quieter", {sf::Keyboard::Hyphen}, {sf::Keyboard::Subtract}},
    {"louder", {sf::Keyboard::Equal}, {sf::Keyboard::Add}},
    {"next entry", {sf::Keyboard::Right}, {}, KeyScreens::Replay},
    // Only while paused, so that a stray key in play gives nothing up.
    {"give up", {sf::Keyboard::G}, {}, KeyScreens::Play},
    {"futures", {sf::Keyboard::F2}, {}, KeyScreens::Play | KeyScreens::Replay},
    {"continue", {sf::Keyboard::C}, {}, KeyScreens::Title},
    {"take over", {sf::Keyboard::T}, {}, KeyScreens::Replay},
};

/// The controls, named in one line at the bottom of the title screen, phrase by phrase.
inline const std::vector<KeyPhrase> ControlsLine = {
    {{}, "", "Click", " to play"},
    {{"previous map", "next map"}, "", "Arrows", " map"},
    {{"turret", "barricade", "mine"}, " ", nullptr, " build"},
    {{}, "", "Right click", " drop"},
    {{"pause"}, "", nullptr, " pause"},
    {{"speed"}, "", nullptr, " speed"},
    {{"mute"}, "", nullptr, " mute"},
    {{"quieter", "louder"}, " ", nullptr, " effects, Shift music"},
    {{"fullscreen"}, "", nullptr, " fullscreen"},
    {{"quit"}, "", nullptr, " quit"},
};

/// Between two phrases of the controls line.
inline constexpr const char* ControlsLineBetween = " \xC2\xB7 ";

/// The keys of the end screens, under their buttons, phrase by phrase. A click away from the
/// buttons closes the game-over screen only, so the line, shared by both screens, does not offer it.
inline const std::vector<KeyPhrase> EndScreenLine = {
    {{"again"}, " or ", nullptr, ": play again"},
    {{"maps"}, "", nullptr, ": maps"},
    {{"quit"}, "", nullptr, ": quit"},
};

/// Between two phrases of the end screens' key line.
inline constexpr const char* EndScreenLineBetween = "   \xC2\xB7   ";

/// The mute keys, named in the note of a volume changed while muted.
inline const std::vector<KeyPhrase> MuteKeys = {
    {{"mute"}, " or ", nullptr, ""},
};

/// Between two phrases of the mute keys (there is one).
inline constexpr const char* MuteKeysBetween = "";

/// What a paused game says above its "Give up" button: that it works only while paused, then
/// the key that gives up as the button does.
inline constexpr const char* PauseHeading = "Only while paused:";
inline const std::vector<KeyPhrase> PauseLine = {
    {{"give up"}, "", nullptr, " or Give up ends the game as lost"},
};

/// Between two phrases of the paused game's line.
inline constexpr const char* PauseLineBetween = ", ";

/// What a watched replay is called on the screen, above its keys: the one place to name it.
inline constexpr const char* ReplayLabel = "Replay";

/// The keys of a watched replay, under its label, phrase by phrase.
inline const std::vector<KeyPhrase> ReplayLine = {
    {{"next entry"}, "", nullptr, ": next entry"},
    {{"take over"}, "", nullptr, ": take over"},
    {{"quit"}, "", nullptr, ": quit"},
};

/// The keys of the futures panel, under its plot.
inline const std::vector<KeyPhrase> FuturesPanelLine = {
    {{"futures"}, "", nullptr, ": close"},
};

/// Between two phrases of a watched replay's key line.
inline constexpr const char* ReplayLineBetween = " \xC2\xB7 ";
