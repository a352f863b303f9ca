// SPDX-License-Identifier: GPL-3.0-or-later

// The bite log: the bites of each stretch of play filed under the entry that records it, replaced
// by a new recording, dropped with their entry, left behind by a jump back, and marked on the map
// while their moment has not long passed.

#include "timeline/BiteLog.hpp"
#include "support/TimelineFixtures.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace
{
/// The steps of the bites, in order.
std::vector<unsigned> stepsOf(const std::vector<Bite>& bites)
{
    std::vector<unsigned> steps;
    for (const Bite& bite : bites)
        steps.push_back(bite.step);
    return steps;
}

/// A timeline and its bite log, played as the Application plays them: one bite a little before
/// each recording, at x = the entry's index.
struct LoggedGame
{
    LoggedGame() : timeline(nullptr) {}

    void bite(unsigned step, float x)
    {
        log.setStep(step);
        log.humanBitten({x, 7.f});
    }

    /// The step of the bite that recordUpTo plays before the entry: 5 steps before its recording.
    static unsigned biteStepOf(int index) { return StepsPerEntry * static_cast<unsigned>(index) - 5; }

    /// Records entries up to the index, each after a bite at biteStepOf that entry.
    void recordUpTo(int index)
    {
        while (timeline.current() < index)
        {
            const int next = timeline.current() + 1;
            bite(biteStepOf(next), static_cast<float>(next));
            timeline.push(makeState({1, 1, 0}));
            log.recorded(timeline);
        }
    }

    /// Jumps back from the present entry to the one given, and tells the log as the game does;
    /// false when the timeline refuses the jump.
    bool jumpBack(int to)
    {
        const int from = timeline.current();
        if (!timeline.jumpTo(to))
            return false;
        log.jumpedBack(from);
        return true;
    }

    Timeline timeline;
    BiteLog log;
};

TEST(BiteLog, FilesTheBitesOfAStretchUnderTheEntryThatRecordsIt)
{
    LoggedGame game;
    game.bite(10, 1.f);
    game.bite(170, 2.f);
    EXPECT_EQ(stepsOf(game.log.unrecorded()), (std::vector<unsigned>{10, 170}));
    EXPECT_TRUE(game.log.bitesOf(1).empty());

    game.timeline.push(makeState({1, 1, 0}));
    game.log.recorded(game.timeline);
    EXPECT_TRUE(game.log.unrecorded().empty());
    ASSERT_EQ(stepsOf(game.log.bitesOf(1)), (std::vector<unsigned>{10, 170}));
    EXPECT_EQ(game.log.bitesOf(1)[1].position, sf::Vector2f(2.f, 7.f));

    // A stretch without bites files none.
    game.timeline.push(makeState({1, 1, 0}));
    game.log.recorded(game.timeline);
    EXPECT_TRUE(game.log.bitesOf(2).empty());
    EXPECT_EQ(game.log.bitesOf(1).size(), 2u);
}

TEST(BiteLog, AJumpBackLeavesTheFutureBitesWithTheirEntriesUntilRecordedAnew)
{
    LoggedGame game;
    game.recordUpTo(4);
    game.bite(4 * StepsPerEntry + 50, 5.f); // after the last recording: not filed yet

    ASSERT_TRUE(game.jumpBack(2));
    EXPECT_TRUE(game.log.unrecorded().empty());
    EXPECT_EQ(stepsOf(game.log.bitesOf(3)), std::vector<unsigned>{LoggedGame::biteStepOf(3)});
    EXPECT_EQ(stepsOf(game.log.bitesOf(4)), std::vector<unsigned>{LoggedGame::biteStepOf(4)});
    EXPECT_EQ(stepsOf(game.log.bitesOf(5)), std::vector<unsigned>{4 * StepsPerEntry + 50});

    // The new history's recording of entry 3 replaces what the abandoned one bit there; entry 4
    // keeps its abandoned bites until it is recorded anew.
    game.bite(2 * StepsPerEntry + 100, 9.f);
    game.timeline.push(makeState({1, 1, 0}));
    game.log.recorded(game.timeline);
    EXPECT_EQ(stepsOf(game.log.bitesOf(3)), std::vector<unsigned>{2 * StepsPerEntry + 100});
    EXPECT_EQ(stepsOf(game.log.bitesOf(4)), std::vector<unsigned>{LoggedGame::biteStepOf(4)});

    game.timeline.push(makeState({1, 1, 0}));
    game.log.recorded(game.timeline);
    EXPECT_TRUE(game.log.bitesOf(4).empty());
}

TEST(BiteLog, TheBitesOfAnEntryGoWhenTheTimelineForgetsIt)
{
    LoggedGame game;
    game.recordUpTo(Timeline::MaxPast + 1);
    ASSERT_EQ(game.timeline.snapshots().front().index, 1);
    EXPECT_EQ(game.log.bitesOf(1).size(), 1u);

    game.recordUpTo(Timeline::MaxPast + 2);
    ASSERT_EQ(game.timeline.snapshots().front().index, 2);
    EXPECT_TRUE(game.log.bitesOf(1).empty());
    EXPECT_EQ(game.log.bitesOf(2).size(), 1u);
}

TEST(BiteLog, MarksTheBitesAheadOfThePresentUntilTheirMomentHasFaded)
{
    LoggedGame game;
    game.recordUpTo(6);
    ASSERT_TRUE(game.jumpBack(5));
    // Entry 6's bite came at step 1075; entry 5's, at the present, is never marked.
    const unsigned bite = LoggedGame::biteStepOf(6);

    const struct
    {
        unsigned step;
        bool marked;
        unsigned seconds;
        float opacity;
    } cases[] = {
        {bite - 600, true, 10, 1.f},
        {bite - 61, true, 2, 1.f},
        {bite - 60, true, 1, 1.f},
        {bite - 1, true, 1, 1.f},
        {bite, true, 0, 1.f},
        {bite + BiteLog::FadeSteps / 2, true, 0, 0.5f},
        {bite + BiteLog::FadeSteps, false, 0, 0.f},
        {bite + 1000, false, 0, 0.f},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.step);
        const std::vector<BiteMark> marks = game.log.marksAhead(game.timeline.current(), c.step);
        ASSERT_EQ(marks.size(), c.marked ? 1u : 0u);
        if (!c.marked)
            continue;
        EXPECT_EQ(marks[0].position, sf::Vector2f(6.f, 7.f));
        EXPECT_EQ(marks[0].secondsAhead, c.seconds);
        EXPECT_FLOAT_EQ(marks[0].opacity, c.opacity);
    }

    // Further back, the bites of entries 2 to 6 are all ahead.
    game.timeline.jumpTo(1);
    EXPECT_EQ(game.log.marksAhead(1, StepsPerEntry + 1).size(), 5u);
}

