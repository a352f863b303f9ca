// SPDX-License-Identifier: GPL-3.0-or-later

// The keys the player binds in the settings file over the game's own, and the names of keys.

#include "hud/KeyMap.hpp"
#include "hud/KeyNames.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace
{
using Keys = std::vector<sf::Keyboard::Key>;

/// The number of lines of a text.
std::size_t lineCount(const std::string& text)
{
    // Counts line ends, so a last line without its newline would not be counted. The warnings
    // compared in full below end with one.
    return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
}

// Each case builds a KeyMap from a few settings lines and looks at one action. Rebindings that
// clash have two cases where both sides matter, one for each action, because one may keep its new
// key while the other falls back.
TEST(KeyMap, KeyLinesGiveActionsTheirKeysAndBadOnesFallBackAlone)
{
    struct Case
    {
        const char* name;
        std::vector<Settings::KeyChoice> lines;
        const char* action; ///< The action looked at
        Keys named;         ///< Its named keys
        Keys all;           ///< Every key that triggers it
        // Lines expected in the warning stream. It can be lower than the number of bad lines:
        // pause with both Banana and Banana2 warns once.
        std::size_t warnings;
    };
    using namespace sf;
    // One bad key costs an action all its new keys: in UnknownKeyFallsBack the good P is dropped
    // too and pause returns to Space. In OwnKeyTakenBack, Banana sends pause back to Space, which
    // speed had taken, so speed returns to F and there are two warnings. SwappedKeys gives none,
    // because clashes are judged on the keys as they stand after all the lines, not line by line.
    const Case cases[] = {
        {"NoLines", {}, "turret", {Keyboard::Num1}, {Keyboard::Num1, Keyboard::Numpad1}, 0},
        // The player's keys replace the action's own, its keypad twin too.
        {"OneKey", {{"turret", "Q"}}, "turret", {Keyboard::Q}, {Keyboard::Q}, 0},
        {"SeveralKeysInOrder",
         {{"pause", "P"}, {"pause", "Numpad0"}, {"pause", "P"}},
         "pause",
         {Keyboard::P, Keyboard::Numpad0},
         {Keyboard::P, Keyboard::Numpad0},
         0},
        {"ActionWithSpacesByHyphens", {{"next-map", "D"}}, "next map", {Keyboard::D}, {Keyboard::D}, 0},
        {"OlderKeyName", {{"maps", "BackSpace"}}, "maps", {Keyboard::Backspace}, {Keyboard::Backspace}, 0},
        {"OtherActionsKeepTheirKeys",
         {{"turret", "Q"}},
         "mine",
         {Keyboard::Num3},
         {Keyboard::Num3, Keyboard::Numpad3},
         0},
        {"UnknownActionIgnored", {{"fly", "Q"}}, "quit", {Keyboard::Escape}, {Keyboard::Escape}, 1},
        {"ActionWithASpaceUnknown", {{"next map", "D"}}, "next map", {Keyboard::Right}, {Keyboard::Right}, 1},
        {"UnknownKeyFallsBack",
         {{"pause", "P"}, {"pause", "Banana"}, {"pause", "Banana2"}},
         "pause",
         {Keyboard::Space},
         {Keyboard::Space},
         1},
        {"UnknownKeyIsNoKey", {{"pause", "Unknown"}}, "pause", {Keyboard::Space}, {Keyboard::Space}, 1},
        {"KeyNamesAreExact", {{"pause", "space"}}, "pause", {Keyboard::Space}, {Keyboard::Space}, 1},
        {"BadLineSparesTheOthers", {{"pause", "Banana"}, {"speed", "J"}}, "speed", {Keyboard::J}, {Keyboard::J}, 1},
        // A key that an action acting on the same screen has: the rebound action keeps its own.
        {"KeyOfAnotherActionInPlay", {{"pause", "F"}}, "pause", {Keyboard::Space}, {Keyboard::Space}, 1},
        {"TheOtherActionKeepsTheKey", {{"pause", "F"}}, "speed", {Keyboard::F}, {Keyboard::F}, 1},
        {"KeypadTwinOfAnother",
         {{"mine", "Numpad1"}},
         "mine",
         {Keyboard::Num3},
         {Keyboard::Num3, Keyboard::Numpad3},
         1},
        {"TwoRebindingsOfOneKeyTheLaterFallsBack",
         {{"speed", "J"}, {"pause", "J"}},
         "speed",
         {Keyboard::J},
         {Keyboard::J},
         1},
        {"TheLaterOfTwo", {{"speed", "J"}, {"pause", "J"}}, "pause", {Keyboard::Space}, {Keyboard::Space}, 1},
        // A fallen-back action takes its own key back from one that took it.
        {"OwnKeyTakenBack", {{"speed", "Space"}, {"pause", "Banana"}}, "speed", {Keyboard::F}, {Keyboard::F}, 2},
        {"SwappedKeys", {{"speed", "Space"}, {"pause", "F"}}, "pause", {Keyboard::F}, {Keyboard::F}, 0},
        // Actions that never act on the same screen may share a key.
        {"TitleAndPlayShare", {{"next-map", "Num1"}}, "next map", {Keyboard::Num1}, {Keyboard::Num1}, 0},
        {"EndAndReplayShare", {{"again", "Right"}}, "again", {Keyboard::Right}, {Keyboard::Right}, 0},
        {"QuitActsEverywhere", {{"quit", "Right"}}, "quit", {Keyboard::Escape}, {Keyboard::Escape}, 1},
    };
    for (const Case& c : cases)
    {
        // Names the failing row, since the expectations below are the same for each case.
        SCOPED_TRACE(c.name);
        std::ostringstream warnings;
        const KeyMap keys(c.lines, warnings);
        // The two lists differ for an action with a keypad twin: turret is named by Num1 alone but
        // is also triggered by Numpad1. Both comparisons depend on order.
        EXPECT_EQ(keys.namedKeys(c.action), c.named);
        EXPECT_EQ(keys.allKeys(c.action), c.all);
        EXPECT_EQ(lineCount(warnings.str()), c.warnings) << warnings.str();
    }
}

// The text is compared in full, as the player reads it. A bad key is reported with its settings
// line, a clash with the two actions involved, and both end with what the action falls back to.
TEST(KeyMap, AWarningNamesTheLineAndWhatItCosts)
{
    std::ostringstream warnings;
    KeyMap({{"pause", "Banana"}}, warnings);
    EXPECT_EQ(warnings.str(),
              "quarantide: settings: key pause Banana: there is no key 'Banana': pause keeps its own keys\n");
    // A second stream keeps the first message out of this comparison.
    std::ostringstream clash;
    KeyMap({{"pause", "F"}}, clash);
    EXPECT_EQ(clash.str(), "quarantide: settings: pause has a key of speed: pause keeps its own keys\n");
}

TEST(KeyMap, EveryRowOfTheBindingsCanBeBoundToItsOwnKeys)
{
    // Every row bound by its settings name to the keys it has: none clash, so the rows' own keys
    // never clash on a screen, and every row's name and keys are read back.
    std::vector<Settings::KeyChoice> lines;
    // Keys go in before twins, and that order is what the expected list further down relies on.
    for (const KeyBinding& binding : KeyBindings)
    {
        for (const Keys* keys : {&binding.keys, &binding.twins})
        {
            // Both words are in settings spelling, so this also tests that actionWord and keyWord
            // write what KeyMap can read.
            for (const sf::Keyboard::Key key : *keys)
                lines.push_back({actionWord(binding.action), keyWord(key)});
        }
    }
    std::ostringstream warnings;
    const KeyMap keys(lines, warnings);
    // This check carries the test. A rejected row would fall back to its own keys, the very keys
    // it was bound to, so the comparison below would still pass.
    EXPECT_EQ(warnings.str(), "");
    for (const KeyBinding& binding : KeyBindings)
    {
        // A copy, because the twins are appended and the table of bindings must stay as it is.
        Keys own = binding.keys;
        own.insert(own.end(), binding.twins.begin(), binding.twins.end());
        EXPECT_EQ(keys.allKeys(binding.action), own) << binding.action;
    }
}

// Ties the manual page to the table of bindings: a changed default key or a new action fails here
// until the page's template has the same entry.
TEST(KeyMap, TheManualPageNamesEveryActionWithItsKeys)
{
    // Null when the variable is not set. The page is then looked for under the current directory,
    // so the test has to be started from the source root.
    const char* root = std::getenv("QUARANTIDE_SOURCE_DIR");
    const std::filesystem::path page =
        (root ? std::filesystem::path(root) : std::filesystem::current_path()) / "packaging/quarantide.6.in";
    std::ifstream in(page);
    // Stops here if the page cannot be opened, instead of reporting a missing entry for each
    // binding.
    ASSERT_TRUE(in) << page;
    std::ostringstream text;
    text << in.rdbuf();
    for (const KeyBinding& binding : KeyBindings)
    {
        // Builds the entry exactly as the page must hold it. For turret, with Num1 and its twin
        // Numpad1, that is ".B turret" on one line and "Num1 Numpad1" on the next.
        std::string entry = ".B " + actionWord(binding.action) + "\n";
        for (const Keys* keys : {&binding.keys, &binding.twins})
        {
            for (const sf::Keyboard::Key key : *keys)
                entry += keyWord(key) + ' ';
        }
        // Turns the space after the last key into the line end. The match then reaches to the end
        // of the line, so a further key on the page fails as well.
        entry.back() = '\n';
        EXPECT_NE(text.str().find(entry), std::string::npos) << "the page has no entry\n" << entry;
    }
}

TEST(KeyNames, EveryKeyHasOneNameThatReadsBack)
{
    std::vector<std::string> names;
    // Key codes run from 0 to KeyCount - 1. Unknown is -1 and falls outside the loop, so it is
    // checked by itself at the end.
    for (int code = 0; code < sf::Keyboard::KeyCount; ++code)
    {
        const auto key = static_cast<sf::Keyboard::Key>(code);
        const std::string word = keyWord(key);
        EXPECT_FALSE(word.empty()) << "key " << code;
        // Reading the name back must give the same key, or a binding written with keyWord would
        // land on another one.
        EXPECT_EQ(keyOfWord(word), key) << word;
        names.push_back(word);
    }
    // Sorting puts equal names side by side, which adjacent_find needs to see a duplicate.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(std::adjacent_find(names.begin(), names.end()), names.end()) << "two keys of one name";
    EXPECT_EQ(keyWord(sf::Keyboard::Unknown), "");
}

// Reading accepts more words than keyWord writes: Return, Dash, SemiColon and BackSlash are second
// names of keys that have another.
TEST(KeyNames, WordsNameTheirKeys)
{
    struct Case
    {
        const char* word;
        std::optional<sf::Keyboard::Key> key;
    };
    // The refused words sit at the edges of the numbered names: no digit (Num), a leading zero
    // (Num01, F011), a sign (Numpad-1), a number out of range (Num10, F0, F16) and trailing text
    // (F1x). Case matters too, so "a" is no key.
    const Case cases[] = {
        {"A", sf::Keyboard::A},
        {"Z", sf::Keyboard::Z},
        {"Num0", sf::Keyboard::Num0},
        {"Num9", sf::Keyboard::Num9},
        {"Numpad1", sf::Keyboard::Numpad1},
        {"F1", sf::Keyboard::F1},
        {"F11", sf::Keyboard::F11},
        {"F15", sf::Keyboard::F15},
        {"Space", sf::Keyboard::Space},
        {"Hyphen", sf::Keyboard::Hyphen},
        {"Escape", sf::Keyboard::Escape},
        {"Pause", sf::Keyboard::Pause},
        {"Return", sf::Keyboard::Enter},
        {"Dash", sf::Keyboard::Hyphen},
        {"SemiColon", sf::Keyboard::Semicolon},
        {"BackSlash", sf::Keyboard::Backslash},
        {"a", std::nullopt},
        {"AA", std::nullopt},
        {"1", std::nullopt},
        {"Num10", std::nullopt},
        {"Num", std::nullopt},
        {"Num01", std::nullopt},
        {"Numpad-1", std::nullopt},
        {"F0", std::nullopt},
        {"F16", std::nullopt},
        {"F011", std::nullopt},
        {"F1x", std::nullopt},
        {"Unknown", std::nullopt},
        {"KeyCount", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(keyOfWord(c.word), c.key) << c.word;
    // Spaces become hyphens, which makes the action a single word in the settings file. A name
    // without spaces is left unchanged.
    EXPECT_EQ(actionWord("previous map"), "previous-map");
    EXPECT_EQ(actionWord("quit"), "quit");
}

} // namespace
