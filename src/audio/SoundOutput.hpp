// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

/// Where the game's sound goes.
enum class SoundOutput
{
    Device, ///< The sound device plays the effects and the music
    Silent  ///< No sound device could be opened: nothing is played
};

/// Tells whether the game can be heard: the default sound device is opened and a context made
/// current on it, then both are given back, in a copy of the game's process so that a crash of
/// the sound library costs only the sound.
SoundOutput findSoundOutput();
