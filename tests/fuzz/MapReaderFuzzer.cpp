// libFuzzer target for the map reader: any bytes become "TileMap.txt", and the real game is
// built from it (its window on the display) and played through its input handlers for a few
// hundred steps, with placements and a jump back (see replayMap). A map the reader refuses must
// end in the World's "could not be loaded" error; anything else that goes wrong (a crash, a
// sanitizer report, another exception, a broken timeline or a trail left on a dead projectile)
// is a finding. Every finding is kept as a map file in tests/fuzz/regressions/, which test_fuzz
// replays.

#include "fuzz/MapReplay.hpp"
#include "support/DisplayContext.hpp"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace
{
/// The display and an OpenGL context, held for the fuzzer's whole run: the game built for every
/// input does not connect to the X server afresh.
const DisplayContext& display()
{
    static const DisplayContext held;
    return held;
}

/// The game directory every input is played in: the assets are copied once, the map each time.
const GameDirectory& gameDirectory()
{
    static const GameDirectory directory;
    static const bool shortened = (directory.shortenSounds(), true);
    (void)shortened;
    return directory;
}
} // namespace

/// Waits for the display once, before the first input: a display that never comes stops the run
/// with its reason, and is no find of the fuzzer's.
extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    if (!display().ready())
    {
        std::fprintf(stderr, "%s\n", display().problem().c_str());
        std::exit(1);
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const MapReplay replay = replayMap(gameDirectory(), bytes);
    if (!replay.problem.empty())
    {
        std::fprintf(stderr, "%s\n", replay.problem.c_str());
        std::abort();
    }
    return 0;
}
