#include "support/DisplayContext.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace
{
/// Sets DISPLAY for the test's lifetime (unsets it for none), then puts back what was there.
class DisplayVariable
{
public:
    explicit DisplayVariable(const char* value)
    {
        if (const char* previous = std::getenv("DISPLAY"))
            m_previous = previous;
        if (value)
            setenv("DISPLAY", value, 1);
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
    std::optional<std::string> m_previous; ///< DISPLAY before the test, none if it was unset
};
} // namespace

TEST(DisplayContextTest, TheTestsDisplayIsReadyWithAContext)
{
    const DisplayContext display;
    EXPECT_TRUE(display.ready()) << display.problem();
}

TEST(DisplayContextTest, ADisplayThatCannotBeOpenedIsToldInsteadOfAborting)
{
    const struct
    {
        const char* display;  ///< DISPLAY's value, none when unset
        const char* expected; ///< Part of the problem told
    } cases[] = {
        {nullptr, "DISPLAY is not set"},
        {"", "DISPLAY is not set"},
        {":4093", "The X display :4093 refused every connection"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.display ? c.display : "(unset)");
        const DisplayVariable variable(c.display);
        const DisplayContext display(2);
        EXPECT_FALSE(display.ready());
        EXPECT_NE(display.problem().find(c.expected), std::string::npos) << display.problem();
    }
}
