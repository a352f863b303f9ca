/*
 * Checks what opening the display reports under different values of DISPLAY. A scoped object
 * changes the variable and restores it, while a helper turns the attempt into text, empty on
 * success, so each outcome is a string comparison. The environment belongs to the whole process,
 * so a value left behind would reach later tests.
 */
#include "app/GraphicalDisplay.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <stdexcept>
#include <string>

namespace
{
/// DISPLAY set to a value, or unset, for the life of the object; put back after.
class DisplayVariable
{
public:
    explicit DisplayVariable(const std::optional<std::string>& value)
    {
        // Copied into a string, since the pointer from getenv may not survive the setenv or
        // unsetenv below.
        if (const char* previous = std::getenv("DISPLAY"))
            m_previous = previous;
        if (value)
            setenv("DISPLAY", value->c_str(), 1);
        else
            unsetenv("DISPLAY");
    }

    ~DisplayVariable()
    {
        if (m_previous)
            setenv("DISPLAY", m_previous->c_str(), 1);
        else
            unsetenv("DISPLAY");
    }

    DisplayVariable(const DisplayVariable&) = delete;
    DisplayVariable& operator=(const DisplayVariable&) = delete;

private:
    std::optional<std::string> m_previous; ///< The value before
};

/// The message of the error that opening the display throws; empty when it opens.
std::string openingError()
{
    try
    {
        // Closed again on leaving the block; only a std::runtime_error becomes text, and any other
        // exception fails the test.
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
        // Lives for one pass of the loop, so the original value is back before the next case.
        const DisplayVariable display(c.display);
        EXPECT_EQ(openingError(), c.message);
    }
}
