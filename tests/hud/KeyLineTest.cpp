// SPDX-License-Identifier: GPL-3.0-or-later

// The keys lines the player reads, built from the key bindings the game answers to.

#include "hud/KeyLine.hpp"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace
{

// The expected strings are compared whole, so the order of phrases, the joining words and the
// separators are all fixed here. \xC2\xB7 is the UTF-8 middle dot. A space must follow it in these
// literals, since a hex escape takes in any hex digit that comes next, such as the F of "F speed".
TEST(KeyLine, TheTitleAndEndScreenLinesNameTheBoundKeys)
{
    // Keypad twins stay out of the line: the turret also answers to Numpad1, yet its key reads as
    // just 1.
    EXPECT_EQ(keyLine(ControlsLine, ControlsLineBetween, KeyMap()),
              "Click to play \xC2\xB7 Arrows map \xC2\xB7 1 2 3 build \xC2\xB7 Right click drop \xC2\xB7 Space pause "
              "\xC2\xB7 F speed \xC2\xB7 M mute \xC2\xB7 - + effects, Shift music \xC2\xB7 F11 fullscreen \xC2\xB7 "
              "Esc quit");
    // An action with two named keys joins them with "or" on this line: again has Return and R,
    // giving "Enter or R".
    EXPECT_EQ(keyLine(EndScreenLine, EndScreenLineBetween, KeyMap()),
              "Enter or R: play again   \xC2\xB7   Backspace: maps   \xC2\xB7   Esc: quit");
    EXPECT_EQ(keyLine(ReplayLine, ReplayLineBetween, KeyMap()),
              "Right: next entry \xC2\xB7 T: take over \xC2\xB7 Esc: quit");
}

// PauseLine is checked here too, although its text is compared nowhere else in these tests.
TEST(KeyLine, EveryPhraseThatNamesKeysNamesBoundOnes)
{
    // A phrase naming an action with no bound keys would drop them from the line unseen.
    for (const std::vector<KeyPhrase>* line : {&ControlsLine, &EndScreenLine, &ReplayLine, &PauseLine})
    {
        for (const KeyPhrase& phrase : *line)
        {
            // A phrase may gather several actions, as "1 2 3 build" does, so each action is looked
            // up by itself. A misspelt action name would give an empty list and fail here.
            for (const char* action : phrase.actions)
            {
                EXPECT_FALSE(KeyMap().namedKeys(action).empty()) << action;
            }
            // The loop above passes without checking anything when a phrase lists no actions. Such
            // a phrase is accepted just when it has its own pressed text.
            if (!phrase.pressed)
            {
                EXPECT_FALSE(phrase.actions.empty()) << phrase.words;
            }
        }
    }
}

// These are the names shown to the player, not the words of the settings file: Num0 reads "0" here
// but is written "Num0" there. Unknown gives "?", where keyWord gives an empty string.
TEST(KeyLine, KeysShowTheirNames)
{
    // Both ends of the letters and digits are listed, so a range that is off by one fails. Equal
    // shows as "+", which is how the volume keys come to read "- +".
    const struct
    {
        sf::Keyboard::Key key;
        const char* name;
    } keys[] = {{sf::Keyboard::Escape, "Esc"},
                {sf::Keyboard::Space, "Space"},
                {sf::Keyboard::F11, "F11"},
                {sf::Keyboard::F1, "F1"},
                {sf::Keyboard::BackSpace, "Backspace"},
                {sf::Keyboard::Return, "Enter"},
                {sf::Keyboard::A, "A"},
                {sf::Keyboard::Z, "Z"},
                {sf::Keyboard::Num0, "0"},
                {sf::Keyboard::Num9, "9"},
                {sf::Keyboard::Numpad7, "Keypad 7"},
                {sf::Keyboard::Equal, "+"},
                {sf::Keyboard::Hyphen, "-"},
                {sf::Keyboard::Comma, ","},
                {sf::Keyboard::Quote, "'"},
                {sf::Keyboard::Backslash, "\\"},
                {sf::Keyboard::Left, "Left"},
                {sf::Keyboard::PageUp, "PageUp"},
                {sf::Keyboard::LShift, "LShift"},
                {sf::Keyboard::Pause, "Pause"},
                {sf::Keyboard::Unknown, "?"}};
    for (const auto& key : keys)
        EXPECT_EQ(keyName(key.key), key.name) << "key " << key.key;
}

// An unknown name is answered with an empty list, not an error, which is why a wrong action in a
// phrase needs its own test above.
TEST(KeyLine, AnActionTheBindingsDoNotNameHasNoKeys)
{
    EXPECT_TRUE(KeyMap().namedKeys("no such action").empty());
    // Order counts in this comparison: Return comes first, as in "Enter or R".
    EXPECT_EQ(KeyMap().namedKeys("again"), (std::vector<sf::Keyboard::Key>{sf::Keyboard::Return, sf::Keyboard::R}));
}

TEST(KeyLine, TheLinesNameTheKeysThePlayerBound)
{
    std::ostringstream warnings;
    // The two mine lines add up instead of the later one winning, so mine ends with E and Numpad3.
    const KeyMap keys({{"turret", "Q"},
                       {"barricade", "W"},
                       {"mine", "E"},
                       {"mine", "Numpad3"},
                       {"again", "Space"},
                       {"next-entry", "N"},
                       {"pause", "P"}},
                      warnings);
    // A rejected binding falls back to the action's own keys, so a clash is reported here before
    // it shows up as a puzzling difference in the lines below.
    EXPECT_EQ(warnings.str(), "");
    // A keypad key the player binds is named, unlike a default twin: the build phrase becomes "Q W
    // E Keypad 3".
    EXPECT_EQ(keyLine(ControlsLine, ControlsLineBetween, keys),
              "Click to play \xC2\xB7 Arrows map \xC2\xB7 Q W E Keypad 3 build \xC2\xB7 Right click drop \xC2\xB7 P "
              "pause \xC2\xB7 F speed \xC2\xB7 M mute \xC2\xB7 - + effects, Shift music \xC2\xB7 F11 fullscreen "
              "\xC2\xB7 Esc quit");
    // With a single key bound, both the "or" and the default R disappear.
    EXPECT_EQ(keyLine(EndScreenLine, EndScreenLineBetween, keys),
              "Space: play again   \xC2\xB7   Backspace: maps   \xC2\xB7   Esc: quit");
    EXPECT_EQ(keyLine(ReplayLine, ReplayLineBetween, keys), "N: next entry \xC2\xB7 T: take over \xC2\xB7 Esc: quit");
}

} // namespace
