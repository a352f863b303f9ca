// SPDX-License-Identifier: GPL-3.0-or-later

#include "hud/Hud.hpp"
#include "hud/DefeatBanner.hpp"
#include "render/Renderer.hpp"
#include "resources/ResourceCache.hpp"

#include "support/GameDirectory.hpp"

#include <SFML/Graphics/RenderTexture.hpp>

#include <gtest/gtest.h>

#include <memory>

namespace
{
/// A Hud drawing into an off-screen 1024 x 768 target, with the game's three buttons.
struct HudTest : ::testing::Test
{
    HudTest()
    {
        target.create(1024, 768);
        hud.addBuildButton(4, 0);
        hud.addBuildButton(5, 1);
        hud.addBuildButton(6, 2);
    }

    /// Summaries of recorded entries first..last.
    static std::vector<SnapshotSummary> summaries(int first, int last)
    {
        std::vector<SnapshotSummary> result;
        for (int index = first; index <= last; ++index)
        {
            SnapshotSummary summary;
            summary.index = index;
            summary.recorded = true;
            summary.zombieShare = 0.5f;
            summary.corpseShare = 0.f;
            result.push_back(summary);
        }
        return result;
    }

    GameDirectory directory;
    sf::RenderTexture target;
    ResourceCache cache;
    Renderer renderer{target, cache};
    Hud hud{renderer};
};
} // namespace

TEST_F(HudTest, BuildButtonsAreStackedAtTheRightWithTheirPricesAndPictures)
{
    struct Expected
    {
        int type;
        unsigned cost;
        const char* tooltip;
        float top;
        int pictureTop;
    };
    const Expected expected[] = {
        {4, 40, "Build a turret", 190.f, 0},
        {5, 20, "Build a barricade", 260.f, 50},
        {6, 50, "Build a mine", 330.f, 100},
    };
    ASSERT_EQ(hud.buttons.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i)
    {
        const BuildButton& button = hud.buttons[i];
        EXPECT_EQ(button.type, expected[i].type);
        EXPECT_EQ(button.cost, expected[i].cost);
        EXPECT_EQ(button.tooltip, expected[i].tooltip);
        EXPECT_FALSE(button.selected);
        EXPECT_EQ(button.rect, sf::FloatRect(934.f, expected[i].top, 70.f, 50.f));
        EXPECT_EQ(button.textureRect, sf::IntRect(0, expected[i].pictureTop, 70, 50));
    }

    hud.addBuildButton(9, 3);
    EXPECT_EQ(hud.buttons.back().cost, 0u);
    EXPECT_TRUE(hud.buttons.back().tooltip.empty());
}

TEST_F(HudTest, TheButtonsTellTheRulesOfTheirBuildingsThatLookLikeFaults)
{
    // What each button's hint and the line under its price must say, and must not.
    const struct
    {
        int type;
        const char* note;            ///< Under the price
        std::vector<const char*> in; ///< Said by the hint
    } expected[] = {
        {4, "", {"sees past wall corners", "shots bounce off"}},
        {5, "Bait, not a wall", {"Bait, not a wall", "zombies walk over buildings", "only when no human is near"}},
        {6, "", {"first zombie"}},
    };
    ASSERT_EQ(hud.buttons.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i)
    {
        const BuildButton& button = hud.buttons[i];
        SCOPED_TRACE(button.tooltip);
        EXPECT_EQ(button.type, expected[i].type);
        EXPECT_EQ(button.note, expected[i].note);
        for (const char* words : expected[i].in)
            EXPECT_NE(button.hint.find(words), std::string::npos) << words << " in: " << button.hint;
    }
}

