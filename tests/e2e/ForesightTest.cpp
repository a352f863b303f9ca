// SPDX-License-Identifier: GPL-3.0-or-later

// Foresight in the real game, played as a player would with xdotool: the future a jump back left
// behind shows as ghost entries of the timeline bar and as marks where it bit, and a lost game
// explains itself in a banner whose "Give up" ends it. Every check waits for the picture it
// expects; the game is paused with Space wherever a picture must hold still.

#include "render/Palette.hpp"
#include "support/GameDirectory.hpp"
#include "support/PlayScreen.hpp"
#include "support/PlayedGame.hpp"
#include "support/TestMaps.hpp"

#include <gtest/gtest.h>

namespace
{
const sf::Color HumanBar(0, 100, 150);
const sf::Color GhostFill(38, 40, 52);
const sf::Color BiteMarkRing(255, 60, 60);
const sf::Color GiveUpFill(150, 45, 45);
const sf::Color DefeatHeading(255, 120, 110);

/// A zombie and a human at opposite corners of a room of 5 × 5 tiles, too far apart for a bite
/// in the first three seconds, and a second human safe in a room of its own far from them.
const char* const BiteRoomMap = "12\n"
                                "1 1 1 1 1 1 1 1 1 1 1 1\n"
                                "1 2 0 0 0 0 1 1 1 1 1 1\n"
                                "1 0 0 0 0 0 1 1 1 1 1 1\n"
                                "1 0 0 0 0 0 1 1 1 1 1 1\n"
                                "1 0 0 0 0 0 1 1 1 1 1 1\n"
                                "1 0 0 0 0 3 1 1 1 1 1 1\n"
                                "1 1 1 1 1 1 1 1 1 1 1 1\n"
                                "1 1 1 1 1 1 1 1 1 1 1 1\n"
                                "1 1 1 1 1 1 1 1 1 1 1 1\n"
                                "1 1 1 1 1 1 1 1 1 0 0 1\n"
                                "1 1 1 1 1 1 1 1 1 0 3 1\n"
                                "1 1 1 1 1 1 1 1 1 1 1 1\n";

/// The bite room, where the marks can be.
const sf::IntRect BiteRoom(20, 20, 170, 170);

/// Where the "Paused" label stands.
const sf::IntRect PausedLabel(924, 112, 90, 18);

/// Above the timeline bar, where the miniature of a pointed entry and its caption show.
const sf::IntRect AboveTheBar(0, 440, 1024, 258);

/// The defeat banner beside the map, and its "Give up" button.
const sf::IntRect DefeatBanner(704, 460, 310, 228);
const sf::Vector2i GiveUpButton(859, 662);

/// The fill of entry n's band above its bars, below its number (which two digits make wide).
sf::Color bandOf(const sf::Image& image, int n)
{
    return image.getPixel(static_cast<unsigned>(entryX(n)), 711);
}

/// The first recorded entry whose bars show the bite: a zombie bar down to where the human bar
/// of entry 1 (one zombie of three creatures) began; 0 while none does.
int firstBittenEntry(const sf::Image& image)
{
    for (int n = 1; n <= MaxPastEntries + 1 && near(bandOf(image, n), EntryFill); ++n)
    {
        const sf::Color bar = image.getPixel(static_cast<unsigned>(entryX(n)), 735);
        if (near(bar, EntryFill))
            return 0; // a placeholder: the bars end before the bite
        if (!near(bar, HumanBar, 10))
            return n;
    }
    return 0;
}

/// Pixels of the bite marks' ring colour in the bite room.
int ringPixels(const sf::Image& image)
{
    return pixelsNear(image, BiteRoom, BiteMarkRing, 12);
}
} // namespace

TEST(Foresight, AJumpBackLeavesGhostEntriesAndMarksWhereTheFutureBit)
{
    GameDirectory directory(BiteRoomMap);
    PlayedGame game;

    // Play until the bar shows the human of the bite room bitten, then pause.
    ASSERT_TRUE(game.startsPlay());
    ASSERT_TRUE(game.waitFor([](const sf::Image& image) { return firstBittenEntry(image) > 0; }, sf::seconds(240)))
        << "the zombie never bit the human";
    game.press("space");
    const std::optional<sf::Image> paused =
        game.waitFor([](const sf::Image& image) { return pixelsNear(image, PausedLabel, palette::LabelText, 10) > 10; },
                     sf::seconds(20));
    ASSERT_TRUE(paused) << "Space did not pause the game";
    const int bitten = firstBittenEntry(*paused);
    ASSERT_GE(bitten, 2) << "bitten before the first recording, which the room's size rules out";
    EXPECT_EQ(ringPixels(*paused), 0) << "a bite mark before any jump back";

    // Back to the entry before the bite: the entries after it are ghosts, bars and all, and the
    // bite is marked in its room while the game stays paused.
    game.click({entryX(bitten - 1), 745});
    const std::optional<sf::Image> jumped = game.waitFor(
        [&](const sf::Image& image) { return near(bandOf(image, bitten), GhostFill, 6) && ringPixels(image) > 30; },
        sf::seconds(20));
    ASSERT_TRUE(jumped) << "no ghost entry and bite mark after the jump back";
    const sf::Color ghostBar = jumped->getPixel(static_cast<unsigned>(entryX(bitten)), 750);
    EXPECT_FALSE(near(ghostBar, GhostFill, 10)) << "the ghost entry lost its bars";
    EXPECT_LT(ghostBar.b, HumanBar.b) << "the ghost entry's human bar is not faded";

    // Pointing at the ghost entry shows its miniature and caption again.
    game.moveTo({entryX(bitten), 745});
    ASSERT_TRUE(game.waitFor([](const sf::Image& image)
                             { return pixelsNear(image, AboveTheBar, palette::JumpCostText, 12) > 20; },
                             sf::seconds(20)))
        << "pointing at a ghost entry shows no caption";

    // Played on, the moment of the bite passes and its mark fades away.
    game.moveTo({600, 600});
    game.press("space");
    ASSERT_TRUE(game.waitFor([](const sf::Image& image) { return ringPixels(image) == 0; }, sf::seconds(60)))
        << "the bite mark stayed after its moment";
    EXPECT_TRUE(game.quits());
}

TEST(Foresight, ALostGameExplainsItselfAndGiveUpEndsIt)
{
    // Zombies only: every human is lost from the first step, and no entry holds one.
    GameDirectory directory(ZombiesInARoomMap);
    PlayedGame game;

    // Start and pause at once, long before the first recording would end the game.
    ASSERT_TRUE(game.startsPlay("space"));
    const std::optional<sf::Image> banner = game.waitFor(
        [](const sf::Image& image)
        {
            return pixelsNear(image, PausedLabel, palette::LabelText, 10) > 10 &&
                   pixelsNear(image, DefeatBanner, DefeatHeading, 12) > 50 &&
                   pixelsNear(image, DefeatBanner, GiveUpFill, 6) > 1000;
        },
        sf::seconds(30));
    ASSERT_TRUE(banner) << "no defeat banner offering to give up";

    // The game-over screen takes Escape once its first second is over and its buttons light up.
    game.click(GiveUpButton);
    ASSERT_TRUE(game.waitFor([](const sf::Image& image)
                             { return backgroundIs(image, GameOverOverBlack) && endButtonsAre(image, EndButtonLit); },
                             sf::seconds(20)))
        << "Give up did not end the game";
    EXPECT_TRUE(game.quits());
}
