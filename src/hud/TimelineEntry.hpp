// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "timeline/SnapshotSummary.hpp"

#include <SFML/Graphics/Rect.hpp>

/// One entry of the timeline bar, laid out by the Hud.
struct TimelineEntry
{
    SnapshotSummary summary; ///< Figures of the entry
    sf::FloatRect rect;      ///< Place and size in window pixels
    bool current = false;    ///< True for the present time point
    bool ahead = false;      ///< After the present: a jump there re-plays the game up to it
};
