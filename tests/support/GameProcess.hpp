// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "support/TemporaryFolder.hpp"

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
#include <stdexcept>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <system_error>
#include <unistd.h>
#include <utility>
#include <vector>

/// Hostile conditions the game can be started under.
struct GameConditions
{
    std::optional<rlim_t> addressSpace; ///< Bytes of address space the game may have (ulimit -v)
    bool closedErrorPipe = false;       ///< Its standard error stream a pipe whose reader has gone
};

/// How the game is started: its arguments, the variables of the test's environment it lacks, the
/// conditions it runs under, the binary and the folder it starts in.
struct GameLaunch
{
    std::vector<std::string> arguments = {}; ///< Command-line arguments after the binary's name
    std::vector<std::string> unset = {};     ///< Variables of the test's environment the game lacks
    GameConditions conditions = {};          ///< Hostile conditions it runs under
    /// The game binary: the one the build made, named by QUARANTIDE_BINARY.
    std::string binary = std::getenv("QUARANTIDE_BINARY") ? std::getenv("QUARANTIDE_BINARY") : "";
    std::filesystem::path folder = std::filesystem::current_path(); ///< Its working directory
};

/// The real game binary started in a folder, its standard output and error streams captured in
/// files of their own outside that folder, so that the game's folder holds only what it writes.
class GameProcess
{
public:
    /// Starts the binary as the launch says.
    explicit GameProcess(GameLaunch launch) : m_launch(std::move(launch))
    {
        // The game starts in its own folder: a binary named relative to this one's is found anyway.
        if (!m_launch.binary.empty())
            m_launch.binary = std::filesystem::absolute(m_launch.binary).string();
        m_stdoutPath = (m_outputs.path() / "stdout.txt").string();
        m_stderrPath = (m_outputs.path() / "stderr.txt").string();
        start();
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
                    start();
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
        if (std::find(m_launch.unset.begin(), m_launch.unset.end(), "DISPLAY") != m_launch.unset.end())
            return false;
        const std::string errors = errorOutput();
        const bool sfmlAborted =
            *m_status == 128 + SIGABRT && errors.find("Failed to open X11 display") != std::string::npos;
        const bool gameStopped =
            *m_status == 1 && errors.find("EXCEPTION: Quarantide needs a graphical display") != std::string::npos;
        return sfmlAborted || gameStopped;
    }

    /// Starts the binary, its standard error stream going to the file.
    void start()
    {
        ++m_launches;
        const char* binary = m_launch.binary.c_str();
        const char* folder = m_launch.folder.c_str();
        std::vector<char*> argv{const_cast<char*>(binary)};
        for (std::string& argument : m_launch.arguments)
            argv.push_back(argument.data());
        argv.push_back(nullptr);
        // The child's environment is made here: between fork and exec only plain system calls are safe.
        std::vector<std::string> variables;
        for (char** variable = environ; *variable; ++variable)
        {
            const std::string text = *variable;
            const std::string name = text.substr(0, text.find('='));
            if (std::find(m_launch.unset.begin(), m_launch.unset.end(), name) == m_launch.unset.end())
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
            if (m_launch.conditions.closedErrorPipe)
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
            if (m_launch.conditions.addressSpace)
            {
                const rlimit limit{*m_launch.conditions.addressSpace, *m_launch.conditions.addressSpace};
                setrlimit(RLIMIT_AS, &limit);
            }
            if (chdir(folder) == 0)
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

    GameLaunch m_launch;                            ///< How the game is started
    TemporaryFolder m_outputs{"quarantide-output"}; ///< Folder of the output files, removed after the game
    pid_t m_pid = -1;                               ///< The game's process
    int m_launches = 0;                             ///< Times the binary was started
    std::optional<int> m_status;                    ///< Exit status once ended
    std::string m_stdoutPath;                       ///< File receiving the standard output stream
    std::string m_stderrPath;                       ///< File receiving the standard error stream
};
