// What the timeline bar tells of a jump: the price with its refund, and which entries a forward
// jump re-plays.

#include "ApplicationFixture.hpp"

#include "hud/JumpCaption.hpp"

namespace
{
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
    for (const auto& c : cases)
        EXPECT_EQ(jumpCaption(c.quote, c.ahead), c.caption);
}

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
    const struct
    {
        unsigned long long number;
        const char* text;
    } cases[] = {{0, "0"},          {999, "999"},        {1000, "1 000"},
                 {12345, "12 345"}, {100000, "100 000"}, {1800000, "1 800 000"}};
    for (const auto& c : cases)
        EXPECT_EQ(groupedNumber(c.number), c.text);
}

TEST_F(ApplicationFixture, AfterAJumpBackTheEntriesAheadAreMarkedForReplay)
{
    start(roomMap(8));
    clickAt({500.f, 500.f});
    playUntilTick(180 * 4);
    for (const TimelineEntry& entry : app->hud().entries)
        EXPECT_EQ(entry.ahead, entry.summary.index > 4) << entry.summary.index;

    clickOnly(entryCentre(2));
    ASSERT_EQ(app->timeline().current(), 2);
    for (const TimelineEntry& entry : app->hud().entries)
        EXPECT_EQ(entry.ahead, entry.summary.index > 2) << entry.summary.index;

    // An old recording ahead is still previewed, as the future left behind that a jump replays.
    stepWith({move(entryCentre(3).x, entryCentre(3).y)});
    EXPECT_EQ(app->previewedEntry(), 3);
    const std::string caption = app->previewCaption(3);
    EXPECT_EQ(caption.rfind("Left behind: ", 0), 0u) << caption;
    EXPECT_NE(caption.find(" here. Replays from now: free"), std::string::npos) << caption;
}
} // namespace