TEST_F(HudTest, OnlyTheBarricadeButtonShowsALineUnderItsPrice)
{
    // Each button drawn alone: under its price, above the next button's texts, only the
    // barricade's says something.
    renderer.lastGold = 100;
    for (const BuildButton& button : hud.buttons)
    {
        SCOPED_TRACE(button.tooltip);
        target.clear();
        renderer.drawBuildButton(button);
        target.display();
        const sf::Image picture = target.getTexture().copyToImage();
        int inked = 0;
        const unsigned left = static_cast<unsigned>(button.rect.left - 2.f * button.rect.width);
        const unsigned top = static_cast<unsigned>(button.rect.top + 42.f);
        for (unsigned y = top; y < top + 20; ++y)
            for (unsigned x = left; x < left + 130; ++x)
                inked += picture.getPixel(x, y) == sf::Color::Black ? 0 : 1;
        if (button.note.empty())
        {
            EXPECT_EQ(inked, 0);
        }
        else
        {
            EXPECT_GT(inked, 40);
        }
    }
}

TEST_F(HudTest, HitTestsTakeLeftAndTopEdgesAndLeaveRightAndBottomEdges)
{
    EXPECT_FALSE(hud.timelineEntryAt({30.f, 720.f}).has_value()); // no bar before the first step

    hud.setTimeline(summaries(2, 50), 34);
    ASSERT_EQ(hud.entries.size(), 49u);
    EXPECT_EQ(hud.entries.front().rect.left, 20.f);
    EXPECT_EQ(hud.entries.back().rect.left + hud.entries.back().rect.width, 1000.f);
    EXPECT_EQ(hud.entries.front().rect.top, 698.f);

    struct Case
    {
        sf::Vector2f point;
        std::optional<int> entry;
        std::optional<int> button;
    };
    const Case cases[] = {
        {{20.f, 698.f}, 2, {}},       // top-left corner of the first entry
        {{39.99f, 757.99f}, 2, {}},   // just inside its bottom-right corner
        {{40.f, 720.f}, 3, {}},       // the right edge of one entry is the left edge of the next
        {{30.f, 758.f}, {}, {}},      // bottom edge
        {{19.99f, 720.f}, {}, {}},    // left of the bar
        {{1000.f, 720.f}, {}, {}},    // right edge of the last entry
        {{999.99f, 697.99f}, {}, {}}, // above the bar
        {{934.f, 190.f}, {}, 4},      // top-left corner of the first button
        {{1003.99f, 239.99f}, {}, 4}, // just inside its bottom-right corner
        {{1004.f, 200.f}, {}, {}},    // right edge
        {{950.f, 240.f}, {}, {}},     // bottom edge, between two buttons
        {{950.f, 260.f}, {}, 5},      //
        {{950.f, 379.99f}, {}, 6},    //
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(hud.timelineEntryAt(c.point), c.entry) << c.point.x << ", " << c.point.y;
        EXPECT_EQ(hud.buildButtonAt(c.point), c.button) << c.point.x << ", " << c.point.y;
    }
}

TEST_F(HudTest, SetTimelineReplacesTheBarAndMarksThePresent)
{
    hud.setTimeline(summaries(1, 5), 3);
    hud.setTimeline(summaries(1, 3), 2);
    ASSERT_EQ(hud.entries.size(), 3u);
    EXPECT_FALSE(hud.entries[0].current);
    EXPECT_TRUE(hud.entries[1].current);
    EXPECT_FALSE(hud.entries[2].current);
    EXPECT_EQ(hud.entries[2].rect.left, 60.f);
}

TEST_F(HudTest, ThePresentEntryIsDrawnOverItsNeighbours)
{
    // The present entry's thick white outline reaches 3 pixels into its right neighbour;
    // drawn last it stays on top, drawn in order the neighbour would cover it.
    for (int current : {1, 2})
    {
        hud.setTimeline(summaries(1, 3), current);
        target.clear(sf::Color::Black);
        hud.draw(Playing);
        target.display();
        const sf::Image image = target.getTexture().copyToImage();
        const float right = hud.entries[static_cast<std::size_t>(current - 1)].rect.left + 20.f;
        const float left = hud.entries[static_cast<std::size_t>(current - 1)].rect.left;
        EXPECT_EQ(image.getPixel(static_cast<unsigned>(right + 1.f), 705), sf::Color::White) << current;
        EXPECT_EQ(image.getPixel(static_cast<unsigned>(left - 2.f), 705), sf::Color::White) << current;
    }
}

