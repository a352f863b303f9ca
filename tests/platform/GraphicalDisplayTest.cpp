// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/GraphicalDisplay.hpp"

#include "support/EnvironmentVariable.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <stdexcept>
#include <string>

namespace
{
/// The message of the error that opening the display throws; empty when it opens.
std::string openingError()
{
    try
    {
        // Only construction is under test: a runtime_error from it gives the message, while an
        // exception of another type would leave this function and fail the test.
        const GraphicalDisplay display;
    }
    catch (const std::runtime_error& error)
    {
        return error.what();
    }
    return "";
}
} // namespace

TEST(GraphicalDisplay, OpensTheDisplayTheEnvironmentNames)
{
    ASSERT_NE(std::getenv("DISPLAY"), nullptr) << "the tests run on a display";
    EXPECT_EQ(openingError(), "");
}

TEST(GraphicalDisplay, SaysThatTheGameNeedsADisplayWhenNoneOpens)
{
    const struct
    {
        // No value stands for an unset variable, as against one set to empty text; both must give
        // the same message, which has no name to quote.
        std::optional<std::string> display;
        std::string message;
    } cases[] = {
        {std::nullopt, "Quarantide needs a graphical display: none could be opened (is DISPLAY set?)"},
        {"", "Quarantide needs a graphical display: none could be opened (is DISPLAY set?)"},
        {":4093", "Quarantide needs a graphical display: the display \":4093\" could not be opened"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.display.value_or("unset"));
        // The constructor of GraphicalDisplay takes no name, so the variable has to be in place
        // before openingError() runs.
        const EnvironmentVariable display("DISPLAY", c.display);
        EXPECT_EQ(openingError(), c.message);
    }
}
