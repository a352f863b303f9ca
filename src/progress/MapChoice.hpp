// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <string>

/// One map the player can choose on the title screen.
struct MapChoice
{
    std::string path;       ///< The map file, as the game opens it
    std::string name;       ///< The name shown for it
    int number = 0;         ///< Its place in the progression of the maps folder, from 1; 0 for none
    std::string difficulty; ///< The difficulty label shown for it, such as "Tutorial"
    std::string hint;       ///< One line of advice shown for it; may be empty
    /// Key of the map's tiles as read (see mapContentKey); empty when the file cannot be read
    std::string contentKey;
};
