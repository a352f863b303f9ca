// SPDX-License-Identifier: GPL-3.0-or-later

// The keys the player is told of are the keys the game answers to.

#include "ApplicationFixture.hpp"

#include "hud/KeyBindings.hpp"

namespace
{

// Feeds single key presses to a copy of the application's ActionMap and checks which actions of
// the KeyBindings table become active.
class KeyBindingsTest : public ApplicationFixture
{
};

TEST_F(KeyBindingsTest, EveryListedKeyTriggersItsBoundAction)
{
    start(RoomWithAWallMap);
    for (const KeyBinding& binding : KeyBindings)
    {
        // A twin must trigger the same action on its own, just as a main key does.
        for (const std::vector<sf::Keyboard::Key>* keys : {&binding.keys, &binding.twins})
        {
            for (sf::Keyboard::Key key : *keys)
            {
                // A fresh, emptied copy for each key, so no earlier press can make the action
                // active.
                ActionMap actions = app->actions();
                actions.clearEvents();
                actions.pushEvent(keyPress(key));
                EXPECT_TRUE(actions.isActive(binding.action)) << binding.action << ", key " << key;
            }
        }
    }
}

TEST_F(KeyBindingsTest, AnUnlistedKeyTriggersNoKeyAction)
{
    start(RoomWithAWallMap);
    ActionMap actions = app->actions();
    actions.clearEvents();
    // Q must stay out of the table: binding it to an action makes this test fail.
    actions.pushEvent(keyPress(sf::Keyboard::Q));
    for (const KeyBinding& binding : KeyBindings)
        EXPECT_FALSE(actions.isActive(binding.action)) << binding.action;
}

} // namespace
