// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

struct _XDisplay;

/// A connection to the X display that the environment names, held while the game runs.
///
/// Made before the window, so that a game without a display says so instead of letting the
/// window library abort the process. Held open until the game ends rather than closed at once:
/// an X server that resets when its last client leaves would otherwise be resetting just as the
/// window connects.
class GraphicalDisplay
{
public:
    /// Connects to the display; throws std::runtime_error with a message saying that the game
    /// needs a graphical display when none can be opened. From then on an error of the X server
    /// ends the game with one "EXCEPTION:" line naming it and status 1.
    GraphicalDisplay();

    /// Leaves the display.
    ~GraphicalDisplay();

    GraphicalDisplay(const GraphicalDisplay&) = delete;
    GraphicalDisplay& operator=(const GraphicalDisplay&) = delete;

private:
    _XDisplay* m_display; ///< The connection
};
