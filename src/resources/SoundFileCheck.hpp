// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>
#include <string>

/// Whether the path names a regular file that opens as a sound file and whose first samples, up
/// to the count given (all of them for a count past its end), decode. Asks nothing of the sound
/// device; a named pipe or a folder is refused before it is opened.
bool decodesAsSound(const std::string& path, std::uint64_t samples);
