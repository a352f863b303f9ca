// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/CommandLine.hpp"
#include "hud/Version.hpp"

#include <gtest/gtest.h>

#include <regex>
#include <sstream>

namespace
{
using Request = CommandLine::Request;

/// One command line and what it must ask for.
struct Case
{
    std::vector<std::string> arguments; ///< After the program's name
    Request request;                    ///< What it asks for
    std::optional<std::string> mapPath; ///< The map it names, for Play
    std::string usageError;             ///< The error line, for UsageError
};

// Puts each argument in brackets so that a failure message shows where one ends: a single "My
// Maps/the long hall.txt" stays one bracket, and an empty argument shows as "quarantide []",
// unlike no arguments at all, which gives "quarantide".
std::string joined(const std::vector<std::string>& arguments)
{
    std::string text = "quarantide";
    for (const std::string& argument : arguments)
        text += " [" + argument + "]";
    return text;
}
} // namespace

TEST(CommandLine, ReadsEachArgumentListAsExpected)
{
    // Arguments are judged from left to right and the first that settles the matter wins: "--help
    // --bogus" is Help, while "--bogus --help" is a usage error. Rows that do not end in Play
    // expect no map, even where one was named earlier, as in "map.txt --version".
    const Case cases[] = {
        // No arguments: the game's own map.
        {{}, Request::Play, std::nullopt, ""},
        {{"maps/first-room.txt"}, Request::Play, "maps/first-room.txt", ""},
        {{"My Maps/the long hall.txt"}, Request::Play, "My Maps/the long hall.txt", ""},
        // A lone "-" and an empty argument are names, not options.
        {{"-"}, Request::Play, "-", ""},
        {{""}, Request::Play, "", ""},
        {{"-h"}, Request::Help, std::nullopt, ""},
        {{"--help"}, Request::Help, std::nullopt, ""},
        {{"--version"}, Request::Version, std::nullopt, ""},
        // Help and version answer at once, whatever follows; what comes before them still counts.
        {{"--help", "--bogus"}, Request::Help, std::nullopt, ""},
        {{"map.txt", "--version"}, Request::Version, std::nullopt, ""},
        {{"--version", "a.txt", "b.txt"}, Request::Version, std::nullopt, ""},
        {{"--bogus", "--help"}, Request::UsageError, std::nullopt, "quarantide: unknown option '--bogus' (try --help)"},
        {{"a.txt", "b.txt", "--help"},
         Request::UsageError,
         std::nullopt,
         "quarantide: more than one map: 'a.txt' and 'b.txt' (try --help)"},
        // Unknown options, near misses of the known ones included.
        {{"--x"}, Request::UsageError, std::nullopt, "quarantide: unknown option '--x' (try --help)"},
        {{"-x"}, Request::UsageError, std::nullopt, "quarantide: unknown option '-x' (try --help)"},
        {{"--help=yes"}, Request::UsageError, std::nullopt, "quarantide: unknown option '--help=yes' (try --help)"},
        {{"-help"}, Request::UsageError, std::nullopt, "quarantide: unknown option '-help' (try --help)"},
        {{"-v"}, Request::UsageError, std::nullopt, "quarantide: unknown option '-v' (try --help)"},
        {{"---"}, Request::UsageError, std::nullopt, "quarantide: unknown option '---' (try --help)"},
        {{"map.txt", "--full-screen"},
         Request::UsageError,
         std::nullopt,
         "quarantide: unknown option '--full-screen' (try --help)"},
        // "--" ends the options: what follows is a map, whatever it looks like.
        {{"--", "-odd name.txt"}, Request::Play, "-odd name.txt", ""},
        {{"--", "--help"}, Request::Play, "--help", ""},
        {{"--", "--"}, Request::Play, "--", ""},
        {{"map.txt", "--"}, Request::Play, "map.txt", ""},
        {{"--"}, Request::Play, std::nullopt, ""},
        // One map at most.
        {{"a.txt", "b.txt"},
         Request::UsageError,
         std::nullopt,
         "quarantide: more than one map: 'a.txt' and 'b.txt' (try --help)"},
        {{"--", "a.txt", "-b"},
         Request::UsageError,
         std::nullopt,
         "quarantide: more than one map: 'a.txt' and '-b' (try --help)"},
    };
    for (const Case& c : cases)
    {
        // Names the row in every failure reported below it, since the checks themselves sit on the
        // same lines for all rows.
        SCOPED_TRACE(joined(c.arguments));
        const CommandLine commandLine(c.arguments);
        EXPECT_EQ(commandLine.request(), c.request);
        // An optional tells no map from a map with an empty name: the row without arguments
        // expects nullopt, the row with one empty argument expects "".
        EXPECT_EQ(commandLine.mapPath(), c.mapPath);
        EXPECT_EQ(commandLine.usageError(), c.usageError);
    }
}

