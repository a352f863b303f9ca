/*
 * Words a game's figures as six lines of text in a fixed order: resultLines passes the step count
 * through formatGameTime and each building tally through count, and changes nothing it reads.
 */
#include "app/GameResults.hpp"

namespace
{
/// Steps in one second of game time.
constexpr unsigned TicksPerSecond = 60;

/// "1 turret", "2 turrets".
std::string count(int number, const std::string& singular, const std::string& plural)
{
    // Exactly 1 takes the singular, so zero reads "0 mines".
    return std::to_string(number) + " " + (number == 1 ? singular : plural);
}
} // namespace

std::string formatGameTime(unsigned ticks)
{
    const unsigned seconds = ticks / TicksPerSecond;
    const unsigned rest = seconds % 60;
    // Minutes are not folded into hours, so 216000 ticks give "60:00". A single digit of seconds
    // gets a leading zero: 3905 ticks are 65 whole seconds, "1:05".
    return std::to_string(seconds / 60) + ":" + (rest < 10 ? "0" : "") + std::to_string(rest);
}

std::vector<std::string> resultLines(const GameResults& results)
{
    const PlayCounters& counters = results.counters;
    return {
        "Time played: " + formatGameTime(results.ticksPlayed),
        "Humans saved: " + std::to_string(results.humansSaved) + " of " + std::to_string(results.startingHumans),
        "Zombies destroyed: " + std::to_string(results.zombiesDestroyed),
        "Built: " + count(counters.turretsPlaced, "turret", "turrets") + ", " +
            count(counters.barricadesPlaced, "barricade", "barricades") + ", " +
            count(counters.minesPlaced, "mine", "mines"),
        "Gold spent: " + std::to_string(results.goldSpent),
        "Jumps: " + std::to_string(counters.jumpsBack) + " back, " + std::to_string(counters.jumpsForward) + " forward",
    };
}
