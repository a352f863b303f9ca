// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "support/DisplayContext.hpp"
#include "support/GameDirectory.hpp"

#include <cstdio>
#include <cstdlib>

/// The display and an OpenGL context, held for the fuzzer's whole run: the game built for every
/// input does not connect to the X server afresh.
inline const DisplayContext& fuzzDisplay()
{
    static const DisplayContext held;
    return held;
}

/// The game directory every input is played in, entered once: its assets and default map are
/// copied once, with the sounds shortened so that no input waits long for a free sound.
inline const GameDirectory& fuzzGameDirectory()
{
    static const GameDirectory directory;
    static const bool shortened = (directory.shortenSounds(), true);
    (void)shortened;
    return directory;
}

/// Readies a fuzzer that plays the real game, before its first input: waits for the display
/// once (a display that never comes stops the run with its reason, and is no find of the
/// fuzzer's) and enters the game directory.
inline void prepareFuzzedGames()
{
    if (!fuzzDisplay().ready())
    {
        std::fprintf(stderr, "%s\n", fuzzDisplay().problem().c_str());
        std::exit(1);
    }
    fuzzGameDirectory();
}
