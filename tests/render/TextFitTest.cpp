// SPDX-License-Identifier: GPL-3.0-or-later

// Texts that would run off their room take smaller type, and past that are cut behind "...":
// large population counts keep every digit inside the window, long map names fit their place.

#include "RenderFixture.hpp"

#include "hud/EndScreenButton.hpp"
#include "hud/KeyLine.hpp"

#include <SFML/Graphics/Text.hpp>

TEST_F(RenderFixture, TextsFitTheirRoom)
{
    const sf::Font& font = cache.getFont("sansation.ttf");
    const struct
    {
        std::string text;
        unsigned size;
        float room;
        std::string fitted;  ///< The text as it fits
        unsigned fittedSize; ///< Its size then
    } cases[] = {
        {"Zombies: 7", 14, 96.f, "Zombies: 7", 14},        // fits as it is
        {"Zombies: 24576", 14, 0.f, "Zombies: 24576", 12}, // smaller, every character kept
        {"A very long map name that goes on and on and on, for ever and ever, and then some more", 26, 280.f, "", 12},
        {"Short", 26, std::numeric_limits<float>::infinity(), "Short", 26},
    };
    // A room of 0 stands for the text's own width in the smallest type: it fits only there.
    const auto widthAt = [&](const std::string& string, unsigned size)
    {
        sf::Text text(string, font, size);
        text.setStyle(sf::Text::Bold);
        return text.getLocalBounds().width;
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.text);
        const float room = c.room > 0.f ? c.room : widthAt(c.text, 12) + 0.5f;
        ASSERT_GT(widthAt(c.text, c.size), c.room > 0.f ? 0.f : room);
        sf::Text text(c.text, font, c.size);
        text.setStyle(sf::Text::Bold);
        Renderer::fitText(text, room);
        EXPECT_LE(text.getLocalBounds().width, room);
        EXPECT_EQ(text.getCharacterSize(), c.fittedSize);
        const std::string fitted = text.getString();
        if (c.fitted.empty())
        {
            // Cut: the start kept, the rest behind an ellipsis.
            ASSERT_GT(fitted.size(), 3u);
            EXPECT_EQ(fitted.substr(fitted.size() - 3), "...");
            EXPECT_EQ(c.text.rfind(fitted.substr(0, fitted.size() - 3), 0), 0u);
        }
        else
            EXPECT_EQ(fitted, c.fitted);
    }
}

TEST_F(RenderFixture, LargePopulationCountsStayInsideTheWindow)
{
    // Where the game draws the population: under the gold, near the window's right edge. The
    // largest map holds 65 536 creatures.
    renderer->drawPopulation(8192, 65536, 16384, {static_cast<float>(Width) - 114.f, 52.f});
    const sf::Image image = capture();
    unsigned lit = 0;
    for (unsigned y = 52; y < 110; ++y)
    {
        for (unsigned x = Width - 30; x < Width; ++x)
            lit += image.getPixel(x, y).r > 128 ? 1 : 0;
        // Nothing reaches the last column: no digit is cut off by the edge.
        EXPECT_LT(image.getPixel(Width - 1, y).r, 60) << y;
    }
    EXPECT_GT(lit, 20u) << "the last digits are not drawn";
}

TEST_F(RenderFixture, ACutKeepsTheLongestStartThatFits)
{
    const sf::Font& font = cache.getFont("sansation.ttf");
    std::string huge;
    while (huge.size() < 200000)
        huge += "Many doors and halls ";
    const struct
    {
        const char* name;
        std::string text;
        float room;
    } cases[] = {
        {"a long map name", "A very long map name that goes on and on and on, for ever and ever", 280.f},
        {"one of 200 000 characters", huge, 984.f},
        {"wide glyphs", std::string(5000, 'W'), 300.f},
        {"spaces and tabs between", "a\tb c\td e\tf g\th i\tj k\tl m\tn o\tp q\tr s\tt", 60.f},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        sf::Text text(sf::String::fromUtf8(c.text.begin(), c.text.end()), font, 26);
        Renderer::fitText(text, c.room);
        EXPECT_EQ(text.getCharacterSize(), 12u);
        EXPECT_LE(text.getLocalBounds().width, c.room);
        const std::string fitted = text.getString();
        ASSERT_GT(fitted.size(), 3u);
        ASSERT_EQ(fitted.substr(fitted.size() - 3), "...");
        const std::string kept = fitted.substr(0, fitted.size() - 3);
        ASSERT_EQ(c.text.rfind(kept, 0), 0u) << "the start is kept";
        // One character more and it would not fit.
        sf::Text longer(c.text.substr(0, kept.size() + 1) + "...", font, 12);
        EXPECT_GT(longer.getLocalBounds().width, c.room);
    }
}

TEST_F(RenderFixture, AMapNameTooLongForTheEndScreenIsCutOnceHoweverManyFramesShowIt)
{
    const std::string name = "Many doors " + std::string(20000, 'o') + "m";
    for (int frame = 0; frame < 5; ++frame)
    {
        target.clear(sf::Color::Black);
        renderer->beginFrame();
        renderer->drawEndScreenDetails({name, "Best: 3 of 10 saved"}, {}, {}, true,
                                       keyLine(EndScreenLine, EndScreenLineBetween, KeyMap()));
        renderer->endFrame();
    }
    // Each of the two lines was fitted once, the first frame.
    EXPECT_EQ(renderer->textsFitted(), 2u);

    // The name stands cut inside the screen, its start shown.
    const sf::Image image = capture();
    const InkBox shown = boxOf(image, [](sf::Color pixel) { return pixel.r > 150; });
    ASSERT_FALSE(shown.empty());
    EXPECT_GE(shown.left, 20u);
    EXPECT_LE(shown.right, Width - 20u);
    EXPECT_GT(shown.right - shown.left, 600u) << "the cut name fills its room";
}
