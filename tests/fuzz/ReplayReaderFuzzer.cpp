// libFuzzer target for the replay reader: any bytes are read as a replay file, as they are and
// with their own checksum line after them; what is read is played in the real game (its window
// on the display) for a few hundred steps (see checkReplayFile). A refusal is what a bad file
// must give; anything else that goes wrong (a crash, a sanitizer report, another exception) is a
// finding. Every finding is kept in tests/fuzz/replay-regressions/, which test_fuzz replays.

#include "fuzz/ReplayFileCheck.hpp"
#include "support/DisplayContext.hpp"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace
{
/// The display and an OpenGL context, held for the fuzzer's whole run.
const DisplayContext& display()
{
    static const DisplayContext held;
    return held;
}

/// The game directory every replay is played in, entered once: its assets and default map.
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
    gameDirectory();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const ReplayFileCheck check = checkReplayFile(bytes);
    if (!check.problem.empty())
    {
        std::fprintf(stderr, "%s\n", check.problem.c_str());
        std::abort();
    }
    return 0;
}
