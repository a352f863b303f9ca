// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "hud/FuturesPlot.hpp"

class GameSession;

/// The lines of play of a session as the plot of futures shows them: the line being played, from
/// its oldest kept entry to the present, and the future the last jump back left ahead of it.
FuturesPlot sessionFutures(const GameSession& session);
