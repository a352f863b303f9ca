// SPDX-License-Identifier: GPL-3.0-or-later

#include "audio/SoundOutput.hpp"

#include <AL/alc.h>

#include <SFML/System/Clock.hpp>
#include <SFML/System/Sleep.hpp>

#include <cerrno>
#include <csignal>
#include <cstddef>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

namespace
{
/// How long the trial of the sound device may take before the game plays without it.
const sf::Time TrialLimit = sf::seconds(10);

/// Address space the trial takes away before it opens the device, so that a device that only
/// just mixes in the trial is not found crashing when the game opens it with a little more memory used.
constexpr std::size_t TrialMargin = std::size_t(32) << 20;

/// Takes the margin out of the trial's address space (for good: the trial ends soon after);
/// false when even that is not there.
bool marginTaken()
{
    return mmap(nullptr, TrialMargin, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0) != MAP_FAILED;
}

/// Opens the default device and makes a context on it current, the way SFML's own will be, then
/// gives both back: whether the game's sound could play.
bool deviceMixes()
{
    ALCdevice* const device = alcOpenDevice(nullptr);
    if (!device)
        return false;
    ALCcontext* const context = alcCreateContext(device, nullptr);
    const bool usable = context && alcMakeContextCurrent(context) == ALC_TRUE;
    if (context)
    {
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(context);
    }
    alcCloseDevice(device);
    return usable;
}
} // namespace

SoundOutput findSoundOutput()
{
    // Where memory is short, OpenAL does not fail but crashes inside alcCreateContext. The device
    // is therefore tried in a copy of the game's process first, with the same memory and limits:
    // a crash there only means that the game plays without sound.
    const pid_t trial = fork();
    if (trial < 0)
        return SoundOutput::Silent;
    if (trial == 0)
        _exit(marginTaken() && deviceMixes() ? 0 : 1);

    const sf::Clock clock;
    int status = 0;
    pid_t ended = 0;
    while (true)
    {
        ended = waitpid(trial, &status, WNOHANG);
        if (ended == -1 && errno == EINTR)
            continue;
        if (ended != 0 || clock.getElapsedTime() >= TrialLimit)
            break;
        sf::sleep(sf::milliseconds(5));
    }
    if (ended == 0)
    {
        // A device that does not answer is no device to play on.
        kill(trial, SIGKILL);
        waitpid(trial, &status, 0);
        return SoundOutput::Silent;
    }
    return ended == trial && WIFEXITED(status) && WEXITSTATUS(status) == 0 ? SoundOutput::Device : SoundOutput::Silent;
}
