// SPDX-License-Identifier: GPL-3.0-or-later

// A human bitten by two zombies at once turns into two: the map says so where it happened, for a
// moment, on the real Application driven one fixed step at a time.

#include "ApplicationFixture.hpp"

#include "hud/DoubleBiteNote.hpp"
#include "support/PlayScreen.hpp"

namespace
{
class DoubleBiteNote : public ApplicationFixture
{
protected:
    /// Plays the room of a zombie and a human with a second zombie, both a few pixels either side
    /// of the human, until the human is lost; true when it turned into two zombies, beside the
    /// two that bit it.
    bool playTheBite()
    {
        start(roomMap(6));
        clickAt({500.f, 500.f});
        WorldState& state = app->world().state;
        const sf::Vector2f human = state.humans.front().position;
        state.zombies.push_back(state.zombies.front());
        state.zombies[0].position = human + sf::Vector2f(4.f, 0.f);
        state.zombies[1].position = human - sf::Vector2f(4.f, 0.f);
        while (app->gameState() == Playing && !state.humans.empty())
            stepWith({});
        return app->gameState() == Playing && state.zombies.size() == 4;
    }
};

TEST_F(DoubleBiteNote, TheMapSaysWhereOneHumanRoseAsTwoZombiesForAMoment)
{
    ASSERT_TRUE(playTheBite()) << "the human was not bitten twice";
    const unsigned bitten = app->tickCount();

    const std::optional<sf::Vector2f> shown = app->play().doubleBiteShown();
    ASSERT_TRUE(shown);
    EXPECT_EQ(*shown, app->world().state.zombies.back().position) << "where the human stood";
    const sf::Image noted = drawnFrame();
    playUntilTick(bitten + DoubleBiteNoteSteps);
    ASSERT_EQ(app->gameState(), Playing);
    EXPECT_FALSE(app->play().doubleBiteShown());
    const sf::Image later = drawnFrame();
    // The note's panel above and right of the place, beside the small map.
    const sf::Vector2f corner = *shown * app->mapScale() + sf::Vector2f(18.f, -30.f);
    const sf::IntRect panel(static_cast<int>(corner.x) + 100, static_cast<int>(corner.y), 150, 16);
    EXPECT_GT(pixelsChanged(noted, later, panel), 200) << "no note";

    // A single bite says nothing.
    start(roomMap(6), 3);
    clickAt({500.f, 500.f});
    while (app->gameState() == Playing && !app->world().state.humans.empty())
        stepWith({});
    ASSERT_EQ(app->world().state.zombies.size(), 2u);
    EXPECT_FALSE(app->play().doubleBiteShown());
}
} // namespace