TEST(CommandLine, ReadsTheScreenOptionsWhereverTheyStand)
{
    // Has no field for the request, because the rows are either played or refused and the error
    // line tells which.
    struct Options
    {
        std::vector<std::string> arguments;   ///< After the program's name
        bool fullscreen;                      ///< Fullscreen asked for
        // Level 0 differs from nullopt: 0 was asked for on the command line, nullopt means no
        // level was given.
        std::optional<unsigned> antialiasing; ///< Level asked for
        std::optional<std::string> mapPath;   ///< The map named
        std::string usageError;               ///< The error line, when the line cannot be used
    };
    // The level may follow as its own argument or after "=". A missing argument and an empty level
    // get different errors: "--antialiasing" alone needs a level, while "--antialiasing=" names
    // the level ''. Levels are matched strictly, so "08" is refused although its number would be
    // 8.
    const Options cases[] = {
        {{}, false, std::nullopt, std::nullopt, ""},
        {{"--fullscreen"}, true, std::nullopt, std::nullopt, ""},
        {{"map.txt", "--fullscreen"}, true, std::nullopt, "map.txt", ""},
        {{"--antialiasing", "0"}, false, 0u, std::nullopt, ""},
        {{"--antialiasing", "2", "map.txt"}, false, 2u, "map.txt", ""},
        {{"--antialiasing=4", "--fullscreen"}, true, 4u, std::nullopt, ""},
        {{"--antialiasing", "8"}, false, 8u, std::nullopt, ""},
        // The last level given counts.
        {{"--antialiasing", "8", "--antialiasing", "0"}, false, 0u, std::nullopt, ""},
        // The level is the next argument, even one that looks like an option or a map.
        {{"--antialiasing", "--fullscreen"},
         false,
         std::nullopt,
         std::nullopt,
         "quarantide: antialiasing level '--fullscreen' is not 0, 2, 4 or 8 (try --help)"},
        {{"--antialiasing", "map.txt"},
         false,
         std::nullopt,
         std::nullopt,
         "quarantide: antialiasing level 'map.txt' is not 0, 2, 4 or 8 (try --help)"},
        {{"--antialiasing"},
         false,
         std::nullopt,
         std::nullopt,
         "quarantide: --antialiasing needs a level: 0, 2, 4 or 8 (try --help)"},
        {{"--antialiasing="},
         false,
         std::nullopt,
         std::nullopt,
         "quarantide: antialiasing level '' is not 0, 2, 4 or 8 (try --help)"},
        {{"--antialiasing", "16"},
         false,
         std::nullopt,
         std::nullopt,
         "quarantide: antialiasing level '16' is not 0, 2, 4 or 8 (try --help)"},
        {{"--antialiasing", "08"},
         false,
         std::nullopt,
         std::nullopt,
         "quarantide: antialiasing level '08' is not 0, 2, 4 or 8 (try --help)"},
        {{"--antialiasing", "-2"},
         false,
         std::nullopt,
         std::nullopt,
         "quarantide: antialiasing level '-2' is not 0, 2, 4 or 8 (try --help)"},
        // After "--" they are maps.
        {{"--", "--fullscreen"}, false, std::nullopt, "--fullscreen", ""},
        {{"--fullscreen", "--", "--antialiasing"}, true, std::nullopt, "--antialiasing", ""},
    };
    for (const Options& c : cases)
    {
        SCOPED_TRACE(joined(c.arguments));
        const CommandLine commandLine(c.arguments);
        // Holds only while no row asks for help or the version: such a row has an empty error line
        // too, and would wrongly be expected to play.
        EXPECT_EQ(commandLine.request(), c.usageError.empty() ? Request::Play : Request::UsageError);
        EXPECT_EQ(commandLine.fullscreen(), c.fullscreen);
        EXPECT_EQ(commandLine.antialiasing(), c.antialiasing);
        EXPECT_EQ(commandLine.mapPath(), c.mapPath);
        EXPECT_EQ(commandLine.usageError(), c.usageError);
    }
}

