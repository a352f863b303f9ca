// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/GraphicalDisplay.hpp"

#include <X11/Xlib.h>

#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>

namespace
{
/// Ends the game on an error of the X server with one line saying what it refused. Xlib's own
/// handler would write several lines and exit; where memory is short the server refuses the
/// window's OpenGL context this way.
int reportDisplayError(Display* display, XErrorEvent* error)
{
    char text[256] = {};
    XGetErrorText(display, error->error_code, text, sizeof text);
    std::fprintf(stderr, "EXCEPTION: The graphical display refused the game's window: %s\n", text);
    std::fflush(stderr);
    std::_Exit(1);
}
} // namespace

GraphicalDisplay::GraphicalDisplay() : m_display(XOpenDisplay(nullptr))
{
    if (m_display)
    {
        XSetErrorHandler(reportDisplayError);
        return;
    }
    // XDisplayName gives the display the environment names, or an empty text when it names none.
    const std::string name = XDisplayName(nullptr);
    throw std::runtime_error("Quarantide needs a graphical display: " +
                             (name.empty() ? std::string("none could be opened (is DISPLAY set?)")
                                           : "the display \"" + name + "\" could not be opened"));
}

GraphicalDisplay::~GraphicalDisplay()
{
    XCloseDisplay(m_display);
}