TEST_F(HudTest, OverlaysCoverTheButtons)
{
    const auto pixelAtButton = [this](GameState screen)
    {
        target.clear(sf::Color::Black);
        hud.draw(screen);
        target.display();
        return target.getTexture().copyToImage().getPixel(960, 215);
    };
    const sf::Color bare = pixelAtButton(Playing);
    const sf::Color underTitle = pixelAtButton(Title);
    EXPECT_NE(bare, underTitle);
    // The title backdrop lets a tenth of what is under it show through.
    EXPECT_NEAR(underTitle.r, (20 * 230 + bare.r * 25) / 255, 2);
    const sf::Color underGameOver = pixelAtButton(GameOver);
    EXPECT_NEAR(underGameOver.r, (50 * 230 + bare.r * 25) / 255, 2);
}

TEST_F(HudTest, TheEndScreensShowTheStarsEarnedBetweenTheMapsBestAndTheBigText)
{
    // Laid out on the window's size, which the fixture's Hud was made before.
    Hud endScreen(renderer);
    endScreen.mapLines = {"Open halls", "New best result!"};
    endScreen.results = {"Time played: 3:12"};
    // Golden pixels of the end screen, above the big text and below it.
    const auto goldenPixels = [this, &endScreen](bool victory, int stars)
    {
        endScreen.stars = stars;
        target.clear(sf::Color::Black);
        endScreen.draw(victory ? Victory : GameOver);
        target.display();
        const sf::Image image = target.getTexture().copyToImage();
        std::pair<unsigned, unsigned> counts{0, 0};
        for (unsigned y = 0; y < 768; ++y)
            for (unsigned x = 0; x < 1024; ++x)
            {
                const sf::Color pixel = image.getPixel(x, y);
                if (pixel.r > 200 && pixel.g > 140 && pixel.b < 120)
                    (static_cast<float>(y) < endScreen.endScreenStars.y + 20.f ? counts.first : counts.second)++;
            }
        return counts;
    };
    for (const bool victory : {true, false})
    {
        SCOPED_TRACE(victory ? "victory" : "game over");
        const auto none = goldenPixels(victory, 0);
        const auto two = goldenPixels(victory, 2);
        const auto three = goldenPixels(victory, 3);
        EXPECT_EQ(none.first, 0u);
        EXPECT_GT(two.first, 200u);
        EXPECT_NEAR(static_cast<double>(three.first), two.first * 1.5, two.first * 0.1);
        // Nothing golden below the stars: they stand clear of the big text and the figures.
        EXPECT_EQ(three.second, 0u);
    }
    // Above the big text, below the map's best result.
    EXPECT_LT(endScreen.endScreenStars.y + Hud::EndScreenStarSize * 0.5f, 768.f * 0.5f - 20.f);
    EXPECT_GT(endScreen.endScreenStars.y - Hud::EndScreenStarSize * 0.5f, 768.f * 0.5f - 100.f + 32.f + 8.f);
}

