// SPDX-License-Identifier: GPL-3.0-or-later

#include "support/DisplayContext.hpp"
#include "support/EnvironmentVariable.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>

// Checks that a DisplayContext reports through ready() and problem() whether a display could be
// opened, first with the display the tests run on, then with DISPLAY unset, empty or naming an
// unreachable server.
TEST(DisplayContextTest, TheTestsDisplayIsReadyWithAContext)
{
    const DisplayContext display;
    EXPECT_TRUE(display.ready()) << display.problem();
}

TEST(DisplayContextTest, ADisplayThatCannotBeOpenedIsToldInsteadOfAborting)
{
    const struct
    {
        std::optional<std::string> display; ///< DISPLAY's value, none when unset
        const char* expected;               ///< Part of the problem told
    } cases[] = {
        {std::nullopt, "DISPLAY is not set"},
        {"", "DISPLAY is not set"},
        {":4093", "The X display :4093 refused every connection"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.display.value_or("(unset)"));
        // Must come before the DisplayContext, which has to find this case's value in DISPLAY when
        // it is constructed.
        const EnvironmentVariable variable("DISPLAY", c.display);
        const DisplayContext display(2);
        EXPECT_FALSE(display.ready());
        EXPECT_NE(display.problem().find(c.expected), std::string::npos) << display.problem();
    }
}
