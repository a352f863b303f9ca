// SPDX-License-Identifier: GPL-3.0-or-later

#include "hud/FuturesWords.hpp"

#include "hud/PlacementPreview.hpp"
#include "progress/GameResult.hpp"

#include <algorithm>
#include <cstdlib>
#include <optional>

namespace
{
/// "1 human", "5 humans".
std::string humans(int count)
{
    // Only exactly 1 takes the singular, so none left reads "0 humans".
    return std::to_string(count) + (count == 1 ? " human" : " humans");
}

/// "1 zombie", "3 zombies" and the like.
std::string counted(int count, const char* singular)
{
    // The plural is the singular with an "s" added, so this fits only words that form it that way,
    // such as "corpse".
    return std::to_string(count) + " " + singular + (count == 1 ? "" : "s");
}
} // namespace

std::string futuresLineName(const FuturesPlot& plot, std::size_t line)
{
    std::string name = "Line " + std::to_string(line + 1);
    if (line < plot.lines.size() && plot.lines[line].live)
        name += " (playing)";
    return name;
}

std::string futuresEndLabel(const FuturesLine& line)
{
    // The test for no moments has to come before back(), which is undefined on an empty vector.
    if (line.live || line.moments.empty())
        return {};
    const FuturesMoment& last = line.moments.back();
    // The outcome is tested before the entry, so a lost line whose last moment also recorded entry
    // 14 says "lost at", not "last entry 14".
    if (line.lost)
        return "lost at " + clockText(last.step);
    if (line.won)
        return "won at " + clockText(last.step);
    // Only the last moment's own entry counts: with 0 there, the label falls back to the clock
    // time, even if earlier moments recorded entries.
    if (last.entry > 0)
        return "last entry " + std::to_string(last.entry);
    return "last at " + clockText(last.step);
}

std::string futuresEndCaption(const FuturesPlot& plot, std::size_t line)
{
    if (line >= plot.lines.size())
        return {};
    const std::string end = futuresEndLabel(plot.lines[line]);
    // An empty label stays empty, so the plot never shows a name followed by a bare colon.
    return end.empty() ? end : futuresLineName(plot, line) + ": " + end;
}

std::string futuresMomentSummary(const FuturesPlot& plot, const FuturesPick& pick)
{
    // The line is checked first because the second test indexes with it.
    if (pick.line >= plot.lines.size() || pick.moment >= plot.lines[pick.line].moments.size())
        return {};
    const FuturesMoment& moment = plot.lines[pick.line].moments[pick.moment];
    return futuresLineName(plot, pick.line) + " at " + clockText(moment.step) + ": " + humans(moment.humans) + ", " +
           counted(moment.zombies, "zombie") + ", " + counted(moment.corpses, "corpse");
}

std::string futuresBestLine(const FuturesPlot& plot)
{
    // Humans only ever become fewer along a line, so the line being played, while it is behind
    // the lines left, would win for having been played less: it counts once it has gone as far as
    // those not lost. A lost line saved nobody, however long ago.
    std::optional<unsigned> latestLeft;
    for (const FuturesLine& line : plot.lines)
    {
        // Lost lines set no mark: with lines left that end at step 900 and, lost, at step 1200,
        // the mark is 900.
        if (!line.live && !line.lost && !line.moments.empty())
            latestLeft = std::max(latestLeft.value_or(0), line.moments.back().step);
    }
    const FuturesMoment* best = nullptr;
    std::size_t bestLine = 0;
    for (std::size_t line = 0; line < plot.lines.size(); ++line)
    {
        const std::vector<FuturesMoment>& moments = plot.lines[line].moments;
        // With the mark at 900, a live line at step 600 is passed over and one at 900 competes.
        // Without a mark it competes at once.
        if (plot.lines[line].live && latestLeft && !moments.empty() && moments.back().step < *latestLeft)
            continue;
        // Humans only ever become fewer along a line: of two that end with as many, the one that
        // ends later kept them longer.
        if (!moments.empty() && (!best || moments.back().humans > best->humans ||
                                 (moments.back().humans == best->humans && moments.back().step > best->step)))
        {
            // Points into the plot, which stays unchanged for the whole call.
            best = &moments.back();
            bestLine = line;
        }
    }
    // Reached only when no line has a moment: the live line is passed over only if a line left
    // behind has some.
    if (!best)
        return {};
    return futuresLineName(plot, bestLine) + " saved the most humans: " + std::to_string(best->humans) + " at " +
           clockText(best->step);
}

std::string jumpWorthLine(const JumpWorth& worth)
{
    if (worth.known)
        return worth.words;
    return "Your " + std::to_string(worth.jumpsBack) + (worth.jumpsBack == 1 ? " jump" : " jumps") + " back saved ...";
}

std::string enteringWords(const EnteringOutcome& outcome)
{
    using Kind = EnteringOutcome::Kind;
    switch (outcome.kind)
    {
    case Kind::Entered:
        return outcome.cost > 0 ? "Click to enter here: " + std::to_string(outcome.cost) + " gold"
                                : "Click to enter here: free";
    case Kind::NoSuchPoint:
        return "This moment is no longer kept";
    case Kind::ForkForgotten:
        return "The timeline no longer keeps the entry this line forked at";
    case Kind::NotEnoughGold:
        return "Needs " + std::to_string(outcome.cost) + " gold to jump back to where this line forked";
    case Kind::BuildingRefused:
    {
        // The reason may be null, and a std::string must not be built from a null pointer, so it
        // is tested before the brackets are added.
        const char* reason = placementRefusalText(outcome.refusal);
        return "Stopped at entry " + std::to_string(outcome.reached) + ": a building could not be placed again" +
               (reason ? std::string(" (") + reason + ")" : std::string());
    }
    case Kind::Stopped:
        return "The game ended on the way";
    case Kind::None:
        break;
    }
    return {};
}