TEST(CommandLine, TurnsTheWorkingAheadOffForTheRun)
{
    struct SpeculationCase
    {
        std::vector<std::string> arguments; ///< After the program's name
        bool noSpeculation;                 ///< "--no-speculation" read
        std::optional<std::string> mapPath; ///< The map named
    };
    const SpeculationCase cases[] = {
        {{}, false, std::nullopt},
        {{"--no-speculation"}, true, std::nullopt},
        {{"map.txt", "--no-speculation", "--fullscreen"}, true, "map.txt"},
        // After "--" it is a map.
        {{"--", "--no-speculation"}, false, "--no-speculation"},
    };
    for (const SpeculationCase& c : cases)
    {
        SCOPED_TRACE(joined(c.arguments));
        const CommandLine commandLine(c.arguments);
        EXPECT_EQ(commandLine.request(), Request::Play);
        EXPECT_EQ(commandLine.noSpeculation(), c.noSpeculation);
        EXPECT_EQ(commandLine.mapPath(), c.mapPath);
        std::ostringstream warnings;
        EXPECT_EQ(commandLine.startOptions(nullptr, warnings).noSpeculation, c.noSpeculation);
    }
    // A request that needs no game drops it with the rest.
    EXPECT_FALSE(CommandLine({"--no-speculation", "--help"}).noSpeculation());
}

TEST(CommandLine, ReadsTheReplayToWatch)
{
    struct ReplayCase
    {
        std::vector<std::string> arguments;    ///< After the program's name
        std::optional<std::string> replayPath; ///< The replay it names
        std::string usageError;                ///< The error line, if it is a usage error
    };
    const ReplayCase cases[] = {
        {{"--replay", "game.qrp"}, "game.qrp", ""},
        // The argument after the option is the file, whatever it looks like.
        {{"--replay", "-odd.qrp"}, "-odd.qrp", ""},
        {{"--replay"}, std::nullopt, "quarantide: --replay needs a replay file (try --help)"},
        {{"--replay", "a.qrp", "--replay", "b.qrp"}, std::nullopt, "quarantide: more than one replay (try --help)"},
        {{"map.txt", "--replay", "a.qrp"},
         std::nullopt,
         "quarantide: a replay brings its own map: 'map.txt' is one too many (try --help)"},
        {{"--replay", "a.qrp", "map.txt"},
         std::nullopt,
         "quarantide: a replay brings its own map: 'map.txt' is one too many (try --help)"},
        {{"--", "--replay"}, std::nullopt, ""},
        {{"--replay", "a.qrp", "--help"}, std::nullopt, ""},
        // The file joined to the option, as the antialiasing level can be.
        {{"--replay=game.qrp"}, "game.qrp", ""},
        {{"--fullscreen", "--replay=-odd=.qrp"}, "-odd=.qrp", ""},
        {{"--replay="}, std::nullopt, "quarantide: --replay needs a replay file (try --help)"},
        {{"--replay=a.qrp", "--replay", "b.qrp"}, std::nullopt, "quarantide: more than one replay (try --help)"},
        {{"--replay", "a.qrp", "--replay=b.qrp"}, std::nullopt, "quarantide: more than one replay (try --help)"},
        {{"--replay=a.qrp", "map.txt"},
         std::nullopt,
         "quarantide: a replay brings its own map: 'map.txt' is one too many (try --help)"},
        {{"--replayed"}, std::nullopt, "quarantide: unknown option '--replayed' (try --help)"},
    };
    for (const ReplayCase& c : cases)
    {
        SCOPED_TRACE(joined(c.arguments));
        const CommandLine commandLine(c.arguments);
        EXPECT_EQ(commandLine.replayPath(), c.replayPath);
        EXPECT_EQ(commandLine.usageError(), c.usageError);
        EXPECT_EQ(commandLine.request() == Request::UsageError, !c.usageError.empty());
        if (c.replayPath)
        {
            EXPECT_EQ(commandLine.mapPath(), std::nullopt);
        }
    }
    EXPECT_NE(CommandLine::helpText().find("--replay FILE"), std::string::npos);
}

TEST(CommandLine, ReadsMainsArgumentsAfterTheProgramsName)
{
    // Laid out as main receives it: the program's name first and a null pointer after the last
    // argument. The count passed along leaves out the null, so it is 1 here.
    const char* none[] = {"quarantide", nullptr};
    EXPECT_EQ(CommandLine(1, none).request(), Request::Play);
    EXPECT_EQ(CommandLine(1, none).mapPath(), std::nullopt);
    // Some systems start a program with no name at all.
    const char* empty[] = {nullptr};
    // With a count of 0 even the first element is the closing null, so there is no name to skip
    // and nothing to read.
    EXPECT_EQ(CommandLine(0, empty).request(), Request::Play);
    // The program's own name is never taken for a map or an option.
    const char* map[] = {"--help", "maps/first-room.txt", nullptr};
    // The count of 2 covers the name and the map. Were the first element read as an argument, the
    // request would be Help.
    EXPECT_EQ(CommandLine(2, map).request(), Request::Play);
    EXPECT_EQ(CommandLine(2, map).mapPath(), "maps/first-room.txt");
    // The counterpart to the case above: an option in the second place is read as one.
    const char* version[] = {"quarantide", "--version", nullptr};
    EXPECT_EQ(CommandLine(2, version).request(), Request::Version);
}

