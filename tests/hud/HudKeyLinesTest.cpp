// SPDX-License-Identifier: GPL-3.0-or-later

// The keys lines the Hud hands its renderer name the keys the player bound.

#include "hud/Hud.hpp"
#include "hud/HudRenderer.hpp"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace
{
/// A renderer that keeps the keys lines it is given and draws nothing.
class KeyLinesKept : public HudRenderer
{
public:
    sf::Vector2u targetSize() const override { return {1024, 768}; }
    void drawTimelineEntry(const TimelineEntry&) override {}
    void drawBuildButton(const BuildButton&) override {}
    void drawReplayLabel(const std::string&, const std::string& keys, sf::Vector2f) override { replayKeys = keys; }
    void drawTitleScreen(const std::string& controls) override { controlsLine = controls; }
    void drawGameOverScreen() override {}
    void drawVictoryScreen() override {}
    void drawEndScreenDetails(const std::vector<std::string>&, const std::vector<std::string>&,
                              const std::vector<EndScreenButton>&, bool, const std::string& keys) override
    {
        endScreenKeys = keys;
    }
    void drawWatchReplayButton(const sf::FloatRect&) override {}
    void drawStars(int, sf::Vector2f, float) override {}

    std::string controlsLine;  ///< The title screen's line of controls
    std::string endScreenKeys; ///< The end screens' keys
    std::string replayKeys;    ///< A watched replay's keys
};

TEST(HudKeyLines, EveryScreenNamesTheBoundKeys)
{
    KeyLinesKept renderer;
    Hud hud(renderer);
    std::ostringstream warnings;
    hud.keys = KeyMap({{"turret", "Q"}, {"again", "A"}, {"next-entry", "N"}, {"quit", "X"}}, warnings);
    ASSERT_EQ(warnings.str(), "");
    hud.draw(Title);
    EXPECT_NE(renderer.controlsLine.find("Q 2 3 build"), std::string::npos) << renderer.controlsLine;
    EXPECT_NE(renderer.controlsLine.find("X quit"), std::string::npos) << renderer.controlsLine;
    for (const GameState end : {GameOver, Victory})
    {
        renderer.endScreenKeys.clear();
        hud.draw(end);
        EXPECT_EQ(renderer.endScreenKeys.find("A: play again"), 0u) << renderer.endScreenKeys;
        EXPECT_NE(renderer.endScreenKeys.find("X: quit"), std::string::npos) << renderer.endScreenKeys;
    }
    hud.replayWatched = true;
    hud.draw(Playing);
    EXPECT_EQ(renderer.replayKeys.find("N: next entry"), 0u) << renderer.replayKeys;
    EXPECT_NE(renderer.replayKeys.find("X: quit"), std::string::npos) << renderer.replayKeys;
}

} // namespace
