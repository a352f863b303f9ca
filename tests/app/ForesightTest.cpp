// SPDX-License-Identifier: GPL-3.0-or-later

// Foresight: the bites of each stretch of play logged by the real game, the future a jump back
// leaves behind shown as ghost entries and bite marks, and the defeat banner's facts and its
// "Give up", on the real Application driven through its handlers one fixed step at a time.

#include "ApplicationFixture.hpp"

namespace
{
/// Entry 1 of a late-bite game: the human is still there at its recording, bitten before entry 2.
class Foresight : public ApplicationFixture
{
protected:
    /// Starts the room of a zombie and a human with a seed whose bite comes between entries 1 and
    /// 2, and plays to the recording of entry 2.
    void playLateBite()
    {
        const std::uint32_t seed = findSeedWithLateBite(roomMap(8));
        ASSERT_NE(seed, 0u);
        start(roomMap(8), seed);
        clickAt({500.f, 500.f});
        playUntilTick(2 * StepsPerEntry);
        ASSERT_EQ(app->timeline().current(), 2);
        ASSERT_EQ(app->session().bites().bitesOf(2).size(), 1u);
    }

    /// Centre of the defeat banner's "Give up" button.
    sf::Vector2f giveUpCentre() const
    {
        const sf::FloatRect& rect = app->hud().giveUpButton;
        return {rect.left + rect.width / 2.f, rect.top + rect.height / 2.f};
    }
};

TEST_F(Foresight, TheGameLogsEachBiteWithTheEntryThatRecordsIt)
{
    ASSERT_NO_FATAL_FAILURE(playLateBite());
    const Bite bite = app->session().bites().bitesOf(2)[0];
    EXPECT_GT(bite.step, StepsPerEntry);
    EXPECT_LE(bite.step, 2 * StepsPerEntry);
    EXPECT_TRUE(app->session().bites().bitesOf(1).empty());
    // The human turned into a zombie where it was bitten, and no human is left.
    EXPECT_TRUE(app->world().state.humans.empty());
    EXPECT_TRUE(app->session().bites().unrecorded().empty());
}

TEST_F(Foresight, AJumpBackLeavesTheFutureAsGhostEntriesAndBiteMarksAndAReplayLogsItAnew)
{
    ASSERT_NO_FATAL_FAILURE(playLateBite());
    const Bite abandoned = app->session().bites().bitesOf(2)[0];
    ASSERT_LT(abandoned.step, 2 * StepsPerEntry) << "a replay, one step shorter, would miss this bite";

    clickOnly(entryCentre(1));
    ASSERT_EQ(app->timeline().current(), 1);
    EXPECT_EQ(app->world().state.humans.size(), 1u);

    // Entry 2 is a ghost of the future left behind: recorded, ahead, its miniature captioned with
    // the humans it held.
    const TimelineEntry* ghost = nullptr;
    for (const TimelineEntry& entry : app->hud().entries)
        if (entry.summary.index == 2)
            ghost = &entry;
    ASSERT_TRUE(ghost);
    EXPECT_TRUE(ghost->ahead);
    EXPECT_TRUE(ghost->summary.recorded);
    stepWith({move(entryCentre(2).x, entryCentre(2).y)});
    EXPECT_EQ(app->play().previewedEntry(), 2);
    EXPECT_EQ(app->play().previewCaption(2), "Left behind: 0 humans here. Replays from now: free");
    EXPECT_EQ(app->play().previewCaption(1), "Now");

    // The bite is marked where it happened, counting down to its moment, then gone.
    std::vector<BiteMark> marks = app->play().biteMarks();
    ASSERT_EQ(marks.size(), 1u);
    EXPECT_EQ(marks[0].position, abandoned.position);
    EXPECT_EQ(marks[0].secondsAhead, (abandoned.step - app->tickCount() + StepsPerSecond - 1) / StepsPerSecond);
    EXPECT_FLOAT_EQ(marks[0].opacity, 1.f);

    // Played again from entry 1, the same world bites at the same place one step later on the
    // play clock (a jump lands one step past its entry); the mark fades once its moment passes.
    playUntilTick(abandoned.step + BiteLog::FadeSteps / 2);
    marks = app->play().biteMarks();
    ASSERT_EQ(marks.size(), 1u);
    EXPECT_EQ(marks[0].secondsAhead, 0u);
    EXPECT_LT(marks[0].opacity, 1.f);
    playUntilTick(abandoned.step + BiteLog::FadeSteps);
    EXPECT_TRUE(app->play().biteMarks().empty());

    // The new recording of entry 2 replaces the abandoned bites with those of the new history.
    playUntilTick(2 * StepsPerEntry);
    ASSERT_EQ(app->timeline().current(), 2);
    ASSERT_EQ(app->session().bites().bitesOf(2).size(), 1u);
    EXPECT_EQ(app->session().bites().bitesOf(2)[0].step, abandoned.step + 1);
    EXPECT_EQ(app->session().bites().bitesOf(2)[0].position, abandoned.position);

    // A forward jump replays and logs the bites it plays: back to 1 again, then forward to 2.
    clickOnly(entryCentre(1));
    ASSERT_EQ(app->timeline().current(), 1);
    clickOnly(entryCentre(2));
    ASSERT_EQ(app->timeline().current(), 2);
    ASSERT_EQ(app->session().bites().bitesOf(2).size(), 1u);
    EXPECT_EQ(app->session().bites().bitesOf(2)[0].step, abandoned.step + 1);
    // Nothing lies ahead any more: a mark whose moment the replay has just passed fades out.
    for (const BiteMark& mark : app->play().biteMarks())
        EXPECT_EQ(mark.secondsAhead, 0u);
    steps(BiteLog::FadeSteps);
    EXPECT_TRUE(app->play().biteMarks().empty());
}

TEST_F(Foresight, TheDefeatBannerTellsTheEntriesWithHumansAndWhenTheGameEnds)
{
    ASSERT_NO_FATAL_FAILURE(playLateBite());
    const std::optional<DefeatOutlook> outlook = app->play().defeatOutlook();
    ASSERT_TRUE(outlook);
    EXPECT_EQ(outlook->oldestWithHumans, 1);
    EXPECT_EQ(outlook->newestWithHumans, 1);
    EXPECT_EQ(outlook->cheapestJump, JumpCostPerEntry);
    EXPECT_TRUE(outlook->affordable);
    EXPECT_FALSE(app->play().giveUpOffered());

    // Left alone, the game ends exactly when the banner said: once entry 1 is forgotten.
    const unsigned end = app->tickCount() + outlook->stepsLeft;
    playUntilTick(end + StepsPerEntry);
    EXPECT_EQ(app->gameState(), GameOver);
    EXPECT_EQ(app->tickCount(), end);
    EXPECT_FALSE(app->play().defeatOutlook());
}

TEST_F(Foresight, BeforeAnyJumpBackHoldsAHumanTheBannerOffersGivingUp)
{
    // Bitten after entry 1 was recorded: entry 1, the present, holds the human, but a jump to the
    // present is no jump.
    const std::uint32_t seed = findSeedWithLateBite(roomMap(8));
    ASSERT_NE(seed, 0u);
    start(roomMap(8), seed);
    clickAt({500.f, 500.f});
    while (app->gameState() == Playing && !app->world().state.humans.empty())
        stepWith({});
    ASSERT_EQ(app->timeline().current(), 1);
    ASSERT_TRUE(app->play().defeatOutlook());
    EXPECT_FALSE(app->play().defeatOutlook()->newestWithHumans);
    EXPECT_TRUE(app->play().giveUpOffered());
}

TEST_F(Foresight, GiveUpEndsAHopelessGameAtOnceWithItsResult)
{
    ASSERT_NO_FATAL_FAILURE(playLateBite());
    // A click on the button's place while a jump back can be paid for gives nothing up.
    clickAt(giveUpCentre());
    ASSERT_EQ(app->gameState(), Playing);

    // Two turrets leave too little gold for the jump back to entry 1.
    clickAt(buttonCentre(0));
    clickAt(tileCentre(3, 3));
    clickAt(tileCentre(4, 4));
    ASSERT_LT(app->world().gold, JumpCostPerEntry);
    ASSERT_TRUE(app->play().giveUpOffered());
    ASSERT_FALSE(app->play().defeatOutlook()->affordable);

    const unsigned tick = app->tickCount();
    clickAt(giveUpCentre());
    EXPECT_EQ(app->gameState(), GameOver);
    EXPECT_EQ(app->gameState(), GameOver);
    EXPECT_EQ(app->tickCount(), tick);
    const std::optional<GameResult> best = app->ending().records().best(app->title().mapIdentity());
    ASSERT_TRUE(best);
    EXPECT_FALSE(best->won);
    EXPECT_EQ(best->humansSaved, 0);
    EXPECT_EQ(best->steps, tick);
}
} // namespace
