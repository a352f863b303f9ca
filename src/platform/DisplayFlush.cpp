// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/DisplayFlush.hpp"

#include <GL/glx.h>
#include <X11/Xlib.h>

// Flushes the calling thread's current GLX display, if it has one.
void flushDisplay()
{
    if (Display* display = glXGetCurrentDisplay())
        XFlush(display);
}
