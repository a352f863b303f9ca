#pragma once

#include "app/MapChoice.hpp"

#include <iostream>
#include <string>
#include <vector>

/// The maps the player can choose from: the default map first, then every usable map file of
/// the maps folder in file-name order.
class MapCatalog
{
public:
    /// Name shown for the default map.
    static constexpr const char* DefaultMapName = "Quarantine";

    /// Lists the default map and the "*.txt" entries of the folder. A folder map that the game's
    /// map reader refuses (a folder or a pipe among them) is left out with one warning line
    /// naming it; a missing folder gives only the default map. The default map is offered
    /// without a check: an unusable default still stops the game when it is loaded.
    explicit MapCatalog(const std::string& defaultMapPath = "TileMap.txt", const std::string& folder = "maps/",
                        std::ostream& warnings = std::cerr);

    /// The maps on offer, the default first.
    const std::vector<MapChoice>& maps() const { return m_maps; }

    /// Name shown for a map file of the folder: "03-long-corridors.txt" gives "Long corridors"
    /// (the leading number and its hyphen dropped, then leading dots and hyphens, hyphens to
    /// spaces, control characters and bytes that are not UTF-8 escaped as printableText does, the
    /// first letter capital): ".hidden.txt" gives "Hidden", "-odd.txt" gives "Odd".
    static std::string shownName(const std::string& fileName);

private:
    std::vector<MapChoice> m_maps; ///< The maps on offer, in order
};
