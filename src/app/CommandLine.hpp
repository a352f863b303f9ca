// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "app/StartOptions.hpp"

#include <optional>
#include <ostream>
#include <string>
#include <vector>

/// What the command line asks of the game: `quarantide [--fullscreen] [--antialiasing LEVEL]
/// [--no-speculation] [MAP | --replay FILE]`, `--help`, `--version`.
///
/// Arguments are read left to right. "--antialiasing" takes the next argument as its level (or
/// "--antialiasing=LEVEL"): 0, 2, 4 or 8, anything else is a usage error. "--replay" takes the
/// next argument as its file, or "--replay=FILE". "-h" or "--help" and "--version" answer at
/// once, whatever follows; any other argument that starts with '-' (a lone "-" excepted) is an unknown option;
/// "--" ends the options, so that a map file whose name starts with '-' can be played. At most
/// one map may be given, and none with a replay, which brings its own.
class CommandLine
{
public:
    /// What to do.
    enum class Request
    {
        Play,      ///< Play the given map, or the game's own map when none is given
        Help,      ///< Print the usage text and exit with status 0
        Version,   ///< Print the version and exit with status 0
        UsageError ///< Print the one-line error and exit with status 2
    };

    /// Reads the arguments that follow the program's name.
    explicit CommandLine(const std::vector<std::string>& arguments);

    /// Reads the arguments that main() receives (the program's name first).
    CommandLine(int argc, const char* const* argv);

    /// What the command line asks for.
    Request request() const { return m_request; }

    /// The map file to play; none for the game's own map.
    const std::optional<std::string>& mapPath() const { return m_mapPath; }

    /// Start in fullscreen ("--fullscreen").
    bool fullscreen() const { return m_fullscreen; }

    /// Never work the future out ahead ("--no-speculation"): forward jumps replay every step.
    bool noSpeculation() const { return m_noSpeculation; }

    /// The antialiasing level asked for ("--antialiasing LEVEL"), if any.
    std::optional<unsigned> antialiasing() const { return m_antialiasing; }

    /// What this run asks of the screen: the options given, and for the antialiasing level not
    /// given here, the level of the environment variable QUARANTIDE_ANTIALIASING (its value, null
    /// when not set), which is ignored with a warning when it is not a level.
    StartOptions startOptions(const char* environmentAntialiasing, std::ostream& warnings) const;

    /// The replay file to watch, if one is given.
    const std::optional<std::string>& replayPath() const { return m_replayPath; }

    /// The one-line usage error ("quarantide: unknown option '--x' (try --help)"); empty unless
    /// the request is UsageError.
    const std::string& usageError() const { return m_usageError; }

    /// Answers a request that needs no game: writes the usage text or the version to `out`, or
    /// the usage error to `err`, and gives the exit status. None when the game is to be played.
    std::optional<int> answer(std::ostream& out, std::ostream& err) const;

    /// The usage text printed by --help, ending with a line feed.
    static std::string helpText();

    /// The line printed by --version, without its line feed: "quarantide 1.1.0".
    static std::string versionText();

private:
    /// Ends the reading with a request that needs no game; a non-empty error becomes the usage
    /// error line.
    void answerWith(Request request, const std::string& error);

    Request m_request = Request::Play;       ///< What to do
    std::optional<std::string> m_mapPath;    ///< The map file given, if any
    std::optional<std::string> m_replayPath; ///< The replay file given, if any
    bool m_fullscreen = false;               ///< "--fullscreen" given
    bool m_noSpeculation = false;            ///< "--no-speculation" given
    std::optional<unsigned> m_antialiasing;  ///< The antialiasing level given, if any
    std::string m_usageError;                ///< The error line, without its line feed
};
