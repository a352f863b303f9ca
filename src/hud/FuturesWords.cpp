// SPDX-License-Identifier: GPL-3.0-or-later

#include "hud/FuturesWords.hpp"

#include "progress/GameResult.hpp"

#include <cstdlib>

namespace
{
/// "1 human", "5 humans".
std::string humans(int count)
{
    return std::to_string(count) + (count == 1 ? " human" : " humans");
}

/// "1 zombie", "3 zombies" and the like.
std::string counted(int count, const char* singular)
{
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
    if (line.live || line.moments.empty())
        return {};
    const FuturesMoment& last = line.moments.back();
    if (line.lost)
        return "lost at " + clockText(last.step);
    if (last.entry > 0)
        return "last entry " + std::to_string(last.entry);
    return "last at " + clockText(last.step);
}

std::string futuresMomentSummary(const FuturesPlot& plot, const FuturesPick& pick)
{
    if (pick.line >= plot.lines.size() || pick.moment >= plot.lines[pick.line].moments.size())
        return {};
    const FuturesMoment& moment = plot.lines[pick.line].moments[pick.moment];
    return futuresLineName(plot, pick.line) + " at " + clockText(moment.step) + ": " + humans(moment.humans) + ", " +
           counted(moment.zombies, "zombie") + ", " + counted(moment.corpses, "corpse");
}

std::string futuresBestLine(const FuturesPlot& plot)
{
    const FuturesMoment* best = nullptr;
    std::size_t bestLine = 0;
    for (std::size_t line = 0; line < plot.lines.size(); ++line)
    {
        const std::vector<FuturesMoment>& moments = plot.lines[line].moments;
        if (!moments.empty() && (!best || moments.back().humans > best->humans))
        {
            best = &moments.back();
            bestLine = line;
        }
    }
    if (!best)
        return {};
    return futuresLineName(plot, bestLine) + " saved the most humans: " + std::to_string(best->humans) + " at " +
           clockText(best->step);
}

std::string jumpsBackWords(int jumps, std::optional<int> humansSaved)
{
    if (jumps <= 0)
        return {};
    const std::string jumped = jumps == 1 ? "Your jump back " : "Your " + std::to_string(jumps) + " jumps back ";
    if (!humansSaved)
        return jumped + "saved ...";
    if (*humansSaved == 0)
        return jumped + "saved no humans";
    return jumped + (*humansSaved > 0 ? "saved " : "cost ") + humans(std::abs(*humansSaved));
}
