#include <SFML/Window/Context.hpp>
#include <gtest/gtest.h>

#include <memory>

namespace
{
/// Keeps one OpenGL context, and with it the connection to the display, open for the whole run.
///
/// Without it the last context of each test closes the connection; a virtual X server resets
/// when its last client leaves, and the next test that connects during the reset fails to open
/// the display.
class DisplayEnvironment : public ::testing::Environment
{
public:
    void SetUp() override { m_context = std::make_unique<sf::Context>(); }
    void TearDown() override { m_context.reset(); }

private:
    std::unique_ptr<sf::Context> m_context; ///< Held from the first test to the last
};

const ::testing::Environment* const display = ::testing::AddGlobalTestEnvironment(new DisplayEnvironment);
} // namespace
