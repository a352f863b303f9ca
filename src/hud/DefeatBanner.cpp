// SPDX-License-Identifier: GPL-3.0-or-later

#include "hud/DefeatBanner.hpp"

#include "sim/TimeStep.hpp"

// Turns the outlook of a lost game into three or four banner lines: the loss, where humans still
// live and what the jump costs, then the time left.
std::vector<std::string> defeatBannerLines(const DefeatOutlook& outlook)
{
    std::vector<std::string> lines{"Every human is lost"};
    if (!outlook.newestWithHumans)
    {
        lines.push_back("No entry you can jump back to holds a human");
    }
    else
    {
        // Both ends must be set here, as only the newest was tested. Entries 3 and 5 read "entries
        // 3 to 5" and "from" the cheapest price; 5 and 5 name one entry and one price.
        const bool one = *outlook.oldestWithHumans == *outlook.newestWithHumans;
        const std::string price = std::to_string(outlook.cheapestJump) + " gold";
        lines.push_back(one ? "Humans are alive in entry " + std::to_string(*outlook.newestWithHumans)
                            : "Humans are alive in entries " + std::to_string(*outlook.oldestWithHumans) + " to " +
                                  std::to_string(*outlook.newestWithHumans));
        if (outlook.affordable)
            lines.push_back((one ? "Jump back there for " : "Jump back there from ") + price);
        else
            lines.push_back("No jump back there can be paid for (" + price + (one ? ")" : " at least)"));
    }
    // Whole seconds, rounded up: the banner never says 0 before the end.
    const unsigned seconds = (outlook.stepsLeft + StepsPerSecond - 1) / StepsPerSecond;
    // A single step left still shows 1 s; only zero steps show 0.
    lines.push_back("The game ends in " + std::to_string(seconds) + " s" +
                    (outlook.affordable ? " unless you jump back" : ""));
    return lines;
}
