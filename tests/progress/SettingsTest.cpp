// SPDX-License-Identifier: GPL-3.0-or-later

// The player's settings: their file's text, read back and written, and the file on disk missing,
// damaged, unreadable or unwritable.

#include "progress/Settings.hpp"

#include "support/TemporaryFolder.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <sys/stat.h>

namespace
{
namespace fs = std::filesystem;

/// Settings with every value away from its default.
Settings changedSettings()
{
    // Start from the defaults and then override. The tests below rely on no value matching its
    // default: a setting lost in reading or writing falls back and so shows up as a difference. A
    // setting added later needs a line here too, or its loss would pass unnoticed.
    Settings settings;
    settings.fullscreen = true;
    settings.windowWidth = 1920;
    settings.windowHeight = 1080;
    settings.musicVolume = 30;
    settings.effectsVolume = 0;
    settings.muted = true;
    settings.speed = 4;
    settings.antialiasing = 0;
    settings.speculation = false;
    // The action "pause" comes twice with another action between, so the comparison fails if the
    // choices are merged, sorted or grouped by action.
    settings.keys = {{"pause", "P"}, {"next-map", "D"}, {"pause", "Numpad0"}};
    settings.palette = PaletteChoice::RedGreen;
    return settings;
}

// Replaces whatever the file held. Binary mode keeps bytes such as "\r\n" exactly as given, and
// the unnamed stream is closed at the end of the statement, so the text is on disk before the
// caller's next step. The parent folder must exist already; a failed write is not reported here.
void writeText(const fs::path& file, const std::string& text)
{
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
}

// Returns the raw bytes, so tests can see what a save really left, including text that
// Settings::read would skip. A file that cannot be opened gives an empty string.
std::string readText(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

/// The names in a folder.
std::vector<std::string> namesIn(const fs::path& folder)
{
    std::vector<std::string> names;
    // Looks at this folder alone, not the ones inside it, and throws if the folder does not exist.
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    // The directory iterator promises no order, so the names are sorted to compare against a fixed
    // list.
    std::sort(names.begin(), names.end());
    return names;
}
} // namespace

// Other tests use Settings() as their expected value, so a wrong default would go unseen there.
// Here the defaults are held against literal values, and a deliberate change of one has to be made
// in both the field check and the text below.
TEST(Settings, TheDefaultsAreTheDesignedWindowAndFullSound)
{
    const Settings defaults;
    EXPECT_FALSE(defaults.fullscreen);
    EXPECT_EQ(defaults.windowWidth, 1024u);
    EXPECT_EQ(defaults.windowHeight, 768u);
    EXPECT_EQ(defaults.musicVolume, 100);
    EXPECT_EQ(defaults.effectsVolume, 100);
    EXPECT_FALSE(defaults.muted);
    EXPECT_EQ(defaults.speed, 1u);
    EXPECT_EQ(defaults.antialiasing, 8u);
    EXPECT_TRUE(defaults.speculation);
    EXPECT_EQ(defaults.palette, PaletteChoice::Designed);
    // Fixes the order of the lines, their spelling and the closing line feed. The defaults hold no
    // key choices, so there is no key line.
    EXPECT_EQ(defaults.write(), "quarantide settings 1\n"
                                "fullscreen no\n"
                                "window 1024 768\n"
                                "music-volume 100\n"
                                "effects-volume 100\n"
                                "mute no\n"
                                "speed 1\n"
                                "antialiasing 8\n"
                                "speculation yes\n"
                                "palette designed\n");
}

TEST(Settings, WhatIsWrittenReadsBackTheSame)
{
    const Settings changed = changedSettings();
    EXPECT_EQ(Settings::read(changed.write()), changed);
    // Guards the check above it: if the changed settings equalled the defaults, a read that
    // ignored its text could pass.
    EXPECT_NE(changed, Settings());
    EXPECT_EQ(Settings::read(Settings().write()), Settings());
    // Each setting is read back on its own: a file that differs from the defaults in one setting
    // only is read so.
    const std::vector<std::function<void(Settings&)>> changes = {
        [](Settings& s) { s.fullscreen = true; },
        [](Settings& s) { s.windowWidth = 160; },
        [](Settings& s) { s.windowHeight = 16384; },
        [](Settings& s) { s.musicVolume = 0; },
        [](Settings& s) { s.effectsVolume = 55; },
        [](Settings& s) { s.muted = true; },
        [](Settings& s) { s.speed = 2; },
        [](Settings& s) { s.antialiasing = 4; },
        [](Settings& s) { s.speculation = false; },
        [](Settings& s) {
            s.keys = {{"turret", "Q"}};
        },
        [](Settings& s) { s.palette = PaletteChoice::RedGreen; },
        [](Settings& s) { s.palette = PaletteChoice::BlueYellow; },
    };
    // The window values 160 and 16384 are accepted ends of the range; the test of damaged values
    // tries 159 and 16385, one step outside.
    for (std::size_t i = 0; i < changes.size(); ++i)
    {
        Settings one;
        changes[i](one);
        SCOPED_TRACE(one.write());
        // Shows that the comparison notices this one setting. If equality left a field out, the
        // next check would pass even when the field was lost on the way through the text.
        EXPECT_NE(one, Settings());
        EXPECT_EQ(Settings::read(one.write()), one);
    }
}

TEST(Settings, ADamagedValueFallsBackToItsDefaultAlone)
{
    struct Case
    {
        const char* name;
        std::string text;  ///< The file's text
        Settings expected; ///< What it reads as
    };
    // Must match the first line that write() puts out, since its length is used to cut that line
    // off.
    const std::string first = "quarantide settings 1\n";
    // The good lines of the changed settings, each case spoiling one of them or adding one.
    const Settings changed = changedSettings();
    // The changed settings' lines without the first one, so a case can put another first line, or
    // none, before them.
    const std::string good = changed.write().substr(first.size());
    // Gives the full text with one line taken out. The extra 1 removes the line feed too: for
    // "speed 4" eight characters go. The good line has to go before a damaged one is appended,
    // because a damaged repeat would leave the earlier good value standing instead of the default.
    // The line must occur in the text; otherwise erase throws.
    auto without = [&](const std::string& line)
    {
        std::string text = good;
        text.erase(text.find(line), line.size() + 1);
        return first + text;
    };
    // Works on a copy, so each expected value differs from the changed settings only by the change
    // given.
    auto changedBut = [&](const std::function<void(Settings&)>& change)
    {
        Settings settings = changed;
        change(settings);
        return settings;
    };
    auto defaultFullscreen = changedBut([](Settings& s) { s.fullscreen = false; });
    // Width and height fall back together: for "window 159 1080" the result is 1024 by 768,
    // although 1080 alone would be in range.
    auto defaultWindow = changedBut(
        [](Settings& s)
        {
            s.windowWidth = 1024;
            s.windowHeight = 768;
        });
    auto defaultMusic = changedBut([](Settings& s) { s.musicVolume = 100; });
    auto defaultEffects = changedBut([](Settings& s) { s.effectsVolume = 100; });
    auto defaultMute = changedBut([](Settings& s) { s.muted = false; });
    auto defaultSpeed = changedBut([](Settings& s) { s.speed = 1; });
    auto defaultAntialiasing = changedBut([](Settings& s) { s.antialiasing = 8; });
    auto defaultSpeculation = changedBut([](Settings& s) { s.speculation = true; });
    auto defaultPalette = changedBut([](Settings& s) { s.palette = PaletteChoice::Designed; });
    // Expected where the text holds a speed line and nothing else, so the rest stays at the
    // defaults.
    Settings speedFour;
    speedFour.speed = 4;

    // Values just past a limit, such as volume 101, stand beside values that are right in meaning
    // but not in spelling, such as "+30" or antialiasing "04"; both kinds are refused. The case
    // with a NUL byte gives its length, 17, because a string built from the literal alone would
    // end before that byte.
    const Case cases[] = {
        {"Empty", "", Settings()},
        {"FirstLineOnly", first, Settings()},
        // A first line not as the game writes it costs none of the settings below it.
        {"NoFirstLine", good, changed},
        {"OtherRevision", "quarantide settings 2\n" + good, changed},
        {"RecordFile", "quarantide records 1\n" + good, changed},
        {"FirstLineWithSpace", "quarantide settings 1 \n" + good, changed},
        {"FirstLineInCapitals", "Quarantide Settings 1\n" + good, changed},
        {"ByteOrderMark", "\xef\xbb\xbf" + first + good, changed},
        {"ByteOrderMarkAndWindowsLineEnds", "\xef\xbb\xbfquarantide settings 1\r\nspeed 4\r\n", speedFour},
        {"ByteOrderMarkAlone", "\xef\xbb\xbf", Settings()},
        {"ASettingOnTheFirstLine", "speed 4\n", speedFour},
        {"WindowsLineEnds", "quarantide settings 1\r\nspeed 4\r\nmute yes\r\n",
         []
         {
             // Both lines end in "\r\n". If the carriage return were kept as part of the value,
             // "4\r" and "yes\r" would be refused and the defaults would come back.
             Settings s;
             s.speed = 4;
             s.muted = true;
             return s;
         }()},
        {"NoLastLineFeed", first + good.substr(0, good.size() - 1), changed},
        {"UnknownSettingSkipped", first + "colour blue\n" + good + "volume 3\n", changed},
        {"BlankAndNonsenseLinesSkipped", first + "\n\n \x01\xff\n" + good, changed},
        {"FullscreenTrue", without("fullscreen yes") + "fullscreen true\n", defaultFullscreen},
        {"FullscreenEmpty", without("fullscreen yes") + "fullscreen \n", defaultFullscreen},
        {"FullscreenNoValue", without("fullscreen yes") + "fullscreen\n", defaultFullscreen},
        {"FullscreenUpperCase", without("fullscreen yes") + "fullscreen YES\n", defaultFullscreen},
        {"WindowOneNumber", without("window 1920 1080") + "window 1920\n", defaultWindow},
        {"WindowThreeNumbers", without("window 1920 1080") + "window 1920 1080 32\n", defaultWindow},
        {"WindowTooNarrow", without("window 1920 1080") + "window 159 1080\n", defaultWindow},
        {"WindowTooHigh", without("window 1920 1080") + "window 1920 16385\n", defaultWindow},
        {"WindowNegative", without("window 1920 1080") + "window -1920 1080\n", defaultWindow},
        {"WindowHuge", without("window 1920 1080") + "window 99999999999999999999 1080\n", defaultWindow},
        {"WindowTwoSpaces", without("window 1920 1080") + "window 1920  1080\n", defaultWindow},
        {"WindowCross", without("window 1920 1080") + "window 1920x1080\n", defaultWindow},
        {"MusicAboveFull", without("music-volume 30") + "music-volume 101\n", defaultMusic},
        {"MusicNegative", without("music-volume 30") + "music-volume -10\n", defaultMusic},
        {"MusicPlusSign", without("music-volume 30") + "music-volume +30\n", defaultMusic},
        {"MusicFraction", without("music-volume 30") + "music-volume 30.5\n", defaultMusic},
        {"MusicTrailingSpace", without("music-volume 30") + "music-volume 30 \n", defaultMusic},
        {"MusicWord", without("music-volume 30") + "music-volume loud\n", defaultMusic},
        {"EffectsEmpty", without("effects-volume 0") + "effects-volume \n", defaultEffects},
        {"EffectsHex", without("effects-volume 0") + "effects-volume 0x10\n", defaultEffects},
        {"EffectsNul", without("effects-volume 0") + std::string("effects-volume 5\0", 17) + "\n", defaultEffects},
        {"MuteOne", without("mute yes") + "mute 1\n", defaultMute},
        {"SpeedThree", without("speed 4") + "speed 3\n", defaultSpeed},
        {"SpeedZero", without("speed 4") + "speed 0\n", defaultSpeed},
        {"SpeedEight", without("speed 4") + "speed 8\n", defaultSpeed},
        {"SpeedTimes", without("speed 4") + "speed 4x\n", defaultSpeed},
        {"AntialiasingOne", without("antialiasing 0") + "antialiasing 1\n", defaultAntialiasing},
        {"AntialiasingSixteen", without("antialiasing 0") + "antialiasing 16\n", defaultAntialiasing},
        {"AntialiasingLeadingZero", without("antialiasing 0") + "antialiasing 04\n", defaultAntialiasing},
        {"SpeculationOff", without("speculation no") + "speculation off\n", defaultSpeculation},
        {"SpeculationNoValue", without("speculation no") + "speculation\n", defaultSpeculation},
        {"PaletteUnknown", without("palette red-green") + "palette green-red\n", defaultPalette},
        {"PaletteUpperCase", without("palette red-green") + "palette Red-Green\n", defaultPalette},
        {"PaletteTrailingSpace", without("palette red-green") + "palette red-green \n", defaultPalette},
        {"PaletteNoValue", without("palette red-green") + "palette\n", defaultPalette},
        {"PaletteOtherGood", without("palette red-green") + "palette blue-yellow\n",
         changedBut([](Settings& s) { s.palette = PaletteChoice::BlueYellow; })},
        // A damaged repeat of a setting keeps the good value before it; a good repeat replaces it.
        {"BadRepeatKeepsTheGoodValue", first + good + "speed 5\n", changed},
        {"GoodRepeatReplaces", first + good + "speed 2\n", changedBut([](Settings& s) { s.speed = 2; })},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Comparing the written texts rather than the objects makes a failure show the differing
        // lines.
        EXPECT_EQ(Settings::read(c.text).write(), c.expected.write());
    }
}

TEST(Settings, KeyLinesAreKeptAsWrittenInTheirOrder)
{
    using Keys = std::vector<Settings::KeyChoice>;
    struct Case
    {
        const char* name;
        std::string lines; ///< The key lines after the first line
        Keys expected;     ///< The key lines the settings keep
    };
    // An empty list marks a line that is refused. An accepted line is "key", an action and a key,
    // parted by single spaces, with nothing after them but the line end.
    const Case cases[] = {
        {"One", "key pause P\n", {{"pause", "P"}}},
        {"SeveralForOneActionInOrder", "key turret Q\nkey turret Num1\n", {{"turret", "Q"}, {"turret", "Num1"}}},
        // The settings hold names as written: whether they name an action and a key is the game's to say.
        {"UnknownNamesKept", "key fly Banana\n", {{"fly", "Banana"}}},
        {"RepeatKept", "key pause P\nkey pause P\n", {{"pause", "P"}, {"pause", "P"}}},
        {"AmongOtherSettings", "fullscreen yes\nkey mine E\nmute yes\nkey quit Q\n", {{"mine", "E"}, {"quit", "Q"}}},
        {"WindowsLineEnd", "key pause P\r\n", {{"pause", "P"}}},
        {"NoKey", "key pause\n", {}},
        {"NoKeyAfterSpace", "key pause \n", {}},
        {"NoAction", "key  P\n", {}},
        {"ThreeWords", "key next map Right\n", {}},
        {"TrailingSpace", "key pause P \n", {}},
        {"Tab", "key pause\tP\n", {}},
        {"NotAscii", "key pause \xc3\xa9\n", {}},
        {"ControlCharacter", "key pause P\x01\n", {}},
        {"UpperCaseName", "KEY pause P\n", {}},
        {"BadLineAloneSkipped", "key pause P\nkey pause\nkey mine E\n", {{"pause", "P"}, {"mine", "E"}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The speed line stands before the key lines so that each case also shows whether a
        // refused key line harms a setting next to it.
        const Settings settings = Settings::read("quarantide settings 1\nspeed 4\n" + c.lines);
        EXPECT_EQ(settings.keys, c.expected);
        // The default speed is 1, so falling back to the defaults as a whole would fail here.
        EXPECT_EQ(settings.speed, 4u) << "the other settings stay";
        // Also covers repeated and unknown names, which have to survive a save as well as a read.
        EXPECT_EQ(Settings::read(settings.write()), settings) << "written back as read";
    }
    // Written after the other settings, one line each, in their order.
    Settings two;
    two.keys = {{"pause", "P"}, {"next-map", "D"}};
    EXPECT_EQ(two.write(), Settings().write() + "key pause P\nkey next-map D\n");
}

// Both folders are passed in as values, configuration folder first and home folder second, so the
// test need not touch the process's environment.
TEST(Settings, TheFileIsUnderTheConfigurationFolder)
{
    EXPECT_EQ(Settings::playerFile("/cfg", "/home/ann"), fs::path("/cfg/quarantide/settings.txt"));
    // Without a usable configuration folder the path is built from the home folder, with ".config"
    // added.
    EXPECT_EQ(Settings::playerFile(nullptr, "/home/ann"), fs::path("/home/ann/.config/quarantide/settings.txt"));
    // A relative or empty XDG_CONFIG_HOME is not used.
    EXPECT_EQ(Settings::playerFile("cfg", "/home/ann"), fs::path("/home/ann/.config/quarantide/settings.txt"));
    EXPECT_EQ(Settings::playerFile("", "/home/ann"), fs::path("/home/ann/.config/quarantide/settings.txt"));
    // A relative home folder is refused like a relative configuration folder. The empty path means
    // there is no place for the file; load() answers it with the defaults and save() with false.
    EXPECT_EQ(Settings::playerFile(nullptr, "home"), fs::path());
    EXPECT_EQ(Settings::playerFile(nullptr, nullptr), fs::path());
}

TEST(Settings, SavedSettingsLoadBackAndReplaceTheFileWhole)
{
    const TemporaryFolder folder;
    // Neither "deep" nor "quarantide" exists yet, so save() has to make two levels of folders.
    const fs::path file = folder.path() / "deep" / "quarantide" / "settings.txt";
    // The folder is made as needed.
    ASSERT_TRUE(changedSettings().save(file));
    EXPECT_EQ(Settings::load(file), changedSettings());
    // A longer file before is replaced whole, and no temporary file is left beside it.
    writeText(file, changedSettings().write() + std::string(4000, '#') + "\n");
    ASSERT_TRUE(Settings().save(file));
    // Compares the bytes and not the loaded settings: a leftover tail of "#" characters would be
    // skipped as an unknown line by a read and stay hidden.
    EXPECT_EQ(readText(file), Settings().write());
    EXPECT_EQ(namesIn(file.parent_path()), std::vector<std::string>{"settings.txt"});
}

TEST(Settings, AFileThatCannotBeReadGivesTheDefaults)
{
    const TemporaryFolder folder;
    const fs::path file = folder.path() / "settings.txt";
    // Missing.
    EXPECT_EQ(Settings::load(file), Settings());
    // No file to look for at all.
    EXPECT_EQ(Settings::load(fs::path()), Settings());
    // A folder in its place.
    fs::create_directory(file);
    EXPECT_EQ(Settings::load(file), Settings());
    // The name has to be free again, as mkfifo fails on one that exists.
    fs::remove(file);
    // A pipe in its place is not opened (it would wait for a writer).
    ASSERT_EQ(mkfifo(file.c_str(), 0600), 0);
    // If load() opened the pipe for reading in the ordinary way, the test would hang here rather
    // than fail.
    EXPECT_EQ(Settings::load(file), Settings());
    fs::remove(file);
    // A link to a good file is followed.
    writeText(folder.path() / "real.txt", changedSettings().write());
    fs::remove(file);
    fs::create_symlink(folder.path() / "real.txt", file);
    EXPECT_EQ(Settings::load(file), changedSettings());
}

TEST(Settings, OfAFileTooLargeToBeOursItsWholeLinesWithinTheLimitAreRead)
{
    const TemporaryFolder folder;
    const fs::path file = folder.path() / "settings.txt";
    // The layout below is worked out from this number, so it has to agree with the amount load()
    // takes from a file.
    constexpr std::size_t Limit = 64 * 1024;
    // The changed settings, then empty lines up to the limit, with one line across it and one
    // after it: neither of those two is read.
    std::string text = changedSettings().write();
    // The padding brings the text to 65532 bytes, four short of the limit. Of "speed 2\n" the
    // bytes "spee" then lie within it and "d 2\n" beyond. Were that line or the last one read,
    // speed would become 2 instead of 4, or mute would turn off.
    text += std::string(Limit - text.size() - 4, '\n') + "speed 2\n" + std::string(4096, '\n') + "mute no\n";
    writeText(file, text);
    EXPECT_EQ(Settings::load(file), changedSettings());
    // A file far larger still costs no more.
    writeText(file, changedSettings().write() + std::string(8 * 1024 * 1024, 'x'));
    // The run of "x" begins within the limit and has no line feed, so it is a line cut off by the
    // limit and is dropped, while the whole lines before it count.
    EXPECT_EQ(Settings::load(file), changedSettings());
}

TEST(Settings, ASymbolicLinkIsWrittenThroughAndStays)
{
    const TemporaryFolder folder;
    const fs::path file = folder.path() / "settings.txt";
    // The target lies in another folder than the link, so a temporary file left in either place
    // can be told apart.
    const fs::path target = folder.path() / "kept" / "my-settings.txt";
    fs::create_directories(target.parent_path());
    writeText(target, Settings().write());
    // Access for the owner alone differs from what a new file gets under a usual umask, so losing
    // the old permissions in a save would show.
    fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write);
    // A relative link is resolved from the folder that holds the link, not from the working
    // directory, and save() has to do the same.
    fs::create_symlink(fs::path("kept") / "my-settings.txt", file);

    ASSERT_TRUE(changedSettings().save(file));
    // symlink_status looks at the link itself; status would follow it and report on the target. A
    // save that renamed its new file over the link would fail here.
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(file)));
    EXPECT_EQ(fs::read_symlink(file), fs::path("kept") / "my-settings.txt");
    EXPECT_EQ(readText(target), changedSettings().write());
    EXPECT_EQ(fs::status(target).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
    // Both folders are listed because the temporary file might be left beside the link or beside
    // the target.
    EXPECT_EQ(namesIn(folder.path()), (std::vector<std::string>{"kept", "settings.txt"}));
    EXPECT_EQ(namesIn(target.parent_path()), std::vector<std::string>{"my-settings.txt"});

    // A link to a file not there yet makes it; a link round in a loop is left as it is.
    fs::remove(target);
    // The link now points to nothing, though the folder "kept" is still there. The save has to
    // create the target and not put a file in the link's place.
    ASSERT_TRUE(Settings().save(file));
    EXPECT_EQ(readText(target), Settings().write());
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(file)));
    const fs::path loop = folder.path() / "loop.txt";
    // The link names itself, so following it never reaches a file.
    fs::create_symlink("loop.txt", loop);
    EXPECT_FALSE(Settings().save(loop));
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(loop)));
}

