// SPDX-License-Identifier: GPL-3.0-or-later

// Linked into every test program that opens a window or an OpenGL context (see CMakeLists.txt).

#include "support/DisplayContext.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

namespace
{
/// Opens the display and an OpenGL context before the first test, waiting for the X server to
/// accept them, and keeps them open until the last test has run.
///
/// A display that never comes fails the program with the reason, instead of SFML aborting it in
/// the middle of a test. Held for the whole run, the context also keeps SFML on one connection:
/// no test connects to the X server afresh, and a virtual server that resets when its last
/// client leaves never resets under a test.
class DisplayEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        m_display = std::make_unique<DisplayContext>();
        if (!m_display->ready())
        {
            // After a fatal failure here gtest would mark every test skipped, and CTest counts a
            // skipped test as no failure: the program ends here instead, failed, with the reason.
            ADD_FAILURE() << m_display->problem();
            std::exit(EXIT_FAILURE);
        }
    }

    void TearDown() override { m_display.reset(); }

private:
    std::unique_ptr<DisplayContext> m_display; ///< Held from the first test to the last
};

const ::testing::Environment* const display = ::testing::AddGlobalTestEnvironment(new DisplayEnvironment);
} // namespace
