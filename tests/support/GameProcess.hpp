#pragma once

#include <SFML/System/Clock.hpp>
#include <SFML/System/Sleep.hpp>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <optional>
#include <signal.h>
#include <sstream>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>
#include <vector>

/// Hostile conditions the game can be started under.
struct GameConditions
{
    std::optional<rlim_t> addressSpace; ///< Bytes of address space the game may have (ulimit -v)
    bool closedErrorPipe = false;       ///< Its standard error stream a pipe whose reader has gone
};

/// The real game binary started in the current working directory, its standard output and error
/// streams captured in files, and a few xdotool helpers to drive its window as a player would.
class GameProcess
{
public:
    /// Starts the binary named by QUARANTIDE_BINARY with the given command-line arguments, in the
    /// test's environment without the variables named last.
    ///
    /// The standard output and error files lie in the working directory it starts in, and are
    /// found there even when the test has moved on to another directory.
    explicit GameProcess(std::vector<std::string> arguments = {}, std::vector<std::string> unsetVariables = {},
                         GameConditions conditions = {})
        : m_arguments(std::move(arguments)), m_unset(std::move(unsetVariables)), m_conditions(conditions),
          m_stdoutPath((std::filesystem::current_path() / "game-stdout.txt").string()),
          m_stderrPath((std::filesystem::current_path() / "game-stderr.txt").string())
    {
        launch();
    }

    ~GameProcess()
    {
        if (m_pid > 0 && !m_status)
        {
            kill(m_pid, SIGKILL);
            waitpid(m_pid, nullptr, 0);
        }
    }

    GameProcess(const GameProcess&) = delete;
    GameProcess& operator=(const GameProcess&) = delete;

    /// Exit status once the process has ended within the time limit; none if it is still running
    /// (or was killed by a signal, reported as 128 + signal).
    std::optional<int> waitForExit(sf::Time limit)
    {
        sf::Clock clock;
        while (!m_status && clock.getElapsedTime() < limit)
        {
            int status = 0;
            if (waitpid(m_pid, &status, WNOHANG) == m_pid)
            {
                m_status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
                // Under load the X server now and then refuses a new connection, and the game
                // ends before it has done anything: SFML aborts, or the game stops saying that it
                // needs a display. That start is the display's failure, not the game's: start
                // again, a few times at most, giving the server more time before each.
                if (m_launches < MaxLaunches && refusedByDisplay())
                {
                    sf::sleep(sf::milliseconds(100 << m_launches));
                    m_status.reset();
                    launch();
                }
            }
            else
            {
                sf::sleep(sf::milliseconds(20));
            }
        }
        return m_status;
    }

    /// The game's process id.
    pid_t pid() const { return m_pid; }

    /// Everything the game wrote to its standard error stream.
    std::string errorOutput() const { return readFile(m_stderrPath); }

    /// Everything the game wrote to its standard output stream.
    std::string standardOutput() const { return readFile(m_stdoutPath); }

    /// Identifier of the game's window once it is mapped, or an empty text after the time limit.
    std::string waitForWindow(sf::Time limit)
    {
        sf::Clock clock;
        while (clock.getElapsedTime() < limit)
        {
            const std::string id = run("xdotool search --onlyvisible --name '^Quarantide$' 2>/dev/null | head -n 1");
            if (!id.empty())
                return id;
            if (waitForExit(sf::milliseconds(100)))
                return {};
        }
        return {};
    }

    /// Runs a shell command and returns its standard output without the final line break.
    static std::string run(const std::string& command)
    {
        std::string output;
        if (FILE* pipe = popen(command.c_str(), "r"))
        {
            char buffer[256];
            while (fgets(buffer, sizeof buffer, pipe))
                output += buffer;
            pclose(pipe);
        }
        while (!output.empty() && (output.back() == '\n' || output.back() == '\r'))
            output.pop_back();
        return output;
    }

private:
    /// Starts of the binary at most, when the display refuses the first ones.
    static constexpr int MaxLaunches = 5;

    /// Whether the game ended because the X server refused its connection, although it was
    /// given a display.
    bool refusedByDisplay() const
    {
        if (std::find(m_unset.begin(), m_unset.end(), "DISPLAY") != m_unset.end())
            return false;
        const std::string errors = errorOutput();
        const bool sfmlAborted =
            *m_status == 128 + SIGABRT && errors.find("Failed to open X11 display") != std::string::npos;
        const bool gameStopped =
            *m_status == 1 && errors.find("EXCEPTION: Quarantide needs a graphical display") != std::string::npos;
        return sfmlAborted || gameStopped;
    }

    /// Starts the binary, its standard error stream going to the file.
    void launch()
    {
        ++m_launches;
        const char* binary = std::getenv("QUARANTIDE_BINARY");
        std::vector<char*> argv{const_cast<char*>(binary)};
        for (std::string& argument : m_arguments)
            argv.push_back(argument.data());
        argv.push_back(nullptr);
        // The child's environment is made here: between fork and exec only plain system calls are safe.
        std::vector<std::string> variables;
        for (char** variable = environ; *variable; ++variable)
        {
            const std::string text = *variable;
            const std::string name = text.substr(0, text.find('='));
            if (std::find(m_unset.begin(), m_unset.end(), name) == m_unset.end())
                variables.push_back(text);
        }
        std::vector<char*> envp;
        for (std::string& variable : variables)
            envp.push_back(variable.data());
        envp.push_back(nullptr);
        m_pid = fork();
        if (m_pid == 0)
        {
            const int out = open(m_stdoutPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            dup2(out, STDOUT_FILENO);
            const int err = open(m_stderrPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            dup2(err, STDERR_FILENO);
            if (m_conditions.closedErrorPipe)
            {
                // The pipe's only reader closes before the game writes anything.
                int ends[2];
                if (pipe(ends) == 0)
                {
                    close(ends[0]);
                    dup2(ends[1], STDERR_FILENO);
                }
                // A broken pipe kills unless the game itself says otherwise.
                signal(SIGPIPE, SIG_DFL);
            }
            if (m_conditions.addressSpace)
            {
                const rlimit limit{*m_conditions.addressSpace, *m_conditions.addressSpace};
                setrlimit(RLIMIT_AS, &limit);
            }
            execve(binary, argv.data(), envp.data());
            _exit(127);
        }
    }

    /// The whole text of a file.
    static std::string readFile(const std::string& path)
    {
        std::ifstream file(path);
        std::stringstream text;
        text << file.rdbuf();
        return text.str();
    }

    std::vector<std::string> m_arguments; ///< Command-line arguments after the binary's name
    std::vector<std::string> m_unset;     ///< Variables of the test's environment the game lacks
    GameConditions m_conditions;          ///< Hostile conditions it runs under
    pid_t m_pid = -1;                     ///< The game's process
    int m_launches = 0;                   ///< Times the binary was started
    std::optional<int> m_status;          ///< Exit status once ended
    std::string m_stdoutPath;             ///< File receiving the standard output stream
    std::string m_stderrPath;             ///< File receiving the standard error stream
};
