// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "session/PlacementCheck.hpp"

/// What came of the last try to enter a branch of the futures left behind.
struct EnteringOutcome
{
    enum class Kind
    {
        None,            ///< No branch entered yet in this game
        Entered,         ///< The world stands as it stood on the branch at the entry chosen
        NoSuchPoint,     ///< The tree holds no such branch, or the branch no such entry
        ForkForgotten,   ///< The timeline no longer keeps the entry the branch forks at
        NotEnoughGold,   ///< The gold does not pay for the jump back to the fork: nothing happened
        BuildingRefused, ///< A building of the branch could not be placed again: entering stopped there
        Stopped          ///< The game ended, or the window closed, on the way
    };

    Kind kind = Kind::None;
    PlacementCheck refusal = PlacementCheck::Allowed; ///< Why the building was refused
    int reached = 0;                                  ///< The last entry recorded on the way
    int cost = 0;                                     ///< Gold the jump back to the fork cost, or would
};
