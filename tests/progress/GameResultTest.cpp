// SPDX-License-Identifier: GPL-3.0-or-later

// A game's result: which of two results is the better, and the stars a result earns.

#include "progress/GameResult.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

namespace
{
/// A won or lost game.
GameResult won(int saved, int starting, std::uint32_t steps)
{
    return {true, saved, starting, steps};
}
GameResult lost(int saved, int starting, std::uint32_t steps)
{
    return {false, saved, starting, steps};
}
} // namespace

TEST(GameResult, MoreHumansSavedThenVictoryThenTimeDecide)
{
    struct Case
    {
        GameResult better; ///< Must beat the other
        GameResult worse;  ///< Must not beat the better one
        const char* why;
    };
    const Case cases[] = {
        {lost(7, 9, 9000), won(6, 9, 600), "more humans saved beats a victory"},
        {won(3, 9, 9000), won(2, 9, 600), "more humans saved beats a faster victory"},
        {won(1, 2, 600), won(0, 9, 600), "counts saved, not the share of the map's humans"},
        {won(5, 9, 9000), lost(5, 9, 600), "at equal humans a victory beats a loss"},
        {won(0, 9, 9000), lost(0, 9, 600), "even with no human saved"},
        {won(5, 9, 3000), won(5, 9, 3001), "at equal humans the faster victory"},
        {lost(0, 9, 3001), lost(0, 9, 3000), "at equal humans the loss held out longer"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.why);
        EXPECT_TRUE(c.better.beats(c.worse));
        EXPECT_FALSE(c.worse.beats(c.better));
    }
    // An equal result is no improvement.
    EXPECT_FALSE(won(5, 9, 3000).beats(won(5, 9, 3000)));
    EXPECT_FALSE(lost(0, 9, 3000).beats(lost(0, 9, 3000)));
}

TEST(GameResult, IsANewBestWhenItBeatsThePreviousOneOrIsAFirstResultWorthTheName)
{
    const struct
    {
        GameResult result;
        std::optional<GameResult> previous;
        bool newBest;
        const char* why;
    } cases[] = {
        {lost(0, 9, 900), std::nullopt, false, "a first loss with no human saved"},
        {lost(0, 0, 900), std::nullopt, false, "a first loss on a map without humans"},
        {lost(1, 9, 900), std::nullopt, true, "a first loss that saved a human"},
        {won(0, 9, 900), std::nullopt, true, "a first victory, even with none saved"},
        {won(9, 9, 900), std::nullopt, true, "a first victory"},
        {lost(0, 9, 900), lost(0, 9, 900), false, "a loss as good as the previous one"},
        {lost(0, 9, 800), lost(0, 9, 900), false, "a loss held out less long"},
        {lost(2, 9, 9000), won(3, 9, 900), false, "a loss that saved fewer"},
        {lost(0, 9, 901), lost(0, 9, 900), true, "a loss held out longer"},
        {lost(4, 9, 900), won(3, 9, 900), true, "a loss that saved more"},
        {won(3, 9, 800), won(3, 9, 900), true, "a faster victory"},
        {won(3, 9, 900), won(3, 9, 800), false, "a slower victory"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(c.result.isNewBest(c.previous), c.newBest);
    }
}

TEST(GameResult, StarsForAVictoryThreeQuartersSavedAndAllSaved)
{
    const struct
    {
        GameResult result;
        int stars;
    } cases[] = {
        {lost(0, 9, 5400), 0},  // a loss earns nothing
        {lost(9, 9, 5400), 0},  // not even with every human still counted
        {won(1, 9, 600), 1},    // any victory earns one
        {won(6, 9, 600), 1},    // two thirds are not enough for two
        {won(8, 11, 600), 1},   // 72.7 %: just under three quarters
        {won(3, 4, 600), 2},    // exactly three quarters
        {won(9, 12, 600), 2},   // exactly three quarters of a larger map
        {won(10, 11, 600), 2},  // all but one
        {won(4, 4, 600), 3},    // every human saved
        {won(1, 1, 600), 3},    // a single human, saved
        {won(99, 100, 600), 2}, // one lost is enough to miss the third
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::string(c.result.won ? "won " : "lost ") + std::to_string(c.result.humansSaved) + " of " +
                     std::to_string(c.result.startingHumans));
        EXPECT_EQ(c.result.stars(), c.stars);
    }
}
