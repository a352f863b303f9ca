#pragma once

#include <cstdint>
#include <string>

/// Whether the file opens as a sound file and its first samples, up to the count given (all of
/// them for a count past its end), decode. Asks nothing of the sound device.
bool decodesAsSound(const std::string& path, std::uint64_t samples);
