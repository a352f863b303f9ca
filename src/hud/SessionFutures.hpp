// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "hud/FuturesPlot.hpp"

class GameSession;

/// The lines of play of a session as the plot of futures shows them: every future left behind,
/// oldest first, each from the moment it forked, then the line being played, from the start of the
/// game to the present. A moment is kept where the timeline holds that line's own world of it.
FuturesPlot sessionFutures(const GameSession& session);
