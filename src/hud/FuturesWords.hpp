// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "hud/FuturesPanel.hpp"
#include "hud/FuturesPlot.hpp"
#include "session/EnteringOutcome.hpp"
#include "session/JumpWorth.hpp"

#include <cstddef>
#include <optional>
#include <string>

/// What a line of play is called in the plot of futures: "Line 2", counted from the first line of
/// play, and "Line 3 (playing)" for the one being played.
std::string futuresLineName(const FuturesPlot& plot, std::size_t line);

/// What the end of a line says beside its last moment: "lost at 2:15" when every human was lost
/// there, "won at 3:00" when every zombie was gone, or the last timeline entry it recorded ("last
/// entry 14"); the line being played has none.
std::string futuresEndLabel(const FuturesLine& line);

/// What the plot writes beside the end of a line left behind, naming it as the panel's words do:
/// "Line 2: lost at 2:15", "Line 1: last entry 14"; nothing for the line being played.
std::string futuresEndCaption(const FuturesPlot& plot, std::size_t line);

/// The summary of a moment pointed at: "Line 2 at 1:30: 12 humans, 4 zombies, 2 corpses".
std::string futuresMomentSummary(const FuturesPlot& plot, const FuturesPick& pick);

/// Which line saved the most humans, by the humans alive at its last moment: "Line 2 saved the
/// most humans: 12 at 3:00". The line being played counts only once it has gone as far as every
/// line left behind that was not lost. Of lines that saved as many, the one that kept them the longest, then the
/// first; nothing for an empty plot.
std::string futuresBestLine(const FuturesPlot& plot);

/// The end screens' line of what the jumps back bought: the worth's own words once it is known,
/// and until then "Your 3 jumps back saved ...", while the game without them is played out.
std::string jumpWorthLine(const JumpWorth& worth);

/// Why a click could not enter a line left behind, or what entering it there costs ("Click to
/// enter here: 44 gold"); nothing for an outcome that needs no word.
std::string enteringWords(const EnteringOutcome& outcome);
