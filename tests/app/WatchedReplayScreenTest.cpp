// SPDX-License-Identifier: GPL-3.0-or-later

// What a watched replay shows on the screen, on the real Application driven one fixed step at a
// time: that it is a replay, with the keys it answers, a build menu greyed out and no offer to
// give up; and a map name of any length on its end screen, cut once and not every frame.

#include "ApplicationFixture.hpp"

#include "hud/KeyLine.hpp"
#include "render/Palette.hpp"
#include "replay/ReplayReader.hpp"
#include "support/PlayScreen.hpp"
#include "support/TestMaps.hpp"

namespace
{
class WatchedReplayScreen : public ApplicationFixture
{
protected:
    /// Plays the quick loss, then opens the game on its replay, renamed, as `--replay` does.
    void watchQuickLossNamed(const std::string& name)
    {
        start(QuickLossMap);
        clickAt({600.f, 500.f});
        playUntilTick(StepsPerEntry);
        ASSERT_EQ(app->gameState(), GameOver);
        ASSERT_TRUE(app->ending().savedReplay());
        Replay replay = ReplayReader::readFile(*app->ending().savedReplay());
        replay.mapName = name;
        app.reset();
        app = std::make_unique<Application>(replay);
        driveClock();
        ASSERT_TRUE(app->replays().watching());
    }
};

TEST_F(WatchedReplayScreen, AWatchedReplaySaysSoUnderTheBuildMenuWhichIsGreyedOut)
{
    // Each frame once the human is bitten, before the game ends.
    start(QuickLossMap);
    clickAt({600.f, 500.f});
    while (!app->world().state.humans.empty() && app->gameState() == Playing)
        stepWith({});
    const unsigned bitten = app->tickCount();
    ASSERT_LT(bitten + 10, StepsPerEntry);
    steps(5);
    const sf::Image played = drawnFrame();
    playUntilTick(StepsPerEntry);
    ASSERT_EQ(app->gameState(), GameOver);
    waitOutEndScreenSettleTime();
    app->apply(Command::of(Command::Kind::WatchReplay));
    ASSERT_TRUE(app->replays().watching());
    playUntilTick(bitten + 5);
    ASSERT_TRUE(app->world().state.humans.empty());
    const sf::Image watched = drawnFrame();

    // The label in the game's blue, and its keys, under the build menu where play shows nothing.
    const sf::Vector2f corner = app->hud().replayLabel;
    const sf::IntRect label(static_cast<int>(corner.x), static_cast<int>(corner.y), 220, 50);
    const BuildButton& lowest = app->hud().buttons.back();
    EXPECT_GE(corner.y, lowest.rect.top + lowest.rect.height);
    EXPECT_EQ(pixelsNear(played, label, palette::Accent, 10), 0);
    EXPECT_GT(pixelsNear(watched, label, palette::Accent, 10), 40) << "no label";
    EXPECT_GT(pixelsNear(watched, {label.left, label.top + 30, label.width, 20}, palette::HintText, 40), 40)
        << "no keys under the label";

    // The defeat banner of the lost human offers to give up in play, and not in a watched game,
    // which its recording alone plays.
    const sf::FloatRect& giveUp = app->hud().giveUpButton;
    const sf::IntRect button(static_cast<int>(giveUp.left), static_cast<int>(giveUp.top),
                             static_cast<int>(giveUp.width), static_cast<int>(giveUp.height));
    EXPECT_GT(pixelsNear(played, button, palette::GiveUpFill, 6), 1000) << "no Give up in play";
    EXPECT_EQ(pixelsNear(watched, button, palette::GiveUpFill, 6), 0);

    // Every button's picture darker and its texts grey, though the gold affords it.
    for (const BuildButton& button : app->hud().buttons)
    {
        SCOPED_TRACE(button.tooltip);
        ASSERT_LE(button.cost, app->world().gold);
        const sf::IntRect picture(static_cast<int>(button.rect.left), static_cast<int>(button.rect.top),
                                  static_cast<int>(button.rect.width), static_cast<int>(button.rect.height));
        const auto brightness = [&](const sf::Image& image)
        {
            long sum = 0;
            for (int y = picture.top; y < picture.top + picture.height; ++y)
                for (int x = picture.left; x < picture.left + picture.width; ++x)
                {
                    const sf::Color pixel = image.getPixel(static_cast<unsigned>(x), static_cast<unsigned>(y));
                    sum += pixel.r + pixel.g + pixel.b;
                }
            return sum;
        };
        EXPECT_LT(brightness(watched) * 2, brightness(played));
        const sf::IntRect texts(static_cast<int>(button.rect.left - 2.f * button.rect.width),
                                static_cast<int>(button.rect.top), 130, 40);
        EXPECT_GT(pixelsNear(watched, texts, palette::Grey, 6), 30);
        EXPECT_LT(pixelsNear(watched, texts, palette::Grey, 6) * 3, pixelsChanged(played, watched, texts, 4) * 4)
            << "the texts are not greyed";
    }
}

TEST_F(WatchedReplayScreen, TheKeysTheReplayNamesDoWhatItSays)
{
    // "Right: next entry", "T: take over", then "Esc: quit".
    ASSERT_NO_FATAL_FAILURE(watchQuickLossNamed("Quick loss"));
    ASSERT_EQ(ReplayLine.size(), 3u);
    for (const sf::Keyboard::Key key : app->hud().keys.namedKeys(ReplayLine[0].actions[0]))
    {
        EXPECT_NE(keyLine(ReplayLine, ReplayLineBetween, app->hud().keys).find(keyName(key) + ": next entry"),
                  std::string::npos);
        const unsigned before = app->tickCount();
        app->handleEvents({keyPress(key)});
        EXPECT_GT(app->tickCount(), before);
    }
    EXPECT_EQ(app->gameState(), GameOver) << "the quick loss ends at its first entry";
    // Watched again and taken over: the game is the player's, paused.
    for (const sf::Keyboard::Key key : app->hud().keys.namedKeys(ReplayLine[1].actions[0]))
    {
        ASSERT_NO_FATAL_FAILURE(watchQuickLossNamed("Quick loss"));
        EXPECT_NE(keyLine(ReplayLine, ReplayLineBetween, app->hud().keys).find(keyName(key) + ": take over"),
                  std::string::npos);
        app->handleEvents({keyPress(key)});
        EXPECT_FALSE(app->replays().watching());
        EXPECT_TRUE(app->session().paused());
    }
    // Watched again, and left while it plays.
    ASSERT_NO_FATAL_FAILURE(watchQuickLossNamed("Quick loss"));
    for (const sf::Keyboard::Key key : app->hud().keys.namedKeys(ReplayLine[2].actions[0]))
    {
        EXPECT_NE(keyLine(ReplayLine, ReplayLineBetween, app->hud().keys).find(keyName(key) + ": quit"),
                  std::string::npos);
        app->handleEvents({keyPress(key)});
        EXPECT_FALSE(app->window().isOpen());
    }
}

TEST_F(WatchedReplayScreen, AMapNameOf200000CharactersIsCutOnceAndEscapeQuitsItsEndScreen)
{
    ASSERT_NO_FATAL_FAILURE(watchQuickLossNamed(std::string(200000, 'M')));
    playUntilTick(StepsPerEntry);
    ASSERT_EQ(app->gameState(), GameOver);
    waitOutEndScreenSettleTime();

    drawnFrame();
    const std::size_t fitted = app->renderer().textsFitted();
    EXPECT_GE(fitted, 1u);
    for (int frame = 0; frame < 3; ++frame)
        drawnFrame();
    EXPECT_EQ(app->renderer().textsFitted(), fitted) << "the name is cut again every frame";

    stepWith({keyPress(sf::Keyboard::Escape)});
    EXPECT_FALSE(app->window().isOpen());
}
} // namespace
