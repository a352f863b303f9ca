// SPDX-License-Identifier: GPL-3.0-or-later

// A forward jump's fast-forward that lasts keeps the window alive: it answers the close button and
// Escape and shows its progress between steps, without changing what the jump brings; and once
// the window is closed no step runs, in a fast-forward or in the main loop's fixed steps. (A real
// key pressed through the X server during a fast-forward is in tests/e2e, where no other window
// can take the focus meanwhile.)

#include "app/ApplicationFixture.hpp"
#include "support/SameState.hpp"
#include "support/TestMaps.hpp"
#include "timeline/TimelineRules.hpp"

#include <memory>
#include <string>
#include <utility>

namespace
{
/// A fast-forward that never answers the window, however slow the machine.
const FastForwardFeedback NeverAnswered{sf::seconds(3600.f), sf::seconds(3600.f)};

/// A fast-forward that answers the window after every step.
const FastForwardFeedback AnsweredEveryStep{sf::Time::Zero, sf::Time::Zero};
} // namespace

TEST_F(ApplicationFixture, AFastForwardThatAnswersTheWindowBringsTheSameWorld)
{
    // The same game twice, from the same seed, back to entry 1 and forward to entry 3.
    const auto playAndJump = [this](FastForwardFeedback feedback)
    {
        start(TurretRoomMap, 99);
        app->setFastForwardFeedback(feedback);
        clickAt({500.f, 500.f});
        playUntilTick(360);
        clickOnly(entryCentre(1));
        clickOnly(entryCentre(3));
    };
    playAndJump(NeverAnswered);
    EXPECT_EQ(app->fastForwardFrames(), 0u);
    auto quiet = std::move(app);
    auto quietDirectory = std::move(directory);

    playAndJump(AnsweredEveryStep);
    // Every fast-forwarded step, from tick 181 to tick 541, showed its progress.
    EXPECT_EQ(app->fastForwardFrames(), 360u);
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
    app->setFastForwardFeedback(AnsweredEveryStep);
    clickAt({500.f, 500.f});
    playUntilTick(360);
    clickOnly(entryCentre(1));
    const unsigned tick = app->tickCount();

    // Escape at the fastest speed: the rest of that fixed step's simulation steps do not run.
    app->handleEvents({keyPress(sf::Keyboard::F), keyPress(sf::Keyboard::F)});
    ASSERT_EQ(app->session().speed(), 4u);
    app->handleEvents({keyPress(sf::Keyboard::Escape)});
    ASSERT_FALSE(app->window().isOpen());
    app->advance();
    EXPECT_EQ(app->tickCount(), tick);

    // A forward jump clicked after the close fast-forwards nothing and restores nothing.
    clickOnly(entryCentre(3));
    EXPECT_EQ(app->tickCount(), tick);
    EXPECT_EQ(app->timeline().current(), 1);
    EXPECT_EQ(app->fastForwardFrames(), 0u);
}
