// SPDX-License-Identifier: GPL-3.0-or-later

// The futures panel in the real game, driven one fixed step at a time: F2 and its button open and
// close it, play stands still while it is open and the pause the player chose is kept, and the
// moment under the pointer is the one the plot shows there.

#include "ApplicationFixture.hpp"

#include "render/Palette.hpp"
#include "support/TestMaps.hpp"
#include "timeline/TimelineRules.hpp"

#include <fstream>
#include <sstream>

namespace
{
/// The classic map the game ships, with its many humans.
std::string classicMap()
{
    std::ifstream in(GameDirectory::sourceDir() / "TileMap.txt");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

sf::Vector2f centreOf(const sf::FloatRect& rect)
{
    return {rect.left + rect.width / 2.f, rect.top + rect.height / 2.f};
}

class FuturesPanelTest : public ApplicationFixture
{
protected:
    /// Plays the classic map to entry 4, then jumps back to entry 2, leaving entries 3 and 4 behind.
    void playAndJumpBack()
    {
        start(classicMap());
        clickAt({500.f, 500.f});
        playUntilTick(entryStep(4));
        ASSERT_EQ(app->gameState(), Playing);
        clickAt(entryCentre(2));
        ASSERT_EQ(app->timeline().current(), 2);
    }

    void pressF2() { stepWith({keyPress(sf::Keyboard::F2)}); }

    /// Fixed steps of the main loop without input: as many simulation steps as the speed asks,
    /// none while play stands still.
    void loopSteps(unsigned count)
    {
        for (unsigned i = 0; i < count; ++i)
        {
            app->handleEvents({});
            app->advance();
            realTime += TimeStep;
        }
    }
};

TEST_F(FuturesPanelTest, F2OpensThePanelWhichHoldsPlayUntilItIsClosed)
{
    start(classicMap());
    clickAt({500.f, 500.f});
    playUntilTick(100);
    pressF2();
    ASSERT_TRUE(app->futures().isOpen());
    const unsigned held = app->tickCount();
    loopSteps(30);
    EXPECT_EQ(app->tickCount(), held);
    EXPECT_FALSE(app->session().paused()) << "the panel holds play without pausing the game";

    pressF2();
    EXPECT_FALSE(app->futures().isOpen());
    loopSteps(5);
    EXPECT_GT(app->tickCount(), held);
}

TEST_F(FuturesPanelTest, ClosingThePanelKeepsThePauseThePlayerChose)
{
    start(classicMap());
    clickAt({500.f, 500.f});
    playUntilTick(100);
    stepWith({keyPress(sf::Keyboard::Space)});
    ASSERT_TRUE(app->session().paused());
    pressF2();
    pressF2();
    ASSERT_FALSE(app->futures().isOpen());
    EXPECT_TRUE(app->session().paused());
    const unsigned paused = app->tickCount();
    loopSteps(10);
    EXPECT_EQ(app->tickCount(), paused);
}

TEST_F(FuturesPanelTest, ThePanelOpensOnlyInPlay)
{
    start(classicMap());
    pressF2();
    EXPECT_FALSE(app->futures().isOpen()) << "on the title screen";
}

TEST_F(FuturesPanelTest, TheButtonShowsOnceAJumpBackLeftAFutureAndOpensAndClosesThePanel)
{
    start(classicMap());
    clickAt({500.f, 500.f});
    playUntilTick(entryStep(4));
    EXPECT_FALSE(app->futures().buttonShown());
    clickAt(centreOf(FuturesScreen::Button));
    EXPECT_FALSE(app->futures().isOpen()) << "no button to click before a jump back";

    clickAt(entryCentre(2));
    ASSERT_EQ(app->timeline().current(), 2);
    EXPECT_TRUE(app->futures().buttonShown());
    clickAt(centreOf(FuturesScreen::Button));
    ASSERT_TRUE(app->futures().isOpen());
    EXPECT_EQ(app->futures().panel().plot().lines.size(), 2u);

    // A click beside the panel closes it, and is not also a click on the timeline bar.
    clickAt(entryCentre(1));
    EXPECT_FALSE(app->futures().isOpen());
    EXPECT_EQ(app->timeline().current(), 2);
}

TEST_F(FuturesPanelTest, PointingAtAMomentRingsItOnThePlot)
{
    playAndJumpBack();
    pressF2();
    ASSERT_TRUE(app->futures().isOpen());
    // The first line is the future left behind; its last moment is pointed at.
    const FuturesPlot plot = app->futures().panel().plot();
    ASSERT_FALSE(plot.lines.empty());
    ASSERT_FALSE(plot.lines.front().live);
    const std::size_t last = plot.lines.front().moments.size() - 1;
    ASSERT_GE(last, 1u);
    const sf::Vector2f point = app->futures().panel().pointOf(plot.lines.front().moments[last]);
    stepWith({move(point.x + 2.f, point.y + 2.f)});
    ASSERT_TRUE(app->futures().pointed());
    EXPECT_EQ(*app->futures().pointed(), (FuturesPick{0, last}));

    const sf::Image frame = drawnFrame();
    // The ring round the moment pointed at, just off the line's own mark.
    EXPECT_EQ(frame.getPixel(static_cast<unsigned>(point.x), static_cast<unsigned>(point.y - 7.f)),
              palette::FuturesPointed);

    stepWith({move(5.f, 5.f)});
    EXPECT_FALSE(app->futures().pointed());
}
TEST_F(FuturesPanelTest, TheEndScreenPlotsEveryLineAndSaysWhatTheJumpsBackBought)
{
    // Entries 2 and 3 left behind by a jump back to entry 1; then a mine in the zombie's room
    // wins the game.
    start(ApartRoomsMap);
    clickAt({600.f, 500.f});
    playUntilTick(entryStep(3));
    clickAt(entryCentre(1));
    ASSERT_EQ(app->timeline().current(), 1);
    stepWith({keyPress(sf::Keyboard::Num3)});
    clickAt(tileCentre(2, 2));
    ASSERT_EQ(app->world().state.mines.size(), 1u);
    playUntilTick(entryStep(12));
    ASSERT_EQ(app->gameState(), Victory);

    const FuturesPanel& plot = app->ending().futures();
    ASSERT_EQ(plot.plot().lines.size(), 2u);
    EXPECT_TRUE(plot.plot().lines.back().live);
    EXPECT_EQ(app->ending().futuresWords(), "Your 1 jump back saved ...");

    // The line played, bold in its colour, within the free band of the screen: wider than the
    // line left behind drawn over it, which runs at the same height.
    waitOutEndScreenSettleTime();
    const sf::Image frame = drawnFrame();
    const FuturesLine& played = plot.plot().lines.back();
    ASSERT_GE(played.moments.size(), 2u);
    const sf::Vector2f point = (plot.pointOf(played.moments[0]) + plot.pointOf(played.moments[1])) * 0.5f;
    EXPECT_EQ(frame.getPixel(static_cast<unsigned>(point.x), static_cast<unsigned>(point.y + 1.5f)),
              palette::FuturesLive);

    // Once the game without the jump is played out, the next step of the screen fills the line in.
    ASSERT_TRUE(app->session().noJumpGame().waitUntilDone());
    steps(1);
    EXPECT_EQ(app->ending().futuresWords().rfind("Your 1 jump back ", 0), 0u) << app->ending().futuresWords();
    EXPECT_EQ(app->ending().futuresWords().find("..."), std::string::npos) << app->ending().futuresWords();
}

TEST_F(FuturesPanelTest, AClickOnAMomentOfALineLeftBehindEntersItAndClosesThePanel)
{
    playAndJumpBack();
    pressF2();
    const FuturesPlot plot = app->futures().panel().plot();
    ASSERT_EQ(plot.lines.size(), 2u);
    const FuturesLine& left = plot.lines.front();
    ASSERT_FALSE(left.live);
    // Its last moment is entry 4, where play was left; the world there had the humans it counts.
    const FuturesMoment target = left.moments.back();
    ASSERT_TRUE(target.enterable);
    ASSERT_EQ(target.entry, 4);
    clickAt(app->futures().panel().pointOf(target));
    EXPECT_FALSE(app->futures().isOpen());
    EXPECT_EQ(app->timeline().current(), 4);
    EXPECT_EQ(app->session().lastEntering().kind, EnteringOutcome::Kind::Entered);
    EXPECT_EQ(static_cast<int>(app->world().state.humans.size()), target.humans);
    EXPECT_EQ(static_cast<int>(app->world().state.zombies.size()), target.zombies);
}

TEST_F(FuturesPanelTest, AnEntryTheGoldDoesNotPayForIsRefusedInWordsAndThePanelStaysOpen)
{
    // One entry on from the fork, entering costs a jump back of one entry; the gold is spent first.
    playAndJumpBack();
    playUntilTick(entryStep(3));
    stepWith({keyPress(sf::Keyboard::Num1)});
    clickAt(tileCentre(6, 3));
    clickAt(tileCentre(7, 3));
    stepWith({keyPress(sf::Keyboard::Num2)});
    clickAt(tileCentre(9, 3));
    ASSERT_LT(app->world().gold, 22u);
    pressF2();
    const FuturesPlot plot = app->futures().panel().plot();
    ASSERT_FALSE(plot.lines.front().live);
    clickAt(app->futures().panel().pointOf(plot.lines.front().moments.back()));
    EXPECT_TRUE(app->futures().isOpen());
    EXPECT_EQ(app->session().lastEntering().kind, EnteringOutcome::Kind::NotEnoughGold);
    EXPECT_EQ(app->futures().refusal(), "Needs 22 gold to jump back to where this line forked");
    EXPECT_EQ(app->timeline().current(), 3);
}

TEST_F(FuturesPanelTest, AClickOnTheLinePlayedOrBesideTheMomentsEntersNothing)
{
    playAndJumpBack();
    pressF2();
    const FuturesPlot plot = app->futures().panel().plot();
    const FuturesLine& played = plot.lines.back();
    ASSERT_TRUE(played.live);
    clickAt(app->futures().panel().pointOf(played.moments.front()));
    EXPECT_TRUE(app->futures().isOpen());
    clickAt(centreOf(FuturesScreen::Detail));
    EXPECT_TRUE(app->futures().isOpen());
    EXPECT_EQ(app->timeline().current(), 2);
    EXPECT_EQ(app->session().lastEntering().kind, EnteringOutcome::Kind::None);
}

TEST_F(FuturesPanelTest, AWatchedReplayRebuildsItsFuturesWhichThePanelShowsWithoutEnteringThem)
{
    // A jump back from entry 3 to entry 1, then a mine that wins the game.
    start(ApartRoomsMap);
    clickAt({600.f, 500.f});
    playUntilTick(entryStep(3));
    clickAt(entryCentre(1));
    stepWith({keyPress(sf::Keyboard::Num3)});
    clickAt(tileCentre(2, 2));
    playUntilTick(entryStep(12));
    ASSERT_EQ(app->gameState(), Victory);
    const std::vector<FutureBranch> played = app->session().futures().branches();
    ASSERT_EQ(played.size(), 1u);

    waitOutEndScreenSettleTime();
    ASSERT_TRUE(app->apply(Command::of(Command::Kind::WatchReplay)));
    ASSERT_TRUE(app->replays().watching());
    while (app->gameState() == Playing && app->session().futures().branches().empty())
        stepWith({});
    ASSERT_EQ(app->session().futures().branches().size(), 1u);
    EXPECT_EQ(app->session().futures().branches()[0].forkEntry, played[0].forkEntry);

    pressF2();
    ASSERT_TRUE(app->futures().isOpen());
    const FuturesPlot plot = app->futures().panel().plot();
    ASSERT_EQ(plot.lines.size(), 2u);
    const int current = app->timeline().current();
    const unsigned tick = app->tickCount();
    EXPECT_FALSE(app->apply(Command::of(Command::Kind::NextEntry))) << "the panel holds the watched game";
    EXPECT_EQ(app->tickCount(), tick);
    clickAt(app->futures().panel().pointOf(plot.lines.front().moments.back()));
    EXPECT_TRUE(app->futures().isOpen());
    EXPECT_EQ(app->timeline().current(), current);
    EXPECT_EQ(app->session().futures().branches().size(), 1u);
    // Entering through the command path is the player's own play, which a watched game ignores.
    EXPECT_FALSE(app->apply(Command::enterBranch(plot.lines.front().branch, plot.lines.front().moments.back().entry)));
    EXPECT_EQ(app->timeline().current(), current);
}

TEST_F(FuturesPanelTest, AGameWithoutAJumpBackEndsWithOneLineAndSaysSo)
{
    start(HumansOnlyMap);
    clickAt({600.f, 500.f});
    playUntilTick(entryStep(1));
    ASSERT_EQ(app->gameState(), Victory);
    EXPECT_EQ(app->ending().futures().plot().lines.size(), 1u);
    EXPECT_EQ(app->ending().futuresWords(), "You never jumped back");
}
} // namespace
