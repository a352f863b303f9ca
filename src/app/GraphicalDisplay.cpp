#include "app/GraphicalDisplay.hpp"

#include <X11/Xlib.h>

#include <stdexcept>
#include <string>

GraphicalDisplay::GraphicalDisplay() : m_display(XOpenDisplay(nullptr))
{
    if (m_display)
        return;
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
