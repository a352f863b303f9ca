// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "progress/Settings.hpp"
#include "sim/GameSpeed.hpp"

#include <string>
#include <string_view>

/// What is wrong with the settings the game reads from a settings file's text: a value the game
/// could not use, or settings that do not come back the same once written and read again. Empty
/// when nothing is. The settings reader's fuzzer and its replay both check every input with it.
inline std::string settingsProblem(std::string_view text)
{
    const Settings settings = Settings::read(text);
    const auto inWindowRange = [](unsigned side)
    { return side >= Settings::MinWindowSide && side <= Settings::MaxWindowSide; };
    if (!inWindowRange(settings.windowWidth) || !inWindowRange(settings.windowHeight))
        return "window " + std::to_string(settings.windowWidth) + " x " + std::to_string(settings.windowHeight);
    for (const int volume : {settings.musicVolume, settings.effectsVolume})
    {
        if (volume < 0 || volume > Settings::MaxVolume)
            return "volume " + std::to_string(volume);
    }
    if (!isGameSpeed(settings.speed))
        return "speed " + std::to_string(settings.speed);
    if (Settings::antialiasingLevel(std::to_string(settings.antialiasing)) != settings.antialiasing)
        return "antialiasing " + std::to_string(settings.antialiasing);
    const std::string written = settings.write();
    if (Settings::read(written) != settings)
        return "not read back the same once written:\n" + written;
    return "";
}
