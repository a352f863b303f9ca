// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/CommandLine.hpp"

#include "hud/Version.hpp"
#include "progress/Settings.hpp"

namespace
{
/// The program's name as the messages give it.
const std::string ProgramName = "quarantide";

/// The exit status of a command line that cannot be used.
constexpr int UsageErrorStatus = 2;

/// The option that sets the window's antialiasing level.
const std::string AntialiasingOption = "--antialiasing";

/// The option that names a replay file to watch.
const std::string ReplayOption = "--replay";

/// True when the argument is the option that takes a value, alone ("--replay") or with its
/// value ("--replay=game.qrp").
bool isValueOption(const std::string& argument, const std::string& option)
{
    // A search for the last match at or before position 0 can match only at the very start, so
    // this is a prefix test. The '=' is part of the prefix: "--replays" matches neither form and
    // ends up as an unknown option.
    return argument == option || argument.rfind(option + "=", 0) == 0;
}

/// The value of an option that takes one: after its '=', or else the next argument, which is then
/// consumed whatever it looks like; none when the option ends the command line.
std::optional<std::string> optionValue(const std::string& option, std::vector<std::string>::const_iterator& next,
                                       std::vector<std::string>::const_iterator end)
{
    // Relies on isValueOption having accepted the argument: if it is not the bare option, it
    // starts with the option and '='. For "--replay=game.qrp" the option has 8 characters, so the
    // value starts at index 9. "--replay=" yields an empty string, which is not the same as none.
    if (*next != option)
        return next->substr(option.size() + 1);
    // The iterator is the caller's own, taken by reference: moving it here makes the caller's loop
    // carry on after the value instead of reading the value as an argument of its own.
    if (next + 1 != end)
        return *++next;
    return std::nullopt;
}
} // namespace

CommandLine::CommandLine(const std::vector<std::string>& arguments)
{
    bool optionsEnded = false;
    for (auto next = arguments.begin(); next != arguments.end(); ++next)
    {
        // Refers to the element, not to the iterator, so it still names the option after
        // optionValue has moved on to the value.
        const std::string& argument = *next;
        // An empty argument, like a lone "-", counts as a map path. Once "--" has been read
        // nothing is an option, so a second "--" is a map path too.
        const bool isOption = !optionsEnded && argument.size() > 1 && argument[0] == '-';
        if (isOption && argument == "--")
            optionsEnded = true;
        else if (isOption && argument == "--fullscreen")
            m_fullscreen = true;
        else if (isOption && argument == "--no-speculation")
            m_noSpeculation = true;
        else if (isOption && isValueOption(argument, AntialiasingOption))
        {
            const std::optional<std::string> level = optionValue(AntialiasingOption, next, arguments.end());
            if (!level)
            {
                answerWith(Request::UsageError, AntialiasingOption + " needs a level: 0, 2, 4 or 8");
                return;
            }
            // A repeated option overwrites the earlier level. The test below asks whether there is
            // a level, not whether it is nonzero, so level 0 is accepted.
            m_antialiasing = Settings::antialiasingLevel(*level);
            if (!m_antialiasing)
            {
                answerWith(Request::UsageError, "antialiasing level '" + *level + "' is not 0, 2, 4 or 8");
                return;
            }
        }
        else if (isOption && isValueOption(argument, ReplayOption))
        {
            // Tested before the value is read, so a second "--replay" with no file after it is
            // reported as one replay too many.
            if (m_replayPath)
            {
                answerWith(Request::UsageError, "more than one replay");
                return;
            }
            const std::optional<std::string> file = optionValue(ReplayOption, next, arguments.end());
            // Refuses both "--replay=" and an empty next argument, so a replay path that is set is
            // never empty.
            if (!file || file->empty())
            {
                answerWith(Request::UsageError, ReplayOption + " needs a replay file");
                return;
            }
            m_replayPath = file;
        }
        else if (!isOption && !m_mapPath)
            m_mapPath = argument;
        else
        {
            // A non-option gets here only when a map is already set, so m_mapPath can be
            // dereferenced. The message is built in full before answerWith clears that path.
            if (!isOption)
                answerWith(Request::UsageError, "more than one map: '" + *m_mapPath + "' and '" + argument + "'");
            else if (argument == "-h" || argument == "--help")
                answerWith(Request::Help, "");
            else if (argument == "--version")
                answerWith(Request::Version, "");
            else
                answerWith(Request::UsageError, "unknown option '" + argument + "'");
            return;
        }
    }
    // Waits until all arguments are read, so the map and the replay clash in whichever order they
    // came.
    if (m_mapPath && m_replayPath)
        answerWith(Request::UsageError, "a replay brings its own map: '" + *m_mapPath + "' is one too many");
}

