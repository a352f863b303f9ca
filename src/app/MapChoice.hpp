#pragma once

#include <string>

/// One map the player can choose on the title screen.
struct MapChoice
{
    std::string path; ///< The map file, as the game opens it
    std::string name; ///< The name shown for it
    /// Key of the map's tiles as read (see mapContentKey); empty when the file cannot be read
    std::string contentKey;
};
