// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

/// A time point of the timeline: entry n is the world after tick StepsPerEntry * n.
struct TimePoint
{
    int index = 0; ///< Entry number
};
