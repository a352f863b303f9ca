// SPDX-License-Identifier: GPL-3.0-or-later

#include "hud/GameReport.hpp"

namespace
{
/// "1 turret", "2 turrets".
std::string count(int number, const std::string& singular, const std::string& plural)
{
    // Both forms are passed in whole, so irregular plurals work too; 0 takes the plural, as in "0
    // mines".
    return std::to_string(number) + " " + (number == 1 ? singular : plural);
}
} // namespace

std::vector<std::string> reportLines(const GameReport& report)
{
    const GameResult& result = report.result;
    const PlayCounters& counters = report.counters;
    // The order here is the order of the returned lines. There are six whatever the figures, as
    // zeros are written out too: 2 turrets, 1 barricade and no mine give "Built: 2 turrets, 1
    // barricade, 0 mines". Another figure is best joined to an existing line, since a new one
    // makes the block taller.
    return {
        "Time played: " + clockText(result.steps),
        "Humans saved: " + std::to_string(result.humansSaved) + " of " + std::to_string(result.startingHumans),
        "Zombies destroyed: " + std::to_string(report.zombiesDestroyed),
        "Built: " + count(counters.turretsPlaced, "turret", "turrets") + ", " +
            count(counters.barricadesPlaced, "barricade", "barricades") + ", " +
            count(counters.minesPlaced, "mine", "mines"),
        // Both on one line: the block keeps its height, clear of the buttons below it.
        "Gold spent: " + std::to_string(report.goldSpent) + ", gold left: " + std::to_string(report.goldLeft),
        "Jumps: " + std::to_string(counters.jumpsBack) + " back, " + std::to_string(counters.jumpsForward) + " forward",
    };
}
