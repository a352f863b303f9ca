// SPDX-License-Identifier: GPL-3.0-or-later

// Giving a game up without a window: any game while paused, on every shipped map, and only a
// hopeless one in play; the give up itself is no command a replay keeps.

#include "session/GameSession.hpp"
#include "sim/Random.hpp"
#include "support/Recorder.hpp"
#include "support/ShippedMaps.hpp"
#include "support/TestMaps.hpp"
#include "support/TestSession.hpp"

#include <gtest/gtest.h>

namespace
{
const Command GiveUp = Command::of(Command::Kind::GiveUp);
const Command Pause = Command::of(Command::Kind::Pause);
} // namespace

TEST(GiveUp, EveryShippedMapCanBeGivenUpWhilePausedAndNotInPlay)
{
    for (const std::string& map : shippedMaps())
    {
        SCOPED_TRACE(map);
        seedRandom(7);
        Recorder recorder;
        GameSession session(recorder, recorder, map);
        // At the start and a few entries into the game, humans alive on every map.
        for (const int entry : {0, 3})
        {
            SCOPED_TRACE(entry);
            while (session.timeline().current() < entry)
                ASSERT_EQ(session.step(), Ending::None);
            ASSERT_FALSE(session.world().state.humans.empty());
            EXPECT_FALSE(session.apply(GiveUp)) << "in play";
            EXPECT_FALSE(session.canGiveUp());

            ASSERT_TRUE(session.apply(Pause));
            EXPECT_TRUE(session.canGiveUp());
            const std::size_t kept = session.commandLog().commands().size();
            EXPECT_TRUE(session.apply(GiveUp));
            EXPECT_EQ(session.commandLog().commands().size(), kept) << "the replay keeps its end instead";

            // Resumed, the same game gives nothing up any more.
            ASSERT_TRUE(session.apply(Pause));
            EXPECT_FALSE(session.apply(GiveUp)) << "resumed";
        }
    }
}

TEST(GiveUp, AHopelessGameIsGivenUpInPlayAsBefore)
{
    TestSession game(QuickLossMap);
    while (!game.world().state.humans.empty())
        ASSERT_EQ(game.session.step(), Ending::None);
    ASSERT_FALSE(game.session.paused());
    EXPECT_TRUE(game.session.giveUpOffered());
    EXPECT_TRUE(game.session.apply(GiveUp));
}
