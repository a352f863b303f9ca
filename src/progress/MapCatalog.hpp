// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "progress/MapChoice.hpp"

#include <iostream>
#include <optional>
#include <string>
#include <vector>

class TileMap;

/// The maps the player can choose from: the default map first, then every usable map file of
/// the maps folder in file-name order, numbered from 1 in that order.
///
/// Beside a map file "NN-shown-name.txt" an optional file "NN-shown-name.info" describes it, one
/// "key value" per line: "difficulty Tutorial" gives the label shown for the map, "hint Guard the
/// door." one line of advice. Other keys are ignored; a missing or damaged description only
/// leaves the label "Custom" and no hint.
class MapCatalog
{
public:
    /// Name shown for the default map.
    static constexpr const char* DefaultMapName = "Quarantine";
    /// Label shown for the default map, which stands before the numbered maps.
    static constexpr const char* DefaultMapLabel = "Classic";
    /// Label shown for a map whose description gives none, such as a player's own map.
    static constexpr const char* CustomLabel = "Custom";

    /// Lists the default map and the "*.txt" entries of the folder. A folder map that the game's
    /// map reader refuses (a folder or a pipe among them), or that is no game (see shortcoming),
    /// is left out with one warning line naming it; a missing folder gives only the default map.
    /// The default map is offered without a check: an unusable default still stops the game when
    /// it is loaded, and one without humans or zombies is played as it is.
    explicit MapCatalog(const std::string& defaultMapPath = "TileMap.txt", const std::string& folder = "maps/",
                        std::ostream& warnings = std::cerr);

    /// The maps on offer, the default first.
    const std::vector<MapChoice>& maps() const { return m_maps; }

    /// Name shown for a map file of the folder: "03-long-corridors.txt" gives "Long corridors"
    /// (the leading number and its hyphen dropped, then leading dots and hyphens, hyphens to
    /// spaces, control characters and bytes that are not UTF-8 escaped as printableText does, the
    /// first letter capital): ".hidden.txt" gives "Hidden", "-odd.txt" gives "Odd".
    static std::string shownName(const std::string& fileName);

    /// The map file's choice, unnumbered: its shown name, and the label and hint of its description.
    static MapChoice choiceOf(const std::string& path);

    /// What keeps a map from being a game: "has no humans", "has no zombies" or "has neither
    /// humans nor zombies"; empty when it starts with both.
    static std::string shortcoming(const TileMap& map);

    /// The line with which a map named on the command line is refused, because it is no game:
    /// "quarantide: map 'empty.txt' has no zombies, so there is no game to play". None when it is a
    /// game, and none when it cannot be read (loading it then stops the game with its message).
    static std::optional<std::string> refusal(const std::string& path);

private:
    std::vector<MapChoice> m_maps; ///< The maps on offer, in order
};
