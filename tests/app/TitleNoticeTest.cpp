// SPDX-License-Identifier: GPL-3.0-or-later

// What the title screen shows of the keys that change the sound, on the real Application driven
// one fixed step at a time: M shows "Muted" as it does in play, and a volume just changed shows
// clear of the title screen's own texts.

#include "ApplicationFixture.hpp"

#include "render/Palette.hpp"
#include "support/PlayScreen.hpp"

#include <SFML/Audio/Listener.hpp>

namespace
{
/// A small map in the top-left corner: the middle of the title screen shows its texts alone.
const char* const SmallMap = "5\n1 1 1 1 1\n1 2 0 0 1\n1 0 0 0 1\n1 0 0 3 1\n1 1 1 1 1\n";

class TitleNotice : public ApplicationFixture
{
protected:
    void TearDown() override { sf::Listener::setGlobalVolume(100.f); }

    /// Where the status labels stand.
    sf::IntRect labels() const
    {
        const sf::Vector2f corner = app->hud().statusLabels;
        return {static_cast<int>(corner.x), static_cast<int>(corner.y), 90, 18};
    }
};

TEST_F(TitleNotice, MOnTheTitleScreenShowsMutedWhereThePlayScreenShowsIt)
{
    start(SmallMap);
    ASSERT_EQ(app->gameState(), Title);
    EXPECT_EQ(pixelsNear(drawnFrame(), labels(), palette::LabelText, 10), 0);

    stepWith({keyPress(sf::Keyboard::M)});
    ASSERT_TRUE(app->preferences().muted());
    const int title = pixelsNear(drawnFrame(), labels(), palette::LabelText, 10);
    EXPECT_GT(title, 10) << "no label on the title screen";

    // The same label, at the same place, once play starts.
    clickAt({600.f, 500.f});
    ASSERT_EQ(app->gameState(), Playing);
    EXPECT_GT(pixelsNear(drawnFrame(), labels(), palette::LabelText, 10), 10);

    stepWith({keyPress(sf::Keyboard::M)});
    EXPECT_EQ(pixelsNear(drawnFrame(), labels(), palette::LabelText, 10), 0);
}

TEST_F(TitleNotice, AVolumeChangedOnTheTitleScreenShowsClearOfItsTexts)
{
    start(SmallMap);
    ASSERT_EQ(app->gameState(), Title);
    const sf::Image before = drawnFrame();
    stepWith({keyPress(sf::Keyboard::Hyphen)});
    ASSERT_TRUE(app->preferences().volumeNote());
    const sf::Image after = drawnFrame();

    // The notice is all that changed; where it stands the title screen showed nothing but its
    // backdrop: no text lies under it.
    unsigned left = ~0u, top = ~0u, right = 0, bottom = 0;
    for (unsigned y = 0; y < before.getSize().y; ++y)
    {
        for (unsigned x = 0; x < before.getSize().x; ++x)
        {
            if (near(before.getPixel(x, y), after.getPixel(x, y), 8))
                continue;
            left = std::min(left, x);
            top = std::min(top, y);
            right = std::max(right, x + 1);
            bottom = std::max(bottom, y + 1);
        }
    }
    ASSERT_GT(right, left) << "no notice shown";
    EXPECT_GT(right - left, 100u);
    const sf::IntRect area(static_cast<int>(left) - 4, static_cast<int>(top) - 4, static_cast<int>(right - left) + 8,
                           static_cast<int>(bottom - top) + 8);
    const int covered = area.width * area.height - pixelsNear(before, area, TitleOverBlack, 3);
    EXPECT_EQ(covered, 0) << "the notice covers the title screen's texts";
}
} // namespace
