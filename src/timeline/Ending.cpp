// SPDX-License-Identifier: GPL-3.0-or-later

#include "timeline/Ending.hpp"

#include "timeline/Timeline.hpp"

// Tests for a loss on the oldest recorded entry before it looks for a win on the present one, so
// the win test is reached only while some human is still kept.
Ending endingAfterRecording(const Timeline& timeline)
{
    const WorldState* oldest = nullptr;
    for (const WorldState& entry : timeline.snapshots())
    {
        // A side of 0 marks a placeholder, whose empty human list would read as a loss.
        if (entry.tileMap.side != 0)
        {
            oldest = &entry;
            break;
        }
    }
    if (!oldest)
        return Ending::None;
    if (oldest->humans.empty())
        return Ending::Lost;

    const WorldState* present = timeline.find(timeline.current());
    if (present && present->tileMap.side != 0 && !present->humans.empty() && present->zombies.empty())
        return Ending::Won;
    return Ending::None;
}
