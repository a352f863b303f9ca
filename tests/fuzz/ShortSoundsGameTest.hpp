// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "support/GameDirectory.hpp"

#include <gtest/gtest.h>

#include <filesystem>

/// A test whose games play in a game directory of their own, with the sounds shortened so that
/// the many games of a corpus never wait long for a free sound.
class ShortSoundsGameTest : public testing::Test
{
protected:
    ShortSoundsGameTest() { directory.shortenSounds(); }

    /// The source tree, found before the game directory is entered: its samples are read from it.
    const std::filesystem::path source = GameDirectory::sourceDir();
    GameDirectory directory;
};
