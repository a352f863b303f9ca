// SPDX-License-Identifier: GPL-3.0-or-later

#include "RenderFixture.hpp"
#include "render/Palette.hpp"

#include "hud/BuildButton.hpp"
#include "hud/KeyLine.hpp"
#include "hud/TimelineEntry.hpp"
#include "sim/Creature.hpp"
#include "sim/TileMap.hpp"
#include "sim/TimeStep.hpp"

#include <cmath>
#include <cstdlib>
#include <limits>

using RendererDraw = RenderFixture;

namespace
{
/// True when each channel differs by at most one (blending rounds either way on some drivers).
bool nearColor(sf::Color a, sf::Color b)
{
    // Colour channels are 8-bit and widen to int before the subtraction, so 17 - 18 gives -1 and
    // not a wrapped 255. Alpha is left out of the comparison.
    return std::abs(a.r - b.r) <= 1 && std::abs(a.g - b.g) <= 1 && std::abs(a.b - b.b) <= 1;
}

// What an entry's rectangle shows where no bar covers it. The comparison with it is exact, so any
// bar drawn over the area lowers the count.
const sf::Color EntryFill(150, 150, 150);
} // namespace

TEST_F(RendererDraw, TilesShowBlockOnlyForWallsAndStartAtTheTopLeft)
{
    // Codes 0, 2 to 6 and anything else are floor; only 1 is a wall.
    TileMap map;
    // The side and the number of codes must agree: a side of 4 needs 16 codes, stored row by row
    // from the top.
    map.side = 4;
    map.tiles = {1, 0, 2, 3, 4, 5, 6, 7, 1, 99, 1, 0, 0, 1, 0, 1};
    renderer->drawTileMap(map);
    const sf::Image image = capture();

    for (unsigned r = 0; r < 4; ++r)
        for (unsigned c = 0; c < 4; ++c)
        {
            // Each tile is sampled at its centre, well away from its neighbours. Index 9, for
            // example, is row 2, column 1: its code 99 is read at pixel (45, 75) and must be
            // floor.
            const sf::Color expected = map.tiles[r * 4 + c] == 1 ? testcolors::Block : testcolors::Floor;
            EXPECT_EQ(image.getPixel(c * 30 + 15, r * 30 + 15), expected) << "tile " << c << ", " << r;
        }
    // Tile (0, 0) ends at x = 30, where the floor of tile (1, 0) begins; nothing beyond the map.
    EXPECT_EQ(image.getPixel(29, 0), testcolors::Block);
    EXPECT_EQ(image.getPixel(30, 0), testcolors::Floor);
    // Four tiles of 30 pixels cover 0 to 119, so 120 is the first pixel outside in either
    // direction.
    EXPECT_EQ(image.getPixel(120, 15), sf::Color::Black);
    EXPECT_EQ(image.getPixel(15, 120), sf::Color::Black);
    // Tiles lie edge to edge, and smoothing would blend texels where the hard borders checked
    // above are expected. The cache is the one the renderer draws from, so this reads the setting
    // as it stands after the draw.
    EXPECT_FALSE(cache.getTexture("floor.png").isSmooth());
}

TEST_F(RendererDraw, EmptyMapDrawsNothing)
{
    // A default-constructed map must be accepted without any set-up. The target was cleared to
    // black in SetUp, so a single drawn pixel would make the box non-empty.
    renderer->drawTileMap(TileMap());
    EXPECT_TRUE(inkBox(capture()).empty());
}

