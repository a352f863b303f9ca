// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <SFML/Window/Keyboard.hpp>

#include <vector>

/// The keys of one action the player commands from the keyboard.
struct KeyBinding
{
    const char* action;                   ///< The action's name in the Application's action map
    std::vector<sf::Keyboard::Key> keys;  ///< The keys the keys lines name, in the order they name them
    std::vector<sf::Keyboard::Key> twins; ///< Keys that do the same, left unnamed (the keypad's)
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
/// actions from these rows; "quit" is also the window's close button.
inline const std::vector<KeyBinding> KeyBindings = {
    {"quit", {sf::Keyboard::Escape}, {}},
    {"pause", {sf::Keyboard::Space}, {}},
    {"speed", {sf::Keyboard::F}, {}},
    {"mute", {sf::Keyboard::M}, {}},
    {"turret", {sf::Keyboard::Num1}, {sf::Keyboard::Numpad1}},
    {"barricade", {sf::Keyboard::Num2}, {sf::Keyboard::Numpad2}},
    {"mine", {sf::Keyboard::Num3}, {sf::Keyboard::Numpad3}},
    {"previous map", {sf::Keyboard::Left}, {}},
    {"next map", {sf::Keyboard::Right}, {}},
    {"again", {sf::Keyboard::Return, sf::Keyboard::R}, {}},
    {"maps", {sf::Keyboard::BackSpace}, {}},
    {"fullscreen", {sf::Keyboard::F11}, {}},
    {"palette", {sf::Keyboard::F3}, {}},
    // "-" and "+" (the "=" key, and the keypad's) for the effects, with Shift for the music.
    {"quieter", {sf::Keyboard::Hyphen}, {sf::Keyboard::Subtract}},
    {"louder", {sf::Keyboard::Equal}, {sf::Keyboard::Add}},
    {"next entry", {sf::Keyboard::Right}, {}},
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

/// What a watched replay is called on the screen, above its keys: the one place to name it.
inline constexpr const char* ReplayLabel = "Replay";

/// The keys of a watched replay, under its label, phrase by phrase.
inline const std::vector<KeyPhrase> ReplayLine = {
    {{"next entry"}, "", nullptr, ": next entry"},
    {{"quit"}, "", nullptr, ": quit"},
};

/// Between two phrases of a watched replay's key line.
inline constexpr const char* ReplayLineBetween = "  \xC2\xB7  ";
