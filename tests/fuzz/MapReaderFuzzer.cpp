// libFuzzer target for the map reader: any bytes become "TileMap.txt", and the game is built
// from it without a window and played for a few hundred steps, with placements and a jump back
// (see replayMap). A map the reader refuses must end in the World's "could not be loaded" error;
// anything else that goes wrong (a crash, a sanitizer report, another exception, a broken
// timeline or a trail left on a dead projectile) is a finding. Every finding is kept as a map
// file in tests/fuzz/regressions/, which the soak test binary replays.

#include "soak/MapReplay.hpp"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace
{
/// "TileMap.txt" in a directory of this process's own, removed at exit.
const std::string& mapPath()
{
    static std::string directory;
    static const std::string path = []
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "quarantide-fuzz-XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            std::abort();
        directory = pattern;
        std::atexit([] { std::filesystem::remove_all(directory); });
        return directory + "/TileMap.txt";
    }();
    return path;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    std::ofstream(mapPath(), std::ios::binary | std::ios::trunc) << bytes;

    const MapReplay replay = replayMap(mapPath(), bytes);
    if (!replay.problem.empty())
    {
        std::fprintf(stderr, "%s\n", replay.problem.c_str());
        std::abort();
    }
    return 0;
}
