// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/ActionMap.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
sf::Event mousePress(sf::Mouse::Button button, int x = 0, int y = 0)
{
    // sf::Event keeps its data in a union, so the type and the member that belongs to it are set
    // together.
    sf::Event event;
    event.type = sf::Event::MouseButtonPressed;
    event.mouseButton = {button, x, y};
    return event;
}

sf::Event mouseRelease(sf::Mouse::Button button)
{
    // Press and release share the mouseButton member, so only the type has to change.
    sf::Event event = mousePress(button);
    event.type = sf::Event::MouseButtonReleased;
    return event;
}

sf::Event mouseMove(int x, int y)
{
    sf::Event event;
    event.type = sf::Event::MouseMoved;
    event.mouseMove = {x, y};
    return event;
}

sf::Event key(sf::Event::EventType type, sf::Keyboard::Key code)
{
    sf::Event event;
    event.type = type;
    // The four flags are Alt, Control, Shift and System, none of them held.
    event.key = {code, false, false, false, false};
    return event;
}

sf::Event closed()
{
    sf::Event event;
    event.type = sf::Event::Closed;
    return event;
}

/// The game's three actions, each callback logging "<action>@<x>".
struct GameActions : ::testing::Test
{
    GameActions()
    {
        // Either event triggers "quit", so a step with both a close and an Escape press logs it
        // twice.
        actions["quit"] = Action::onEvent(sf::Event::Closed) || Action::onKeyPress(sf::Keyboard::Escape);
        actions["lclick"] = Action::onMousePress(sf::Mouse::Left);
        actions["hover"] = Action::onEvent(sf::Event::MouseMoved);
        // Logs no position, since neither a close nor a key event carries one.
        callbacks.connect("quit", [this](ActionContext) { log.push_back("quit"); });
        callbacks.connect("lclick", [this](ActionContext context)
                          { log.push_back("lclick@" + std::to_string(context.event.mouseButton.x)); });
        callbacks.connect("hover", [this](ActionContext context)
                          { log.push_back("hover@" + std::to_string(context.event.mouseMove.x)); });
    }

    std::vector<std::string> dispatch(const std::vector<sf::Event>& events)
    {
        // The log and the queued events outlive a call, so both are emptied first and the result
        // covers only the events given here.
        log.clear();
        actions.clearEvents();
        for (const sf::Event& event : events)
            actions.pushEvent(event);
        actions.invokeCallbacks(callbacks, nullptr);
        return log;
    }

    ActionMap actions;
    ActionCallbacks callbacks;
    std::vector<std::string> log;
};
} // namespace

TEST_F(GameActions, MovementsBeforeClicksBeforeQuitWithinOneStep)
{
    // The events arrive as Escape, click 1, close, move 5, click 3, move 7. The order between
    // kinds is fixed, while within a kind the order of arrival stays: 5 before 7, 1 before 3.
    const std::vector<std::string> expected{"hover@5", "hover@7", "lclick@1", "lclick@3", "quit", "quit"};
    EXPECT_EQ(dispatch({key(sf::Event::KeyPressed, sf::Keyboard::Escape), mousePress(sf::Mouse::Left, 1), closed(),
                        mouseMove(5, 0), mousePress(sf::Mouse::Left, 3), mouseMove(7, 0)}),
              expected);
}

TEST_F(GameActions, PressOnceIgnoresReleasesOtherKeysAndOtherButtons)
{
    // Each event differs from a bound one in just one respect: its type, its key or its button.
    EXPECT_TRUE(
        dispatch({key(sf::Event::KeyReleased, sf::Keyboard::Escape), key(sf::Event::KeyPressed, sf::Keyboard::A),
                  mouseRelease(sf::Mouse::Left), mousePress(sf::Mouse::Right)})
            .empty());
}

TEST_F(GameActions, EventsOfAnEarlierStepAreNotHandledAgain)
{
    EXPECT_EQ(dispatch({mousePress(sf::Mouse::Left, 4)}).size(), 1u);
    // The queue is emptied and the callbacks invoked by hand, because dispatch would hide a
    // leftover click among new events.
    actions.clearEvents();
    // Drops the "lclick@4" of the first step, so an entry found below can only come from the
    // second.
    log.clear();
    actions.invokeCallbacks(callbacks, nullptr);
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(actions.isActive("lclick"));
}

TEST_F(GameActions, EitherActionTriggersOncePerEvent)
{
    // An event matching both sides of an "or" still runs the callback once.
    actions["both"] = Action::onEvent(sf::Event::KeyPressed) || Action::onKeyPress(sf::Keyboard::Escape);
    int runs = 0;
    callbacks.connect("both", [&runs](ActionContext) { ++runs; });
    dispatch({key(sf::Event::KeyPressed, sf::Keyboard::Escape)});
    // Escape triggers "quit" as well, but that callback writes to the log and leaves this count
    // alone.
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(actions.isActive("both"));
    // Asking about an id that was never defined gives false.
    EXPECT_FALSE(actions.isActive("unknown"));
}

TEST_F(GameActions, ContextNamesTheActionAndCarriesTheEvent)
{
    ActionContext seen;
    // Copies the context out, so it can be checked once the dispatch is over.
    callbacks.connect("lclick", [&seen](ActionContext context) { seen = context; });
    // Two different coordinates, so swapping x and y would fail the test.
    dispatch({mousePress(sf::Mouse::Left, 12, 34)});
    EXPECT_EQ(seen.actionId, "lclick");
    EXPECT_EQ(seen.event.mouseButton.x, 12);
    EXPECT_EQ(seen.event.mouseButton.y, 34);
}