TEST(CommandLine, AnswersWithItsTextOnTheRightStreamAndItsExitStatus)
{
    struct Answer
    {
        std::vector<std::string> arguments; ///< After the program's name
        // No value means that the caller goes on to the game; 0 follows help or version, 2 a usage
        // error.
        std::optional<int> status;          ///< Exit status; none to play
        std::string out;                    ///< Standard output
        std::string err;                    ///< Standard error
    };
    // The error rows end in a newline that usageError() itself lacks, and the version row likewise
    // adds one to the version text. The help text is expected unchanged, as it brings its own
    // newline.
    const Answer answers[] = {
        {{}, std::nullopt, "", ""},
        {{"map.txt"}, std::nullopt, "", ""},
        {{"--help"}, 0, CommandLine::helpText(), ""},
        {{"-h"}, 0, CommandLine::helpText(), ""},
        {{"--version"}, 0, "quarantide " + std::string(GameVersion) + "\n", ""},
        {{"--x"}, 2, "", "quarantide: unknown option '--x' (try --help)\n"},
        {{"a.txt", "b.txt"}, 2, "", "quarantide: more than one map: 'a.txt' and 'b.txt' (try --help)\n"},
        {{"--antialiasing", "3"}, 2, "", "quarantide: antialiasing level '3' is not 0, 2, 4 or 8 (try --help)\n"},
    };
    for (const Answer& a : answers)
    {
        SCOPED_TRACE(joined(a.arguments));
        // Fresh streams for each row, so that text written for one row cannot turn up in the next.
        std::ostringstream out;
        std::ostringstream err;
        EXPECT_EQ(CommandLine(a.arguments).answer(out, err), a.status);
        // Both streams are compared whole, so text on the wrong one fails twice: it is missing
        // here and surplus there.
        EXPECT_EQ(out.str(), a.out);
        EXPECT_EQ(err.str(), a.err);
    }
}

TEST(CommandLine, HelpGivesTheUsageAndEveryOptionAndTheVersionIsTheProjects)
{
    const std::string help = CommandLine::helpText();
    EXPECT_EQ(
        help.rfind("Usage: quarantide [--fullscreen] [--antialiasing LEVEL] [--no-speculation] [MAP | --replay FILE]\n",
                   0),
        0u)
        << help;
    for (const char* option :
         {"MAP ", "--fullscreen ", "--antialiasing LEVEL ", "QUARANTIDE_ANTIALIASING", "--no-speculation ",
          "-h, --help ", "--version ", "settings.txt", "records.txt", "maps/", "assets/",
          "$XDG_DATA_HOME/quarantide/replays/", "(else ~/.local/share/quarantide/replays/)", "saved-MAP.replay"})
        EXPECT_NE(help.find(option), std::string::npos) << option << " missing from:\n" << help;
    EXPECT_EQ(help.back(), '\n');

    EXPECT_TRUE(std::regex_match(GameVersion, std::regex("[0-9]+\\.[0-9]+\\.[0-9]+"))) << GameVersion;
    EXPECT_EQ(CommandLine::versionText(), "quarantide " + std::string(GameVersion));
}

TEST(CommandLine, TheAntialiasingOptionWinsOverTheEnvironment)
{
    struct Case
    {
        std::vector<std::string> arguments; ///< After the program's name
        const char* environment;            ///< QUARANTIDE_ANTIALIASING, null when not set
        std::optional<unsigned> level;      ///< The level of this run; none: the settings file's
        bool warned;                        ///< A warning about the environment's value
    };
    const Case cases[] = {
        {{}, nullptr, std::nullopt, false},
        {{}, "2", 2u, false},
        {{"--antialiasing", "4"}, nullptr, 4u, false},
        {{"--antialiasing", "0"}, "8", 0u, false},
        // A bad environment value under a good option is never even looked at.
        {{"--antialiasing", "0"}, "bad", 0u, false},
        {{}, "bad", std::nullopt, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.environment ? c.environment : "(not set)") + " " +
                     std::to_string(c.arguments.size()));
        std::ostringstream warnings;
        const StartOptions options = CommandLine(c.arguments).startOptions(c.environment, warnings);
        EXPECT_EQ(options.antialiasing, c.level);
        EXPECT_EQ(!warnings.str().empty(), c.warned);
        EXPECT_FALSE(options.fullscreen);
    }
    std::ostringstream warnings;
    EXPECT_TRUE(CommandLine(std::vector<std::string>{"--fullscreen"}).startOptions(nullptr, warnings).fullscreen);
}
