// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

/// Makes SIGTERM, SIGINT and SIGHUP ask the game to stop instead of ending it at once: the handler
/// only sets a flag, which the main loop reads, so that the game in play is kept (written from the
/// main loop, never from the handler) before the window closes.
void catchStopSignals();

/// True once one of those signals has come.
bool stopRequested();
