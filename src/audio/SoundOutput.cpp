#include "audio/SoundOutput.hpp"

#include <AL/alc.h>

SoundOutput findSoundOutput()
{
    ALCdevice* const device = alcOpenDevice(nullptr);
    if (!device)
        return SoundOutput::Silent;
    alcCloseDevice(device);
    return SoundOutput::Device;
}
