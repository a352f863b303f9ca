// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "support/TestWorld.hpp"

#include <gtest/gtest.h>

/// A fixture with an empty 20 x 20 arena (600 x 600 pixels) walled only on its border.
class Arena : public testing::Test
{
protected:
    TestWorld t{"20"};                 ///< The arena
    World& world = t.world;            ///< Its world
    WorldState& state = t.world.state; ///< Its live state
    Recorder& recorder = t.recorder;   ///< What it asked of the renderer and the sound player
};