TEST(Settings, AFileThatCannotBeWrittenChangesNothingOnDisk)
{
    const TemporaryFolder folder;
    // The settings folder's place is taken by a file.
    const fs::path blocker = folder.path() / "quarantide";
    // With an ordinary file at this name, the folder for the settings cannot be made, and save()
    // must neither delete nor overwrite that file to get its way.
    writeText(blocker, "not a folder");
    EXPECT_FALSE(changedSettings().save(blocker / "settings.txt"));
    EXPECT_EQ(readText(blocker), "not a folder");
    // The settings file's place is taken by a folder: the temporary file is cleaned away.
    const fs::path other = folder.path() / "other";
    // The inner folder keeps "settings.txt" from being empty, so it also shows whether a failed
    // save removed anything inside.
    fs::create_directories(other / "settings.txt" / "inside");
    EXPECT_FALSE(changedSettings().save(other / "settings.txt"));
    EXPECT_EQ(namesIn(other), std::vector<std::string>{"settings.txt"});
    EXPECT_TRUE(fs::is_directory(other / "settings.txt" / "inside"));
    // Nowhere to keep them.
    EXPECT_FALSE(changedSettings().save(fs::path()));
}

TEST(Settings, TheEnvironmentsAntialiasingIsALevelOrIgnoredWithAWarning)
{
    struct Case
    {
        const char* value;             ///< QUARANTIDE_ANTIALIASING, null when not set
        std::optional<unsigned> level; ///< The level it gives
        bool warned;                   ///< One warning line written
    };
    // Null and the empty string both give no level, but only the empty one warns, since it counts
    // as set. The text must match exactly: "8 " with a trailing space is refused.
    const Case cases[] = {
        {nullptr, std::nullopt, false},
        {"0", 0u, false},
        {"2", 2u, false},
        {"4", 4u, false},
        {"8", 8u, false},
        {"", std::nullopt, true},
        {"3", std::nullopt, true},
        {"16", std::nullopt, true},
        {"8 ", std::nullopt, true},
        {"high", std::nullopt, true},
        {"-8", std::nullopt, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.value ? c.value : "(not set)");
        // A new stream for each case, so one case's warning cannot be counted for the next.
        std::ostringstream warnings;
        EXPECT_EQ(Settings::environmentAntialiasing(c.value, warnings), c.level);
        // The expected message builds a string from the value, which must not be null; the null
        // case therefore has to keep its warned flag false. The comparison is with the whole
        // output, so a second warning would fail too.
        if (c.warned)
            EXPECT_EQ(warnings.str(), "quarantide: QUARANTIDE_ANTIALIASING='" + std::string(c.value) +
                                          "' is not an antialiasing level (0, 2, 4 or 8): it is ignored\n");
        else
            EXPECT_EQ(warnings.str(), "");
    }
}