TEST(BiteLog, AMarkWhoseMomentHasJustPassedFinishesFadingWhenItsEntryIsRecordedAnew)
{
    LoggedGame game;
    game.recordUpTo(6);
    ASSERT_TRUE(game.jumpBack(5));
    const unsigned bite = LoggedGame::biteStepOf(6);

    // The new history records entry 6 five steps after the abandoned bite's moment.
    game.log.setStep(6 * StepsPerEntry);
    game.timeline.push(makeState({1, 1, 0}));
    game.log.recorded(game.timeline);
    std::vector<BiteMark> marks = game.log.marksAhead(6, 6 * StepsPerEntry);
    ASSERT_EQ(marks.size(), 1u);
    EXPECT_FLOAT_EQ(marks[0].opacity, 1.f - 5.f / BiteLog::FadeSteps);
    EXPECT_TRUE(game.log.marksAhead(6, bite + BiteLog::FadeSteps).empty());

    // A jump back drops it: the future it belonged to is not the one left behind now.
    ASSERT_TRUE(game.jumpBack(4));
    for (const BiteMark& mark : game.log.marksAhead(4, 6 * StepsPerEntry + 1))
        EXPECT_NE(mark.position, sf::Vector2f(6.f, 7.f));
}

TEST(BiteLog, ClearForgetsEveryBite)
{
    LoggedGame game;
    game.recordUpTo(3);
    game.bite(600, 4.f);
    game.log.clear();
    EXPECT_TRUE(game.log.unrecorded().empty());
    for (int index = 1; index <= 4; ++index)
        EXPECT_TRUE(game.log.bitesOf(index).empty()) << index;
    EXPECT_TRUE(game.log.marksAhead(0, 0).empty());
}
} // namespace

TEST(BiteLogDoubleBites, AHumanBittenTwiceInOneStepIsFoundAndNoOtherPair)
{
    const struct
    {
        const char* name;
        std::vector<Bite> bites; ///< Played in this order, none recorded yet
        std::optional<unsigned> found;
    } cases[] = {
        {"none", {}, std::nullopt},
        {"one bite", {{10, {5.f, 5.f}}}, std::nullopt},
        {"two humans in one step", {{10, {5.f, 5.f}}, {10, {40.f, 5.f}}}, std::nullopt},
        {"the same place in two steps", {{10, {5.f, 5.f}}, {11, {5.f, 5.f}}}, std::nullopt},
        {"one human twice", {{10, {5.f, 5.f}}, {10, {5.f, 5.f}}}, 10u},
        {"another bite between", {{10, {5.f, 5.f}}, {10, {40.f, 5.f}}, {10, {5.f, 5.f}}}, 10u},
        {"the latest of two", {{10, {5.f, 5.f}}, {10, {5.f, 5.f}}, {20, {9.f, 9.f}}, {20, {9.f, 9.f}}}, 20u},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        BiteLog log;
        for (const Bite& bite : c.bites)
        {
            log.setStep(bite.step);
            log.humanBitten(bite.position);
        }
        const std::optional<Bite> found = log.latestDoubleBite(0);
        ASSERT_EQ(found.has_value(), c.found.has_value());
        if (found)
        {
            EXPECT_EQ(found->step, *c.found);
        }
    }
}

TEST(BiteLogDoubleBites, TheBitesTheEntryJustRecordedCountAndThoseOfOlderEntriesNot)
{
    LoggedGame game;
    game.bite(100, 3.f);
    game.bite(100, 3.f);
    game.timeline.push(makeState({1, 1, 0}));
    game.log.recorded(game.timeline);
    ASSERT_TRUE(game.log.latestDoubleBite(game.timeline.current()));
    game.recordUpTo(2);
    EXPECT_FALSE(game.log.latestDoubleBite(game.timeline.current())) << "entry 2 holds a single bite";
}
