// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "hud/FuturesPanel.hpp"

#include <SFML/Graphics/Rect.hpp>

#include <optional>
#include <string>

/// What the futures panel shows around its plot: its frame, its heading and its lines of words,
/// and the moment pointed at with its summary, beside which its miniature goes.
struct FuturesView
{
    sf::FloatRect frame;                ///< The panel's dark frame, over the map
    sf::FloatRect detail;               ///< Where the summary and the miniature of the moment pointed at go
    std::string heading;                ///< The panel's title
    std::string bestLine;               ///< Which line saved the most humans
    std::string hint;                   ///< The keys and clicks the panel answers
    std::optional<FuturesPick> pointed; ///< The moment under the pointer, if any
    std::string summary;                ///< What that moment held
    std::string refusal;                ///< Why the last click could not enter its line, if it could not
};
