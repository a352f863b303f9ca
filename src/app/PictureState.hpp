// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "hud/GameState.hpp"

/// What the picture shows, as far as a frame can tell that nothing changed since the last.
struct PictureState
{
    unsigned tickCount;  ///< Steps played
    GameState gameState; ///< Screen
    bool paused;         ///< Play paused
    bool endScreenReady; ///< The end screen takes input: its buttons are lit

    bool operator==(const PictureState& other) const
    {
        return tickCount == other.tickCount && gameState == other.gameState && paused == other.paused &&
               endScreenReady == other.endScreenReady;
    }
};
