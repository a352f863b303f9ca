// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <optional>

/// What the command line and the environment ask of the screen for one run, over the settings
/// file: they change the run, not the settings kept.
struct StartOptions
{
    bool fullscreen = false;              ///< Start in fullscreen
    std::optional<unsigned> antialiasing; ///< Antialiasing level instead of the settings' one
    bool noSpeculation = false;           ///< Never work the future out ahead, whatever the settings say
};
