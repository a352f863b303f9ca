// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/CrashReport.hpp"

#include <csignal>
#include <cstring>
#include <initializer_list>
#include <iterator>
#include <sys/resource.h>
#include <unistd.h>

namespace
{
/// Set once the exit line is written.
volatile std::sig_atomic_t exitLineDone = 0;

/// Set when the process runs under an address-space limit, where a crash of the graphics or sound
/// library is the limit's doing.
volatile std::sig_atomic_t addressSpaceLimited = 0;

/// The line written for a crash by the signal; only what a signal handler may call is used.
void reportCrash(int signal)
{
    if (exitLineDone)
        _exit(1);
    const char* name = signal == SIGSEGV   ? "a segmentation fault"
                       : signal == SIGBUS  ? "a bus error"
                       : signal == SIGABRT ? "an abort"
                       : signal == SIGILL  ? "an illegal instruction"
                                           : "an arithmetic fault";
    const char* const guess[] = {"EXCEPTION: The game crashed on ", name,
                                 " (the graphics or sound library may have run short of memory).\n"};
    const char* const limited[] = {
        "EXCEPTION: Not enough memory for the graphics or sound library: the game crashed on ", name, ".\n"};
    const char* const* const parts = addressSpaceLimited ? limited : guess;
    for (std::size_t i = 0; i < std::size(guess); ++i)
    {
        if (write(STDERR_FILENO, parts[i], std::strlen(parts[i])) < 0)
            break;
    }
    _exit(1);
}
} // namespace

void reportCrashes()
{
#if defined(__SANITIZE_ADDRESS__)
    return;
#else
    // A stack of its own, so that even a crash on an overflowed stack is reported.
    static char alternateStack[64 * 1024];
    stack_t stack = {};
    stack.ss_sp = alternateStack;
    stack.ss_size = sizeof alternateStack;
    sigaltstack(&stack, nullptr);

    rlimit limit;
    addressSpaceLimited = getrlimit(RLIMIT_AS, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY;

    struct sigaction action = {};
    action.sa_handler = reportCrash;
    action.sa_flags = SA_ONSTACK | SA_RESETHAND;
    sigemptyset(&action.sa_mask);
    for (const int signal : {SIGSEGV, SIGBUS, SIGABRT, SIGILL, SIGFPE})
        sigaction(signal, &action, nullptr);
#endif
}

void exitLineWritten()
{
    exitLineDone = 1;
}
