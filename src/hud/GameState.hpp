// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>

/// The screen the game is on.
enum GameState : std::int32_t
{
    Title = 0,    ///< Title screen; the world is drawn but does not advance
    Playing = 1,  ///< The simulation advances every step
    GameOver = 2, ///< Game-over screen: the humans are lost; the world is drawn but does not advance
    Victory = 3   ///< Victory screen: every zombie is gone; the world is drawn but does not advance
};
