// What a watched replay shows on the screen, on the real Application driven one fixed step at a
// time: a map name of any length on its end screen, cut once and not every frame.

#include "ApplicationFixture.hpp"

#include "replay/ReplayReader.hpp"

namespace
{
/// A zombie beside the only human: bitten at once, the game is lost at its first entry.
const char* const QuickLossMap = "5\n1 1 1 1 1\n1 2 3 0 1\n1 0 0 0 1\n1 0 0 0 1\n1 1 1 1 1\n";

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
        ASSERT_TRUE(app->savedReplay());
        Replay replay = ReplayReader::readFile(*app->savedReplay());
        replay.mapName = name;
        app.reset();
        app = std::make_unique<Application>(replay);
        driveClock();
        ASSERT_TRUE(app->watching());
    }
};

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