// With an argc of 0, argv + 1 would lie beyond argv + argc and the range would be invalid; the
// test gives an empty list instead.
CommandLine::CommandLine(int argc, const char* const* argv)
    : CommandLine(argc > 1 ? std::vector<std::string>(argv + 1, argv + argc) : std::vector<std::string>())
{
}

// Drops whatever was read before, so "--fullscreen --help" leaves a plain Help request with
// fullscreen off. Callers must return straight afterwards, or later arguments would fill the
// fields again.
void CommandLine::answerWith(Request request, const std::string& error)
{
    m_request = request;
    m_mapPath.reset();
    m_fullscreen = false;
    m_noSpeculation = false;
    m_antialiasing.reset();
    m_replayPath.reset();
    if (!error.empty())
        m_usageError = ProgramName + ": " + error + " (try --help)";
}

StartOptions CommandLine::startOptions(const char* environmentAntialiasing, std::ostream& warnings) const
{
    StartOptions options;
    options.fullscreen = m_fullscreen;
    options.noSpeculation = m_noSpeculation;
    // The environment is consulted only when no level was given, so "--antialiasing 0" overrides
    // it, and a bad value there then brings no warning.
    options.antialiasing =
        m_antialiasing ? m_antialiasing : Settings::environmentAntialiasing(environmentAntialiasing, warnings);
    return options;
}

std::optional<int> CommandLine::answer(std::ostream& out, std::ostream& err) const
{
    switch (m_request)
    {
    case Request::Help:
        // The help text already ends with a line feed, so it is only flushed; the version and the
        // error line get theirs from std::endl.
        out << helpText() << std::flush;
        return 0;
    case Request::Version:
        out << versionText() << std::endl;
        return 0;
    case Request::UsageError:
        err << m_usageError << std::endl;
        return UsageErrorStatus;
    case Request::Play:
        break;
    }
    // Only Play gets here. Having no status differs from status 0, which tells the caller to exit
    // successfully.
    return std::nullopt;
}

std::string CommandLine::helpText()
{
    // The options are spelled out here by hand, apart from the constructor that reads them, so a
    // new or renamed option must be changed in both places.
    return "Usage: " + ProgramName +
           " [--fullscreen] [--antialiasing LEVEL] [--no-speculation] [MAP | --replay FILE]\n"
           "Defend the humans of a tile map against the zombie tide, forwards and back in time.\n"
           "\n"
           "  MAP                     the map file to play (without it, the game's own map)\n"
           "  --replay FILE           watch the recorded game FILE (a .qrp file); T takes it over\n"
           "  --fullscreen            start in fullscreen (F11 switches while playing)\n"
           "  --antialiasing LEVEL    smooth edges with 0, 2, 4 or 8 samples per pixel (default 8;\n"
           "                          0 is fastest on a machine without a graphics card); also read\n"
           "                          from the environment variable QUARANTIDE_ANTIALIASING\n"
           "  --no-speculation        never work the future out ahead on another core: forward\n"
           "                          jumps replay every step inside the click (also a settings\n"
           "                          line, speculation no)\n"
           "  -h, --help              print this help and exit\n"
           "  --version               print the version and exit\n"
           "\n"
           "Files:\n"
           "  settings    $XDG_CONFIG_HOME/quarantide/settings.txt (else ~/.config/quarantide/)\n"
           "  records     $XDG_DATA_HOME/quarantide/records.txt (else ~/.local/share/quarantide/)\n"
           "  replays     $XDG_DATA_HOME/quarantide/replays/\n"
           "              (else ~/.local/share/quarantide/replays/)\n"
           "  saved games $XDG_DATA_HOME/quarantide/saved-MAP.replay, one per map: the game in\n"
           "              play, kept after every timeline entry and on quitting, continued with\n"
           "              C on the title screen, removed when the game ends\n"
           "  maps        TileMap.txt and maps/ in the data folder\n"
           "  data        assets/ in the working directory when it has one, else the installed\n"
           "              data folder ../share/games/quarantide beside the executable\n";
}

std::string CommandLine::versionText()
{
    return ProgramName + " " + GameVersion;
}
