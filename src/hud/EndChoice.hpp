// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

/// What a button of the end screens does.
enum class EndChoice
{
    Maps,      ///< Back to the title screen, its chooser on the map just played
    PlayAgain, ///< A fresh game on the same map
    Quit       ///< Closes the window
};
