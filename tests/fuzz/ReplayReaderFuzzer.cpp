// SPDX-License-Identifier: GPL-3.0-or-later

// libFuzzer target for the replay reader: any bytes are read as a replay file, as they are and
// with their own checksum line after them; what is read is played in the real game (its window
// on the display) for a few hundred steps (see checkReplayFile). A refusal is what a bad file
// must give; anything else that goes wrong (a crash, a sanitizer report, another exception) is a
// finding. Every finding is kept in tests/fuzz/replay-regressions/, which test_fuzz replays.

#include "fuzz/FuzzFinding.hpp"
#include "fuzz/FuzzedGame.hpp"
#include "fuzz/ReplayFileCheck.hpp"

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
    stopOnFinding(checkReplayFile(bytes).problem);
    return 0;
}