TEST_F(RendererDraw, EntityIsCentredOnItsPositionRoundedDown)
{
    // This texture is not among those SetUp writes. The file has to exist before drawEntity asks
    // for it by name. Its odd width shows which way half a pixel is rounded.
    writeTexture("wide.png", {31, 10}, sf::Color(250, 100, 10));
    Creature human(Human, {200.f, 200.f});
    renderer->drawEntity(human, "human.png");
    Creature wide(Human, {400.f, 300.f});
    renderer->drawEntity(wide, "wide.png");
    const sf::Image image = capture();

    // 20 x 20: from 10 left of the centre to 10 right of it.
    EXPECT_EQ(image.getPixel(200, 200), testcolors::Human);
    // The square covers 190 to 209 on both axes, so these are its first and last pixels, and the
    // three black probes after them lie one pixel outside.
    EXPECT_EQ(image.getPixel(190, 190), testcolors::Human);
    EXPECT_EQ(image.getPixel(209, 209), testcolors::Human);
    EXPECT_EQ(image.getPixel(189, 200), sf::Color::Black);
    EXPECT_EQ(image.getPixel(210, 200), sf::Color::Black);
    EXPECT_EQ(image.getPixel(200, 210), sf::Color::Black);

    // 31 wide: origin 15, so 15 pixels to the left and 16 to the right.
    EXPECT_EQ(image.getPixel(385, 300), sf::Color(250, 100, 10));
    // 400 - 15 = 385 is the first column, and 385 + 31 = 416 is the first one past the picture,
    // which leaves 415 as the last.
    EXPECT_EQ(image.getPixel(415, 300), sf::Color(250, 100, 10));
    EXPECT_EQ(image.getPixel(384, 300), sf::Color::Black);
    EXPECT_EQ(image.getPixel(416, 300), sf::Color::Black);
    // Unlike the floor tiles, entity textures are expected to be filtered, since entities are
    // drawn at arbitrary headings.
    EXPECT_TRUE(cache.getTexture("human.png").isSmooth());
}

TEST_F(RendererDraw, EntityTurnsClockwiseToItsHeading)
{
    writeTexture("long.png", {20, 6}, sf::Color(250, 100, 10));
    // The three headings are the same direction, a whole turn apart, so values outside 0 to 360
    // must give the same picture.
    for (float heading : {90.f, 450.f, -270.f})
    {
        SCOPED_TRACE(heading);
        // The target keeps everything drawn on it. Without clearing, the bar from the previous
        // heading would satisfy the checks even if this draw did nothing.
        target.clear();
        Creature creature(Zombie, {600.f, 300.f}, heading);
        renderer->drawEntity(creature, "long.png");
        const sf::Image image = capture();
        // Turned a quarter, the 20 x 6 bar stands upright and covers about y 290 to 310 and x 597
        // to 603. Both probes here are near its ends, where an unturned bar, only 6 pixels tall,
        // would not reach.
        EXPECT_EQ(image.getPixel(600, 291), sf::Color(250, 100, 10));
        EXPECT_EQ(image.getPixel(600, 308), sf::Color(250, 100, 10));
        // An unturned bar would span x 590 to 610 and cover this pixel and the next.
        EXPECT_EQ(image.getPixel(608, 300), sf::Color::Black);
        EXPECT_EQ(image.getPixel(592, 300), sf::Color::Black);
    }
}

TEST_F(RendererDraw, GoldTextStandsAtItsPlaceAndIsRemembered)
{
    // Zero is still written out as a digit, so the picture must not stay empty.
    renderer->drawGold(0, {924.f, 10.f});
    EXPECT_EQ(renderer->lastGold, 0u);
    sf::Image image = capture();
    InkBox box = inkBox(image);
    // This has to stop the test before the bounds are compared: an empty box has left and top at
    // the largest unsigned value and right and bottom at 0, so all four checks below would pass on
    // it.
    ASSERT_FALSE(box.empty());
    // Bold glyphs may reach a pixel or two left of the pen position.
    EXPECT_GE(box.left, 922u);
    EXPECT_GE(box.top, 10u);
    EXPECT_LE(box.bottom, 34u);
    EXPECT_LE(box.right, 1000u);
    // Only pixels of pure white count, which means the solid inside of the glyphs and not their
    // blended edges.
    EXPECT_GT(countColor(image, sf::Color::White, 924, 10, 1024, 34), 0u);

    // Clearing removes the first text, so the second box measures the new one alone, while `box`
    // still holds the old extent.
    target.clear();
    renderer->drawGold(1234567, {924.f, 10.f});
    EXPECT_EQ(renderer->lastGold, 1234567u);
    EXPECT_GT(inkBox(capture()).right, box.right) << "more digits, longer text";
}

