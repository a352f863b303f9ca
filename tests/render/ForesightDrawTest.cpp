// SPDX-License-Identifier: GPL-3.0-or-later

// How foresight looks: the mark of a bite the future left behind rings the spot and leaves
// whoever stands there in sight.

#include "RenderFixture.hpp"

#include "render/Palette.hpp"
#include "sim/Creature.hpp"

#include <cmath>

namespace
{
using ForesightDraw = RenderFixture;

TEST_F(ForesightDraw, ABiteMarkRingsTheCreatureStandingThereWithoutHidingIt)
{
    // A creature's picture of the game's own size, round as the game's creatures are: a disc
    // 24 pixels across, whose ink turns with the creature within 13 pixels of its middle.
    sf::Image disc;
    disc.create(24, 24, sf::Color::Transparent);
    unsigned discPixels = 0;
    for (unsigned y = 0; y < 24; ++y)
        for (unsigned x = 0; x < 24; ++x)
            if (std::hypot(x - 11.5f, y - 11.5f) < 12.f)
            {
                disc.setPixel(x, y, testcolors::Human);
                ++discPixels;
            }
    sf::Texture& picture = cache.getTexture("human.png");
    ASSERT_TRUE(picture.loadFromImage(disc));
    const sf::Vector2f spot(300.f, 300.f);
    for (const unsigned seconds : {0u, 4u})
    {
        SCOPED_TRACE(seconds);
        target.clear(testcolors::Floor);
        renderer->drawEntity(Creature(Human, spot), "human.png");
        renderer->drawBiteMark(spot, seconds, 1.f);
        const sf::Image image = capture();

        // Every pixel of the creature shows untouched.
        EXPECT_EQ(countColor(image, testcolors::Human, 288, 288, 312, 312), discPixels);
        // The ring goes round it, all four sides.
        const InkBox ring = colorBox(image, palette::BiteMarkRing);
        ASSERT_FALSE(ring.empty()) << "no ring drawn";
        EXPECT_LT(ring.left, 288u);
        EXPECT_GT(ring.right, 312u);
        EXPECT_LT(ring.top, 288u);
        EXPECT_GT(ring.bottom, 312u);
    }
}
} // namespace
