// SPDX-License-Identifier: GPL-3.0-or-later

// The plot of futures laid out in its rectangle and pointed at: where each moment of each line
// stands, which moment the pointer is on, and what the plot says in words.

#include "hud/FuturesPanel.hpp"
#include "hud/FuturesWords.hpp"
#include "timeline/TimelineRules.hpp"

#include <gtest/gtest.h>

namespace
{
FuturesMoment at(unsigned step, int humans, int entry = 0)
{
    FuturesMoment moment;
    moment.step = step;
    moment.humans = humans;
    moment.zombies = 1;
    moment.entry = entry;
    return moment;
}

/// Two lines of play: the first, left at 0:06, ran on to 0:12 and lost everyone; the second is
/// played now. The plot spans 0:00 to 0:12 (720 steps) and 0 to 20 humans in a 360 x 200 rectangle.
FuturesPlot twoLines()
{
    FuturesLine first;
    first.moments = {at(0, 20), at(360, 10, 2), at(720, 0, 4)};
    first.lost = true;
    first.branch = 1;
    FuturesLine second;
    second.moments = {at(360, 10, 2), at(540, 15, 3)};
    second.forkStep = 360;
    second.live = true;
    return {{first, second}};
}

const sf::FloatRect Area(100.f, 50.f, 360.f, 200.f);

TEST(FuturesPanel, SpansTheLatestMomentAndTheMostHumansAcrossItsRectangle)
{
    FuturesPanel panel(Area);
    panel.setPlot(twoLines());
    EXPECT_EQ(panel.lastStep(), 720u);
    EXPECT_EQ(panel.mostHumans(), 20);
    const struct
    {
        FuturesMoment moment;
        sf::Vector2f point;
    } cases[] = {
        {at(0, 20), {100.f, 50.f}},   // the start with every human: top left
        {at(720, 0), {460.f, 250.f}}, // the end with none: bottom right
        {at(360, 10), {280.f, 150.f}}, {at(540, 15), {370.f, 100.f}},
        {at(180, -3), {190.f, 250.f}}, // never below the bottom edge
    };
    for (const auto& c : cases)
    {
        EXPECT_FLOAT_EQ(panel.pointOf(c.moment).x, c.point.x) << c.moment.step;
        EXPECT_FLOAT_EQ(panel.pointOf(c.moment).y, c.point.y) << c.moment.step;
    }
}

TEST(FuturesPanel, SpansOnlyTheBandOfHumansTheLinesRunThroughButNoLessThanAFew)
{
    const struct
    {
        int fewest;
        int most;
        int bottom;
        int top;
    } cases[] = {
        {28, 34, 28, 34}, // the band the lines run through
        {30, 32, 28, 32}, // a few humans at the least
        {1, 3, 0, 3},     // never below none
        {5, 5, 1, 5},
    };
    for (const auto& c : cases)
    {
        FuturesLine line;
        line.moments = {at(0, c.most), at(360, c.fewest)};
        FuturesPanel panel(Area);
        panel.setPlot({{line}});
        EXPECT_EQ(panel.leastHumans(), c.bottom) << c.fewest << " to " << c.most;
        EXPECT_EQ(panel.mostHumans(), c.top) << c.fewest << " to " << c.most;
        EXPECT_FLOAT_EQ(panel.pointOf(line.moments[0]).y, Area.top);
        EXPECT_FLOAT_EQ(panel.pointOf(line.moments[1]).y, Area.top + Area.height *
                                                                         static_cast<float>(c.top - c.fewest) /
                                                                         static_cast<float>(c.top - c.bottom));
    }
}

TEST(FuturesPanel, AnEmptyOrStillPlotSpansAnEntryAndOneHuman)
{
    FuturesPanel panel(Area);
    panel.setPlot({});
    EXPECT_EQ(panel.lastStep(), StepsPerEntry);
    EXPECT_EQ(panel.mostHumans(), 1);
    EXPECT_FALSE(panel.momentAt({100.f, 250.f}));

    FuturesLine nobody;
    nobody.moments = {at(0, 0)};
    panel.setPlot({{nobody}});
    EXPECT_EQ(panel.pointOf(nobody.moments[0]), sf::Vector2f(100.f, 250.f));
    ASSERT_TRUE(panel.momentAt({100.f, 250.f}));
}

TEST(FuturesPanel, PointsAtTheNearestMomentWithinReach)
{
    FuturesPanel panel(Area);
    panel.setPlot(twoLines());
    const float reach = FuturesPanel::PickRadius;
    const struct
    {
        const char* name;
        sf::Vector2f point;
        std::optional<FuturesPick> pick;
    } cases[] = {
        {"on the first line's start", {100.f, 50.f}, FuturesPick{0, 0}},
        {"within reach of the lost end", {460.f - reach, 250.f}, FuturesPick{0, 2}},
        {"just out of reach of the lost end", {460.f - reach - 0.5f, 250.f}, std::nullopt},
        {"on the played line's last moment", {372.f, 103.f}, FuturesPick{1, 1}},
        {"between two moments, far from both", {325.f, 200.f}, std::nullopt},
        // The fork is a moment of both lines: the line listed first wins.
        {"on the fork", {281.f, 149.f}, FuturesPick{0, 1}},
        {"far outside the plot", {900.f, 600.f}, std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(panel.momentAt(c.point), c.pick) << c.name;
}

TEST(FuturesPanel, NamesTheLinesAndSaysHowEachEnded)
{
    const FuturesPlot plot = twoLines();
    EXPECT_EQ(futuresLineName(plot, 0), "Line 1");
    EXPECT_EQ(futuresLineName(plot, 1), "Line 2 (playing)");
    EXPECT_EQ(futuresEndLabel(plot.lines[0]), "lost at 0:12");
    EXPECT_EQ(futuresEndLabel(plot.lines[1]), "");
    // The plot names each end as the words below it name the lines.
    EXPECT_EQ(futuresEndCaption(plot, 0), "Line 1: lost at 0:12");
    EXPECT_EQ(futuresEndCaption(plot, 1), "");
    EXPECT_EQ(futuresEndCaption(plot, 2), "");

    FuturesLine left = plot.lines[0];
    left.lost = false;
    EXPECT_EQ(futuresEndLabel(left), "last entry 4");
    left.moments.back().entry = 0;
    EXPECT_EQ(futuresEndLabel(left), "last at 0:12");

    EXPECT_EQ(futuresMomentSummary(plot, {1, 1}), "Line 2 (playing) at 0:09: 15 humans, 1 zombie, 0 corpses");
    EXPECT_EQ(futuresMomentSummary(plot, {0, 9}), "");
}

TEST(FuturesPanel, SaysWhichLineSavedTheMostHumansByItsEnd)
{
    FuturesPlot plot = twoLines();
    EXPECT_EQ(futuresBestLine(plot), "Line 2 (playing) saved the most humans: 15 at 0:09");
    // As many as the first line saved: the first stays the best.
    plot.lines[0].moments.back().humans = 15;
    EXPECT_EQ(futuresBestLine(plot), "Line 1 saved the most humans: 15 at 0:12");
    plot.lines[0].moments.back().humans = 16;
    EXPECT_EQ(futuresBestLine(plot), "Line 1 saved the most humans: 16 at 0:12");
    EXPECT_EQ(futuresBestLine({}), "");

    // Of lines that end with as many, the one that kept them longer, whichever comes first.
    FuturesPlot alike = twoLines();
    alike.lines[0].moments.back() = at(360, 15, 2);
    EXPECT_EQ(futuresBestLine(alike), "Line 2 (playing) saved the most humans: 15 at 0:09");
    std::swap(alike.lines[0], alike.lines[1]);
    EXPECT_EQ(futuresBestLine(alike), "Line 1 (playing) saved the most humans: 15 at 0:09");

    // The line played, just back from a line left that was not lost, has lost no one since: it
    // counts only once it has gone as far.
    const struct
    {
        unsigned playedTo;
        const char* words;
    } behind[] = {
        {540, "Line 1 saved the most humans: 12 at 0:21"},
        {1260, "Line 1 saved the most humans: 12 at 0:21"},
        {1440, "Line 2 (playing) saved the most humans: 12 at 0:24"},
    };
    for (const auto& c : behind)
    {
        FuturesPlot tried = twoLines();
        tried.lines[0].lost = false;
        tried.lines[0].moments.back() = at(1260, 12, 7);
        tried.lines[1].moments.back() = at(c.playedTo, c.playedTo < 1260 ? 15 : 12);
        EXPECT_EQ(futuresBestLine(tried), c.words) << c.playedTo;
    }
}

TEST(FuturesPanel, SaysWhatTheJumpsBackBoughtOnceKnownAndWaitsForItMeanwhile)
{
    JumpWorth known;
    known.known = true;
    known.jumpsBack = 3;
    known.words = "Your 3 jumps back saved 5 humans";
    EXPECT_EQ(jumpWorthLine(known), "Your 3 jumps back saved 5 humans");
    const struct
    {
        int jumps;
        const char* line;
    } pending[] = {{3, "Your 3 jumps back saved ..."}, {1, "Your 1 jump back saved ..."}};
    for (const auto& c : pending)
    {
        JumpWorth worth;
        worth.jumpsBack = c.jumps;
        EXPECT_EQ(jumpWorthLine(worth), c.line);
    }
}

TEST(FuturesPanel, SaysWhyALineCannotBeEnteredOrWhatEnteringCosts)
{
    using Kind = EnteringOutcome::Kind;
    const struct
    {
        EnteringOutcome outcome;
        const char* words;
    } cases[] = {
        {{Kind::Entered, PlacementCheck::Allowed, 0, 44}, "Click to enter here: 44 gold"},
        {{Kind::Entered, PlacementCheck::Allowed, 0, 0}, "Click to enter here: free"},
        {{Kind::NotEnoughGold, PlacementCheck::Allowed, 0, 66}, "Needs 66 gold to jump back to where this line forked"},
        {{Kind::ForkForgotten, PlacementCheck::Allowed, 0, 0},
         "The timeline no longer keeps the entry this line forked at"},
        {{Kind::BuildingRefused, PlacementCheck::NotEnoughGold, 5, 0},
         "Stopped at entry 5: a building could not be placed again (Not enough gold)"},
        {{Kind::Stopped, PlacementCheck::Allowed, 0, 0}, "The game ended on the way"},
        {{Kind::None, PlacementCheck::Allowed, 0, 0}, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(enteringWords(c.outcome), c.words);
}
} // namespace
