// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "hud/FuturesPlot.hpp"

class GameSession;

/// The lines of play of a session as the plot of futures shows them: every future left behind,
/// oldest first, each from the moment it forked, then the line being played, from its first entry
/// to the present.
FuturesPlot sessionFutures(const GameSession& session);
