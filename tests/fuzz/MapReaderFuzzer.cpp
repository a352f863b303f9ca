// SPDX-License-Identifier: GPL-3.0-or-later

// libFuzzer target for the map reader: any bytes become "TileMap.txt", and the real game is
// built from it (its window on the display) and played through its input handlers for a few
// hundred steps, with placements and a jump back (see replayMap). A map the reader refuses must
// end in the World's "could not be loaded" error; anything else that goes wrong (a crash, a
// sanitizer report, another exception, a broken timeline or a trail left on a dead projectile)
// is a finding. Every finding is kept as a map file in tests/fuzz/regressions/, which test_fuzz
// replays.

#include "fuzz/FuzzFinding.hpp"
#include "fuzz/FuzzedGame.hpp"
#include "fuzz/MapReplay.hpp"

#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    prepareFuzzedGames();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    stopOnFinding(replayMap(fuzzGameDirectory(), bytes).problem);
    return 0;
}
