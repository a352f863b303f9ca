// SPDX-License-Identifier: GPL-3.0-or-later

#include "timeline/DefeatOutlook.hpp"

#include "timeline/Timeline.hpp"

#include <algorithm>

std::optional<DefeatOutlook> DefeatOutlook::of(const Timeline& timeline, const WorldState& live, unsigned step,
                                               unsigned gold)
{
    if (!live.humans.empty())
        return std::nullopt;

    DefeatOutlook outlook;
    // The game is lost once the oldest entry kept holds no human; entries up to the present are
    // one history, in which humans only ever become fewer, so that comes when the newest entry
    // holding a human is forgotten. With none, it comes with the next recording.
    int lastHope = 0;
    for (const WorldState& entry : timeline.snapshots())
    {
        if (entry.index > timeline.current() || entry.tileMap.side == 0 || entry.humans.empty())
            continue;
        lastHope = entry.index;
        const JumpQuote quote = timeline.quoteJump(entry.index, live);
        if (!quote.possible)
            continue;
        if (!outlook.oldestWithHumans)
        {
            outlook.oldestWithHumans = entry.index;
            outlook.cheapestJump = quote.cost;
        }
        outlook.newestWithHumans = entry.index;
        outlook.cheapestJump = std::min(outlook.cheapestJump, quote.cost);
        // The refund is paid only after the jump, so it does not count towards paying for it.
        outlook.affordable = outlook.affordable || quote.cost <= gold;
    }

    const int endsAt = lastHope > 0 ? Timeline::forgottenAt(lastHope) : timeline.current() + 1;
    const unsigned endStep = entryStep(endsAt);
    outlook.stepsLeft = endStep > step ? endStep - step : 0;
    return outlook;
}
