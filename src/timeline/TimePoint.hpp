#pragma once

/// A time point of the timeline: entry n is the world after tick 180 * n.
struct TimePoint
{
    int index = 0; ///< Entry number
};
