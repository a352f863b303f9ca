// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

/// Sends the requests still buffered on the X display connection of the current OpenGL context
/// to the X server. A frame's pixels can wait there until the connection is next used; before
/// the main loop waits, they are sent, so that the frame shows at once.
void flushDisplay();