TEST_F(HudTest, TheDefeatBannerStandsBesideTheMapClearOfTheMenuTheReplayLabelAndTheBar)
{
    // Laid out for the target as it is now.
    Hud hud(renderer);
    hud.addBuildButton(4, 0);
    hud.addBuildButton(5, 1);
    hud.addBuildButton(6, 2);
    // The map's room is the default map's 690 pixels a side from the top-left corner.
    const sf::FloatRect mapRoom(0.f, 0.f, 690.f, 690.f);
    const sf::FloatRect& banner = hud.defeatBanner;
    const sf::FloatRect& giveUp = hud.giveUpButton;
    // Its outline of 2 pixels too.
    const sf::FloatRect outlined(banner.left - 2.f, banner.top - 2.f, banner.width + 4.f, banner.height + 4.f);
    EXPECT_FALSE(outlined.intersects(mapRoom)) << "the banner hides the map";
    EXPECT_LE(outlined.left + outlined.width, 1024.f);
    for (const BuildButton& button : hud.buttons)
        EXPECT_GT(outlined.top, button.rect.top + button.rect.height) << button.tooltip;
    EXPECT_GT(outlined.top, hud.replayLabel.y + 50.f) << "the replay's label and keys";
    hud.setTimeline(summaries(0, 3), 3);
    for (const TimelineEntry& entry : hud.entries)
        EXPECT_LT(outlined.top + outlined.height, entry.rect.top - 3.f) << "the present entry's outline";
    // The button at its foot, inside it; big enough for the lines above it.
    EXPECT_TRUE(banner.contains(giveUp.left, giveUp.top));
    EXPECT_TRUE(banner.contains(giveUp.left + giveUp.width, giveUp.top + giveUp.height));
    EXPECT_GE(banner.width, 300.f);
    EXPECT_GE(giveUp.top - banner.top, 150.f);
}

TEST_F(HudTest, AVolumeNoticeOnAnEndScreenStandsUnderItsWatchReplayButton)
{
    // Laid out for the target as it is now.
    Hud hud(renderer);
    const sf::FloatRect& button = hud.watchReplayButton;
    ASSERT_GT(button.height, 0.f);
    for (GameState screen : {GameOver, Victory})
    {
        SCOPED_TRACE(screen == GameOver ? "game over" : "victory");
        // Clear of the button and its outline.
        EXPECT_GE(hud.noticeTop(screen), button.top + button.height + 2.f);
        // And well above the end screen's map name, a hundred pixels over the middle.
        EXPECT_LE(hud.noticeTop(screen) + 40.f, 768.f * 0.5f - 100.f - 26.f);
    }
    EXPECT_EQ(hud.noticeTop(Playing), 12.f) << "in play it keeps the top of the map";
}

TEST_F(HudTest, TheDefeatBannersLongestLinesStayInsideIt)
{
    DefeatOutlook outlook;
    outlook.oldestWithHumans = 1234;
    outlook.newestWithHumans = 1267;
    outlook.cheapestJump = 123456;
    outlook.stepsLeft = 1800;
    const Hud hud(renderer);
    for (const bool affordable : {false, true})
    {
        SCOPED_TRACE(affordable);
        outlook.affordable = affordable;
        target.clear(sf::Color::White);
        renderer.drawDefeatBanner(hud.defeatBanner, defeatBannerLines(outlook), hud.giveUpButton, !affordable);
        target.display();
        const sf::Image image = target.getTexture().copyToImage();
        // The banner's dark fill covers where it stands, and the white beside it stays white.
        const sf::FloatRect& banner = hud.defeatBanner;
        const unsigned left = static_cast<unsigned>(banner.left) - 2;
        const unsigned right = static_cast<unsigned>(banner.left + banner.width) + 2;
        const unsigned top = static_cast<unsigned>(banner.top) - 2;
        for (unsigned y = 0; y < 768; ++y)
        {
            for (unsigned x = 0; x < 1024; ++x)
            {
                if (x < left || x >= right || y < top)
                {
                    ASSERT_EQ(image.getPixel(x, y), sf::Color::White) << x << ", " << y;
                }
            }
        }
        // Every line drawn: light ink over most of the lines' band.
        unsigned lit = 0;
        for (unsigned y = top; y < top + 120; ++y)
            for (unsigned x = left; x < right; ++x)
                lit += image.getPixel(x, y).g > 150 ? 1 : 0;
        EXPECT_GT(lit, 1500u);
    }
}
