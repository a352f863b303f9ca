#include "app/CommandLine.hpp"

#include "app/Version.hpp"

namespace
{
/// The program's name as the messages give it.
const std::string ProgramName = "quarantide";

/// The exit status of a command line that cannot be used.
constexpr int UsageErrorStatus = 2;
} // namespace

CommandLine::CommandLine(const std::vector<std::string>& arguments)
{
    bool optionsEnded = false;
    for (std::size_t i = 0; i < arguments.size(); ++i)
    {
        const std::string& argument = arguments[i];
        const bool isOption = !optionsEnded && argument.size() > 1 && argument[0] == '-';
        if (isOption && argument == "--")
            optionsEnded = true;
        else if (isOption && argument == "--replay" && !m_replayPath && i + 1 < arguments.size())
            m_replayPath = arguments[++i];
        else if (!isOption && !m_mapPath)
            m_mapPath = argument;
        else
        {
            if (!isOption)
                answerWith(Request::UsageError, "more than one map: '" + *m_mapPath + "' and '" + argument + "'");
            else if (argument == "-h" || argument == "--help")
                answerWith(Request::Help, "");
            else if (argument == "--version")
                answerWith(Request::Version, "");
            else if (argument == "--replay")
                answerWith(Request::UsageError, m_replayPath ? "more than one replay" : "--replay needs a replay file");
            else
                answerWith(Request::UsageError, "unknown option '" + argument + "'");
            return;
        }
    }
    if (m_mapPath && m_replayPath)
        answerWith(Request::UsageError, "a replay brings its own map: '" + *m_mapPath + "' is one too many");
}

CommandLine::CommandLine(int argc, const char* const* argv)
    : CommandLine(argc > 1 ? std::vector<std::string>(argv + 1, argv + argc) : std::vector<std::string>())
{
}

void CommandLine::answerWith(Request request, const std::string& error)
{
    m_request = request;
    m_mapPath.reset();
    m_replayPath.reset();
    if (!error.empty())
        m_usageError = ProgramName + ": " + error + " (try --help)";
}

std::optional<int> CommandLine::answer(std::ostream& out, std::ostream& err) const
{
    switch (m_request)
    {
    case Request::Help:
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
    return std::nullopt;
}

std::string CommandLine::helpText()
{
    return "Usage: " + ProgramName +
           " [MAP]\n"
           "       " +
           ProgramName +
           " --replay FILE\n"
           "Defend the humans of a tile map against the zombie tide, forwards and back in time.\n"
           "\n"
           "  MAP          the map file to play (without it, the game's own map)\n"
           "  --replay FILE  watch the recorded game FILE (a .qrp file)\n"
           "  -h, --help   print this help and exit\n"
           "  --version    print the version and exit\n";
}

std::string CommandLine::versionText()
{
    return ProgramName + " " + GameVersion;
}