TEST_F(RendererDraw, JumpCostTextHasItsColourAndLeavesTheGoldAlone)
{
    // 33 differs from the cost of 0 drawn next, so a renderer that stored the cost as the last
    // gold would be noticed. That matters because drawBuildButton judges what is affordable by
    // this value.
    renderer->lastGold = 33;
    renderer->drawJumpCost(0, {884.f, 30.f});
    EXPECT_EQ(renderer->lastGold, 33u);
    const sf::Image image = capture();
    const InkBox box = inkBox(image);
    ASSERT_FALSE(box.empty());
    EXPECT_GE(box.left, 882u);
    EXPECT_GE(box.top, 30u);
    EXPECT_LE(box.bottom, 54u);
    EXPECT_GT(countColor(image, sf::Color(140, 105, 215), 884, 30, 1024, 54), 0u);
}

TEST_F(RendererDraw, TimelineEntryOutlineShowsWhetherItIsCurrent)
{
    TimelineEntry current;
    current.rect = {20.f, 698.f, 20.f, 60.f};
    current.current = true;
    current.summary.index = 3;
    // Copying first means the two entries differ only in position and in the `current` flag, so
    // the flag alone accounts for the different outlines.
    TimelineEntry past = current;
    past.rect.left = 100.f;
    past.current = false;
    renderer->drawTimelineEntry(current);
    renderer->drawTimelineEntry(past);
    const sf::Image image = capture();

    // The current entry: white, 3 pixels outside its rectangle.
    EXPECT_EQ(image.getPixel(17, 730), sf::Color::White);
    EXPECT_EQ(image.getPixel(19, 730), sf::Color::White);
    EXPECT_EQ(image.getPixel(16, 730), sf::Color::Black);
    EXPECT_EQ(image.getPixel(30, 695), sf::Color::White);
    // The rectangle spans x 20 to 39, so on the right the outline takes up 40 to 42. Above, it
    // takes up y 695 to 697, of which the line before probes the outermost row.
    EXPECT_EQ(image.getPixel(42, 730), sf::Color::White);
    // Any other: grey, 1 pixel.
    EXPECT_EQ(image.getPixel(99, 730), palette::Grey);
    EXPECT_EQ(image.getPixel(98, 730), sf::Color::Black);
    EXPECT_EQ(image.getPixel(120, 730), palette::Grey);
    EXPECT_EQ(image.getPixel(121, 730), sf::Color::Black);
}

TEST_F(RendererDraw, EntryWithoutSharesShowsFrameAndNumberOnly)
{
    struct Case
    {
        const char* name;
        bool recorded;
        float share;
    };
    // Every ordered comparison with NaN is false, so a check such as share > 0 and its opposite
    // share <= 0 both fail. The drawing must still come out without bars.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // A placeholder, and a recording of a world without creatures (0 / 0 shares).
    for (const Case& c : {Case{"placeholder", false, 0.4f}, Case{"no creatures", true, nan}})
    {
        SCOPED_TRACE(c.name);
        target.clear();
        TimelineEntry entry;
        entry.rect = {100.f, 698.f, 20.f, 60.f};
        entry.summary.index = -7;
        entry.summary.recorded = c.recorded;
        entry.summary.zombieShare = c.share;
        entry.summary.corpseShare = c.share;
        renderer->drawTimelineEntry(entry);
        const sf::Image image = capture();

        // The bar area is x 100 to 119 and y 713 to 757. All 900 pixels must keep the exact fill,
        // so even a bar one row high would fail.
        EXPECT_EQ(countColor(image, EntryFill, 100, 713, 120, 758), 20u * 45u) << "bar area untouched";
        unsigned ink = 0;
        // The number sits in the 15 rows above the bars. A pixel counts as ink when its red is
        // below 75, half of the fill's 150, so faint glyph edges are ignored. The outline lies
        // outside the rectangle and is not counted.
        for (unsigned y = 698; y < 713; ++y)
            for (unsigned x = 100; x < 120; ++x)
                ink += image.getPixel(x, y).r < 75;
        EXPECT_GT(ink, 0u) << "the number, dark on the frame's fill";
    }
}

