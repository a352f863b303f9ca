// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <string>

/// The text as one line a player can read, for a file or map name in a message or on screen:
/// control characters are written as escapes ("\n", "\t", "\r", or "\x1b" and the like, and
/// "\xc2\x9b" for one of the second set), and so is every byte that is not part of a valid UTF-8
/// character; everything else stays as it is. An empty text gives "(empty name)", so that a
/// message never names nothing.
std::string printableText(const std::string& text);
