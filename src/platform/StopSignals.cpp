// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/StopSignals.hpp"

#include <csignal>
#include <initializer_list>

namespace
{
/// Set by the handler: a signal asked the game to stop.
volatile std::sig_atomic_t stopAsked = 0;

void askToStop(int signal)
{
    // A second one while the game is still stopping ends it as the signal ends a program.
    if (stopAsked)
    {
        std::signal(signal, SIG_DFL);
        std::raise(signal);
        return;
    }
    stopAsked = 1;
}
} // namespace

void catchStopSignals()
{
    struct sigaction action = {};
    action.sa_handler = askToStop;
    // A blocking call interrupted by the signal carries on: the flag is read at the next frame.
    action.sa_flags = SA_RESTART;
    sigemptyset(&action.sa_mask);
    for (const int signal : {SIGTERM, SIGINT, SIGHUP})
        sigaction(signal, &action, nullptr);
}

bool stopRequested()
{
    return stopAsked != 0;
}
