// SPDX-License-Identifier: GPL-3.0-or-later

// A forward jump's replay that lasts keeps the window alive: it answers the close button and
// Escape and shows its progress between steps, without changing what the jump brings; and once
// the window is closed no step runs, in a replay or in the main loop's fixed steps.

#include "app/ApplicationFixture.hpp"
#include "support/SameState.hpp"
#include "support/TestMaps.hpp"
#include "timeline/TimelineRules.hpp"

#include <cstdlib>
#include <memory>
#include <string>
#include <utility>

namespace
{
/// A replay that never answers the window, however slow the machine.
const ReplayFeedback NeverAnswered{sf::seconds(3600.f), sf::seconds(3600.f)};

/// A replay that answers the window after every step.
const ReplayFeedback AnsweredEveryStep{sf::Time::Zero, sf::Time::Zero};
} // namespace

TEST_F(ApplicationFixture, AReplayThatAnswersTheWindowBringsTheSameWorld)
{
    // The same game twice, from the same seed, back to entry 1 and forward to entry 3.
    const auto playAndJump = [this](ReplayFeedback feedback)
    {
        start(TurretRoomMap, 99);
        app->setReplayFeedback(feedback);
        clickAt({500.f, 500.f});
        playUntilTick(360);
        clickOnly(entryCentre(1));
        clickOnly(entryCentre(3));
    };
    playAndJump(NeverAnswered);
    EXPECT_EQ(app->replayFrames(), 0u);
    auto quiet = std::move(app);
    auto quietDirectory = std::move(directory);

    playAndJump(AnsweredEveryStep);
    // Every replayed step, from tick 181 to tick 541, showed its progress.
    EXPECT_EQ(app->replayFrames(), 360u);
    EXPECT_TRUE(app->window().isOpen());
    EXPECT_EQ(app->timeline().current(), 3);
    EXPECT_EQ(app->tickCount(), quiet->tickCount());
    EXPECT_EQ(app->world().gold, quiet->world().gold);
    EXPECT_TRUE(sameState(app->world().state, quiet->world().state));
    EXPECT_GT(app->world().state.corpses.size() + app->world().state.projectiles.size(), 0u);
    quiet.reset();
}

TEST_F(ApplicationFixture, NoStepRunsOnceTheWindowIsClosed)
{
    start(TurretRoomMap, 99);
    app->setReplayFeedback(AnsweredEveryStep);
    clickAt({500.f, 500.f});
    playUntilTick(360);
    clickOnly(entryCentre(1));
    const unsigned tick = app->tickCount();

    // Escape at the fastest speed: the rest of that fixed step's simulation steps do not run.
    app->handleEvents({keyPress(sf::Keyboard::F), keyPress(sf::Keyboard::F)});
    ASSERT_EQ(app->speed(), 4u);
    app->handleEvents({keyPress(sf::Keyboard::Escape)});
    ASSERT_FALSE(app->window().isOpen());
    app->advance();
    EXPECT_EQ(app->tickCount(), tick);

    // A forward jump clicked after the close replays nothing and restores nothing.
    clickOnly(entryCentre(3));
    EXPECT_EQ(app->tickCount(), tick);
    EXPECT_EQ(app->timeline().current(), 1);
    EXPECT_EQ(app->replayFrames(), 0u);
}

TEST_F(ApplicationFixture, EscapePressedDuringAReplayEndsItAtOnce)
{
    start(TurretRoomMap, 99);
    app->setReplayFeedback(AnsweredEveryStep);
    clickAt({500.f, 500.f});
    playUntilTick(entryStep(10));
    clickOnly(entryCentre(1));
    ASSERT_EQ(app->timeline().current(), 1);
    const unsigned tick = app->tickCount();

    // A real key press, through the X server, waits in the window's queue for the replay to read.
    const std::string window = std::to_string(app->window().getSystemHandle());
    ASSERT_EQ(std::system(("xdotool windowfocus --sync " + window + " && xdotool key Escape").c_str()), 0);
    clickOnly(entryCentre(10));
    EXPECT_FALSE(app->window().isOpen());
    // The replay stopped at once: far from entry 10, and nothing restored.
    EXPECT_LT(app->tickCount(), tick + 180u);
    EXPECT_EQ(app->timeline().current(), 1);
}