TEST_F(RendererDraw, RecordedEntryStacksCorpseZombieAndHumanBars)
{
    struct Case
    {
        float corpseShare;
        float zombieShare;
        // The row to sample. It must fall inside the bar under test: with shares 0.05 and 0.9 the
        // zombie bar runs from about 715 to 756, so 740 is well within it.
        unsigned probeY;
        sf::Color expected;
    };
    // Bars start at y = 713 and are 45 pixels tall in all.
    const Case cases[] = {
        {0.2f, 0.4f, 717, sf::Color(15, 0, 0)},    // corpse bar: 713 to 722
        {0.2f, 0.4f, 731, sf::Color(255, 100, 0)}, // zombie bar: 722 to 740
        {0.2f, 0.4f, 749, sf::Color(0, 100, 150)}, // human bar: 740 to 758
        {0.f, 0.f, 713, sf::Color(0, 100, 150)},   // only humans: the whole area
        {0.f, 0.f, 757, sf::Color(0, 100, 150)},
        {0.f, 0.2f, 717, sf::Color(255, 150, 0)}, // a quarter of the way to red
        {0.f, 0.8f, 740, sf::Color(255, 0, 0)},   // red from 0.8 on
        {0.05f, 0.9f, 740, sf::Color(255, 0, 0)},
        {0.f, 1.f, 740, sf::Color(255, 0, 0)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.corpseShare << ", " << c.zombieShare << " at y " << c.probeY);
        target.clear();
        TimelineEntry entry;
        entry.rect = {100.f, 698.f, 20.f, 60.f};
        entry.summary.recorded = true;
        entry.summary.corpseShare = c.corpseShare;
        entry.summary.zombieShare = c.zombieShare;
        renderer->drawTimelineEntry(entry);
        const sf::Image image = capture();
        // Columns 101 and 118 are one pixel in from either side of the 20 pixel wide entry, so the
        // two checks together show that the bar spans its width.
        EXPECT_EQ(image.getPixel(101, c.probeY), c.expected);
        EXPECT_EQ(image.getPixel(118, c.probeY), c.expected);
    }
}

// A button is affordable when its cost is at most the last gold. Its texts then take the colour of
// its type, or white for a type without one of its own, such as 9. Otherwise they turn grey.
TEST_F(RendererDraw, BuildButtonTextsShowWhetherTheLastGoldAffordsIt)
{
    struct Case
    {
        int type;
        unsigned cost;
        unsigned gold;
        sf::Color text;
        // The colour the texts would have if the choice went the other way, or grey where the type
        // has no colour of its own. It must not appear at all.
        sf::Color absent;
    };
    const sf::Color turret(60, 110, 160), barricade(125, 100, 70), mine(100, 150, 50);
    const Case cases[] = {
        {4, 40, 40, turret, palette::Grey}, // cost equal to the gold: affordable
        {6, 50, 40, palette::Grey, mine},   // too dear
        {5, 20, 100, barricade, palette::Grey},
        {9, 0, 0, sf::Color::White, palette::Grey},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.type);
        target.clear();
        // drawBuildButton receives only the button, so the gold it compares with comes from here.
        // Setting the field directly avoids drawing a gold text onto the target.
        renderer->lastGold = c.gold;
        BuildButton button;
        button.type = c.type;
        button.cost = c.cost;
        button.tooltip = "Build something";
        button.rect = {934.f, 190.f, 70.f, 50.f};
        button.textureRect = {0, 0, 70, 50};
        renderer->drawBuildButton(button);
        const sf::Image image = capture();

        // Tooltip from y 195, cost from y 215, both from x 794.
        EXPECT_GT(countColor(image, c.text, 794, 195, 934, 215), 0u) << "tooltip";
        EXPECT_GT(countColor(image, c.text, 794, 215, 934, 240), 0u) << "cost";
        // The region covers the whole strip left of the button, tooltip and cost together, so one
        // text in the wrong colour is enough to fail.
        EXPECT_EQ(countColor(image, c.absent, 794, 190, 934, 240), 0u);
        // This is the button's centre, 934 + 35 and 190 + 25. Its colour must hold in the
        // unaffordable case too: only the texts turn grey, not the picture.
        EXPECT_EQ(image.getPixel(969, 215), testcolors::BuildBands[0]) << "icon keeps its own colours";
    }
}

