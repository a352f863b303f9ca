// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

/// The figures of one timeline entry, as the timeline bar shows them.
struct SnapshotSummary
{
    int index = 0;           ///< The entry's time-point index
    bool recorded = false;   ///< False for a placeholder; the fields below mean nothing then
    float zombieShare = 0.f; ///< zombies / (zombies + humans + corpses); NaN without creatures
    float corpseShare = 0.f; ///< corpses / (zombies + humans + corpses); NaN without creatures
    int turretCount = 0;     ///< Number of turrets
    int barricadeCount = 0;  ///< Number of barricades
    int goldSpent = 0;       ///< Gold paid for buildings along this history
};
