// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <string>

/// Writes all of the text to the open file descriptor, again after an interrupted or partial
/// write; false on any error, with part of the text perhaps written.
bool writeAll(int descriptor, const std::string& text);