TEST_F(RendererDraw, BuildButtonShowsItsPictureAndSelectionFrame)
{
    for (int slot = 0; slot < 3; ++slot)
    {
        BuildButton button;
        button.type = 4 + slot;
        button.rect = {934.f, 190.f + 70.f * slot, 70.f, 50.f};
        // The slot picks the band in build.png: slot 2 reads rows 100 to 149, which SetUp filled
        // with the third colour.
        button.textureRect = {0, slot * 50, 70, 50};
        button.selected = slot == 1;
        renderer->drawBuildButton(button);
    }
    // All three buttons are captured together, so a frame that spilled onto a neighbour would
    // show. They are 50 tall and 70 apart, which leaves a gap of 20.
    const sf::Image image = capture();
    for (unsigned slot = 0; slot < 3; ++slot)
    {
        SCOPED_TRACE(slot);
        const unsigned top = 190 + 70 * slot;
        EXPECT_EQ(image.getPixel(934, top), testcolors::BuildBands[slot]);
        // Opposite corners of the picture: 934 + 69 = 1003 and top + 49 are its last column and
        // row.
        EXPECT_EQ(image.getPixel(1003, top + 49), testcolors::BuildBands[slot]);
        // The frame of the selected button takes up top + 50 and top + 51 below the picture, so
        // this row is black for every slot.
        EXPECT_EQ(image.getPixel(969, top + 52), sf::Color::Black);
        const sf::Color frame = slot == 1 ? sf::Color(255, 255, 0) : sf::Color::Black;
        // The frame is 2 pixels wide and lies outside the picture, in columns 932 and 933. Column
        // 931, checked below, is already beyond it.
        EXPECT_EQ(image.getPixel(932, top + 25), frame);
        EXPECT_EQ(image.getPixel(969, top - 1), frame);
        EXPECT_EQ(image.getPixel(931, top + 25), sf::Color::Black);
    }
}

TEST_F(RendererDraw, ParticlesAreTintedAndFade)
{
    ParticleEmitter emitter;
    emitter.emissionRate = 61.f;
    emitter.particleColor = sf::Color(0, 130, 190);
    // The position is a function which the emitter calls when it releases a particle. Here it
    // returns a fixed point, so the pixels to probe are known.
    emitter.particlePosition = [] { return sf::Vector2f(500.f, 300.f); };
    renderer->particles.addEmitter(emitter, TimeStep);
    renderer->particles.update(TimeStep);
    renderer->drawParticles();
    sf::Image image = capture();
    // The 8 x 8 particle texture, centred.
    EXPECT_EQ(image.getPixel(500, 300), sf::Color(0, 130, 190));
    // With its origin at 4, the picture covers 496 to 503 across and 296 to 303 down.
    EXPECT_EQ(image.getPixel(496, 296), sf::Color(0, 130, 190));
    EXPECT_EQ(image.getPixel(503, 303), sf::Color(0, 130, 190));
    EXPECT_EQ(image.getPixel(495, 300), sf::Color::Black);
    EXPECT_EQ(image.getPixel(504, 300), sf::Color::Black);

    // Thirty steps on, the alpha is 160 of 255.
    for (int i = 1; i < 30; ++i)
        renderer->particles.update(TimeStep);
    // One update ran before the loop, which is why the loop starts at 1 to reach thirty. The fresh
    // target matters here because the particle is now translucent: the full-strength square from
    // the first draw would shine through it.
    target.clear();
    renderer->drawParticles();
    image = capture();
    const sf::Color faded = image.getPixel(500, 300);
    // Multiplying before dividing keeps the integer arithmetic exact enough: 130 * 160 / 255 = 81
    // and 190 * 160 / 255 = 119, whereas 160 / 255 alone would be 0. This is the colour of a
    // single particle over black; a second one on the same spot would make it brighter.
    EXPECT_TRUE(nearColor(faded, sf::Color(0, 130 * 160 / 255, 190 * 160 / 255))) << testing::PrintToString(faded);
}

