#pragma once

/// Where the game's sound goes.
enum class SoundOutput
{
    Device, ///< The sound device plays the effects and the music
    Silent  ///< No sound device could be opened: nothing is played
};

/// Opens the default sound device and closes it again, to tell whether the game can be heard.
SoundOutput findSoundOutput();
