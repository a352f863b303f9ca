// SPDX-License-Identifier: GPL-3.0-or-later

// What the head-up display's captions say: the price of a jump with its refund, the humans an
// entry left behind held, and the defeat banner's facts, each from the figures it is given.

#include "hud/DefeatBanner.hpp"
#include "hud/JumpCaption.hpp"
#include "hud/LeftBehindCaption.hpp"

#include <gtest/gtest.h>

namespace
{
// The same zero price reads two ways: with nothing to jump to the caption is "Now", while an entry
// ahead is announced as a free replay. A refund is mentioned only when it is above zero, so 0 and
// -10 both leave the price alone.
TEST(JumpCaption, SaysWhatTheJumpDoesAndWhatItTakes)
{
    const struct
    {
        JumpQuote quote;
        bool ahead;
        const char* caption;
    } cases[] = {
        {{false, 0, 0}, false, "Now"},
        {{true, 154, 20}, false, "Jump: 154 gold, 20 refunded"},
        {{true, 22, 0}, false, "Jump: 22 gold"},
        {{true, 44, -10}, false, "Jump: 44 gold"},
        {{true, 0, 0}, true, "Replays the game to here: free"},
    };
    // EXPECT_EQ lets the loop run on after a mismatch, so one run reports every row that is wrong,
    // each told by its caption.
    for (const auto& c : cases)
        EXPECT_EQ(jumpCaption(c.quote, c.ahead), c.caption);
}

// The refund is named even when it exceeds the price, as with 1800 against 418, because it cannot
// help pay for the jump that brings it.
TEST(JumpCaption, AJumpTheGoldDoesNotPayForSaysWhatItNeedsAndWhenTheRefundComes)
{
    const struct
    {
        JumpQuote quote;
        const char* caption;
    } cases[] = {
        {{true, 418, 1800}, "Needs 418 gold; the 1 800 refund comes after the jump"},
        {{true, 704, 40}, "Needs 704 gold; the 40 refund comes after the jump"},
        {{true, 66, 1234567}, "Needs 66 gold; the 1 234 567 refund comes after the jump"},
        {{true, 22, 0}, "Needs 22 gold"},
        {{true, 44, -10}, "Needs 44 gold"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(unaffordableJumpCaption(c.quote), c.caption);
}

TEST(JumpCaption, GroupsThousandsWithASpace)
{
    // The rows sit on both sides of the first separator (999 and 1000) and cover leading groups of
    // one, two and three digits.
    const struct
    {
        unsigned long long number;
        const char* text;
    } cases[] = {{0, "0"},          {999, "999"},        {1000, "1 000"},
                 {12345, "12 345"}, {100000, "100 000"}, {1800000, "1 800 000"}};
    for (const auto& c : cases)
        EXPECT_EQ(groupedNumber(c.number), c.text);
}

TEST(LeftBehindCaption, TellsTheHumansHeldAndThePriceOfTheReplay)
{
    EXPECT_EQ(leftBehindCaption(12, {true, 0, 0}), "Left behind: 12 humans here. Replays from now: free");
    // Only exactly one human takes the singular; zero is plural like twelve.
    EXPECT_EQ(leftBehindCaption(1, {true, 0, 0}), "Left behind: 1 human here. Replays from now: free");
    EXPECT_EQ(leftBehindCaption(0, {true, 0, 0}), "Left behind: 0 humans here. Replays from now: free");
}

TEST(DefeatBanner, SaysWhereHumansAreAliveWhatItCostsAndWhenTheGameEnds)
{
    const struct
    {
        // In order: the first and last entry with humans alive, the lowest price, whether it can
        // be paid, and the steps left. At 60 steps a second the time rounds up: 2519 steps still
        // read 42 s, 61 read 2 s and 1 reads 1 s.
        DefeatOutlook outlook;
        // Whole vectors are compared, so the order and number of lines count too: the outlook
        // without entries must give three lines, not four.
        std::vector<std::string> lines;
    } cases[] = {
        {{12, 15, 44, true, 2520},
         {"Every human is lost", "Humans are alive in entries 12 to 15", "Jump back there from 44 gold",
          "The game ends in 42 s unless you jump back"}},
        {{15, 15, 22, true, 61},
         {"Every human is lost", "Humans are alive in entry 15", "Jump back there for 22 gold",
          "The game ends in 2 s unless you jump back"}},
        {{12, 15, 44, false, 2519},
         {"Every human is lost", "Humans are alive in entries 12 to 15",
          "No jump back there can be paid for (44 gold at least)", "The game ends in 42 s"}},
        {{15, 15, 66, false, 1},
         {"Every human is lost", "Humans are alive in entry 15", "No jump back there can be paid for (66 gold)",
          "The game ends in 1 s"}},
        {{std::nullopt, std::nullopt, 0, false, 179},
         {"Every human is lost", "No entry you can jump back to holds a human", "The game ends in 3 s"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(defeatBannerLines(c.outlook), c.lines);
}
} // namespace