TEST_F(RendererDraw, OverlaysDarkenTheScreenAndCentreTheirTexts)
{
    struct Case
    {
        unsigned width;
        unsigned height;
    };
    for (const Case& c : {Case{1024, 768}, Case{800, 600}})
    {
        SCOPED_TRACE(c.width);
        sf::RenderTexture screen;
        ASSERT_TRUE(screen.create(c.width, c.height));
        // This renderer draws on its own screen but shares the fixture's cache. The screen is
        // declared first, so it outlives the renderer that draws on it.
        Renderer overlayRenderer(screen, cache);

        screen.clear();
        overlayRenderer.drawTitleScreen(keyLine(ControlsLine, ControlsLineBetween, KeyMap()));
        // The fixture's capture() reads only its own target, so display() has to be called here
        // before the texture is copied; it completes the drawing.
        screen.display();
        sf::Image image = screen.getTexture().copyToImage();
        // (20, 20, 20) at alpha 230 over black.
        EXPECT_TRUE(nearColor(image.getPixel(5, 5), sf::Color(18, 18, 18)))
            << testing::PrintToString(image.getPixel(5, 5));
        // The far corner shows that the overlay reaches across the whole screen at both sizes: 20
        // * 230 / 255 is about 18.
        EXPECT_TRUE(nearColor(image.getPixel(c.width - 1, c.height - 1), sf::Color(18, 18, 18)));

        // The title is centred on the screen, the credits 150 pixels below it.
        const InkBox titleBox = colorBox(image, sf::Color(60, 135, 190));
        const InkBox creditsBox = colorBox(image, sf::Color(30, 100, 150));
        ASSERT_FALSE(titleBox.empty());
        ASSERT_FALSE(creditsBox.empty());
        const float centreX = c.width * 0.5f, centreY = c.height * 0.5f;
        EXPECT_NEAR((titleBox.left + titleBox.right) * 0.5f, centreX, 6.f);
        EXPECT_NEAR((titleBox.top + titleBox.bottom) * 0.5f, centreY, 20.f);
        EXPECT_NEAR((creditsBox.left + creditsBox.right) * 0.5f, centreX, 6.f);
        EXPECT_LT(creditsBox.top, centreY + 150.f);
        EXPECT_GT(creditsBox.bottom, centreY + 150.f);
        EXPECT_GT(creditsBox.top, titleBox.bottom);

        // The overlay is translucent, so without clearing the title screen would show through and
        // the expected colour, worked out over black, would not hold.
        screen.clear();
        overlayRenderer.drawGameOverScreen();
        screen.display();
        image = screen.getTexture().copyToImage();
        // (50, 20, 20) at alpha 230 over black.
        EXPECT_TRUE(nearColor(image.getPixel(5, 5), sf::Color(45, 18, 18)))
            << testing::PrintToString(image.getPixel(5, 5));
        const InkBox textBox = colorBox(image, sf::Color(200, 80, 80));
        ASSERT_FALSE(textBox.empty());
        EXPECT_NEAR((textBox.left + textBox.right) * 0.5f, centreX, 6.f);
        EXPECT_NEAR((textBox.top + textBox.bottom) * 0.5f, centreY, 20.f);
    }
}
