// SPDX-License-Identifier: GPL-3.0-or-later

#include "resources/SoundFileCheck.hpp"

#include "files/RegularFile.hpp"

#include <SFML/Audio/InputSoundFile.hpp>

#include <algorithm>
#include <vector>

// Opens the file and decodes up to the wanted count block by block, throwing the samples away, as
// only whether they decode matters. A wanted count of 0 needs the file to open and nothing more.
bool decodesAsSound(const std::string& path, std::uint64_t samples)
{
    sf::InputSoundFile file;
    if (!isRegularFile(path) || !file.openFromFile(path))
        return false;
    const std::uint64_t wanted = std::min<std::uint64_t>(samples, file.getSampleCount());
    std::vector<sf::Int16> buffer(4096);
    std::uint64_t decoded = 0;
    while (decoded < wanted)
    {
        // With 10000 wanted, full reads give 4096, 4096 and 1808.
        const std::uint64_t read = file.read(buffer.data(), std::min<std::uint64_t>(buffer.size(), wanted - decoded));
        // A file shorter than its header says stops giving samples before their count.
        if (read == 0)
            return false;
        decoded += read;
    }
    return true;
}
