// SPDX-License-Identifier: GPL-3.0-or-later

// A crash of the game's process ends it with one line and status 1, which under an address-space
// limit says that memory ran short; once the game has written its exit line, a crash after it (a
// library failing as the process ends) adds none.

#include "platform/CrashReport.hpp"

#include <gtest/gtest.h>

#include <csignal>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace
{
/// What a child process that reports crashes writes on its error stream, and its exit status,
/// when it crashes on the signal, after saying that its exit line is written or not, under an
/// address-space limit (one far above what it uses) or none.
std::pair<std::string, int> crash(int signal, bool exitLineDone, bool limited = false)
{
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0)
        return {"no pipe", -1};
    const pid_t child = fork();
    if (child == 0)
    {
        dup2(pipeEnds[1], STDERR_FILENO);
        close(pipeEnds[0]);
        if (limited)
        {
            const rlimit limit{rlim_t(64) << 30, rlim_t(64) << 30};
            setrlimit(RLIMIT_AS, &limit);
        }
        reportCrashes();
        if (exitLineDone)
            exitLineWritten();
        std::raise(signal);
        _exit(0);
    }
    close(pipeEnds[1]);
    std::string output;
    char buffer[256];
    for (ssize_t count; (count = read(pipeEnds[0], buffer, sizeof buffer)) > 0;)
        output.append(buffer, static_cast<std::size_t>(count));
    close(pipeEnds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    return {output, WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status)};
}
} // namespace

TEST(CrashReport, ACrashSaysSoInOneLineUnlessTheExitLineIsWrittenAlready)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "AddressSanitizer reports crashes itself";
#endif
    for (const int signal : {SIGSEGV, SIGABRT})
    {
        SCOPED_TRACE(signal);
        const auto [reported, reportedStatus] = crash(signal, false);
        EXPECT_EQ(reportedStatus, 1);
        EXPECT_EQ(reported.rfind("EXCEPTION: The game crashed on ", 0), 0u) << reported;
        EXPECT_EQ(reported.find('\n'), reported.size() - 1) << reported;

        const auto [silent, silentStatus] = crash(signal, true);
        EXPECT_EQ(silentStatus, 1);
        EXPECT_EQ(silent, "");

        // Under an address-space limit the crash is the limit's: the line says memory ran short.
        const auto [limited, limitedStatus] = crash(signal, false, true);
        EXPECT_EQ(limitedStatus, 1);
        EXPECT_EQ(
            limited.rfind("EXCEPTION: Not enough memory for the graphics or sound library: the game crashed on ", 0),
            0u)
            << limited;
        EXPECT_EQ(limited.find('\n'), limited.size() - 1) << limited;
    }
}
