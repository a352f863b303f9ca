// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <string>

/// What the World needs of the sound player. Tests plug in a recorder.
class SoundEffects
{
public:
    virtual ~SoundEffects() = default;

    /// Starts one sound effect by file name.
    virtual void play(const std::string& name) = 0;

    /// Drops finished effects from the front of the queue.
    virtual void removeStopped() = 0;
};
