// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/GamepadInput.hpp"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace
{
/// The pointer's speed at the lightest lean past the dead zone and at the stick's full lean,
/// before holding speeds it up, in pixels per second.
constexpr float SlowestSpeed = 40.f;
constexpr float FastestSpeed = 480.f;
/// Holding the stick over speeds the pointer up by as much as this, reached after RampTime.
constexpr float HeldBoost = 2.5f;
const sf::Time RampTime = sf::seconds(1.f);
/// How far the D-pad's axis leans, of 100, to count as pressed.
constexpr float PadPressed = 50.f;

/// The middle of a rectangle.
sf::Vector2f centreOf(const sf::FloatRect& rect)
{
    return {rect.left + rect.width / 2.f, rect.top + rect.height / 2.f};
}
} // namespace

float GamepadInput::pointerSpeed(float deflection, sf::Time held)
{
    const float lean = std::clamp(deflection, 0.f, 1.f);
    // The square keeps a light touch slow enough to point at one tile; holding on speeds up a
    // long way across the screen.
    const float ramp = std::clamp(held / RampTime, 0.f, 1.f);
    return (SlowestSpeed + (FastestSpeed - SlowestSpeed) * lean * lean) * (1.f + (HeldBoost - 1.f) * ramp);
}

GamepadInput::GamepadInput(sf::Vector2f area) : m_area(area), m_pointer(area / 2.f) {}

void GamepadInput::read(const std::vector<sf::Event>& events)
{
    for (const sf::Event& event : events)
    {
        switch (event.type)
        {
        case sf::Event::JoystickButtonPressed:
            use(event.joystickButton.joystickId);
            break;
        case sf::Event::JoystickMoved:
        {
            const sf::Event::JoystickMoveEvent& moved = event.joystickMove;
            const bool stick = moved.axis == sf::Joystick::X || moved.axis == sf::Joystick::Y;
            const bool dpad = moved.axis == sf::Joystick::PovX || moved.axis == sf::Joystick::PovY;
            // A stick resting a little off its middle, or a trigger, is no use of the pad.
            if ((stick && std::max(std::abs(moved.position), stickLean(moved.joystickId)) > DeadZone) ||
                (dpad && std::abs(moved.position) >= PadPressed))
                use(moved.joystickId);
            break;
        }
        case sf::Event::JoystickDisconnected:
            // Nothing of the pad unplugged stays held: its stick lets go and the pointer hides.
            if (m_pad == event.joystickConnect.joystickId)
            {
                m_pad.reset();
                m_shown = false;
                m_held = sf::Time::Zero;
            }
            break;
        default:
            break;
        }
    }
}

bool GamepadInput::advance(sf::Time frame)
{
    if (!m_pad || !m_axes->isConnected(*m_pad))
    {
        m_held = sf::Time::Zero;
        return false;
    }
    const float lean = stickLean(*m_pad);
    if (lean <= DeadZone)
    {
        m_held = sf::Time::Zero;
        return false;
    }
    const float seconds = std::min(frame, LongestFrame).asSeconds();
    const sf::Vector2f stick(m_axes->position(*m_pad, sf::Joystick::X), m_axes->position(*m_pad, sf::Joystick::Y));
    const float speed = pointerSpeed((lean - DeadZone) / (100.f - DeadZone), m_held);
    m_held += std::min(frame, LongestFrame);
    const sf::Vector2f before = m_pointer;
    m_pointer += stick / lean * speed * seconds;
    m_pointer.x = std::clamp(m_pointer.x, 0.f, m_area.x - 1.f);
    m_pointer.y = std::clamp(m_pointer.y, 0.f, m_area.y - 1.f);
    const bool appeared = !m_shown;
    m_shown = true;
    return appeared || m_pointer != before;
}

void GamepadInput::followMouse(sf::Vector2f point)
{
    m_pointer = point;
    m_shown = false;
}

std::optional<sf::Vector2f> GamepadInput::pointAlongBar(const std::vector<TimelineEntry>& entries, int direction)
{
    if (entries.empty())
        return std::nullopt;
    const auto under = std::find_if(entries.begin(), entries.end(),
                                    [this](const TimelineEntry& entry) { return entry.rect.contains(m_pointer); });
    const auto present =
        std::find_if(entries.begin(), entries.end(), [](const TimelineEntry& entry) { return entry.current; });
    const auto from = under != entries.end() ? under : present != entries.end() ? present : entries.end() - 1;
    const std::ptrdiff_t last = static_cast<std::ptrdiff_t>(entries.size()) - 1;
    const std::ptrdiff_t step = direction < 0 ? -1 : 1;
    const std::ptrdiff_t target = std::clamp((from - entries.begin()) + step, std::ptrdiff_t{0}, last);
    m_pointer = centreOf(entries[static_cast<std::size_t>(target)].rect);
    m_shown = true;
    return m_pointer;
}

int GamepadInput::cycledBuildType(const std::vector<BuildButton>& buttons, int chosen, int direction)
{
    if (buttons.empty())
        return chosen;
    const auto found = std::find_if(buttons.begin(), buttons.end(),
                                    [chosen](const BuildButton& button) { return button.type == chosen; });
    const std::ptrdiff_t count = static_cast<std::ptrdiff_t>(buttons.size());
    std::ptrdiff_t next = direction < 0 ? count - 1 : 0;
    if (found != buttons.end())
        next = ((found - buttons.begin()) + (direction < 0 ? count - 1 : 1)) % count;
    return buttons[static_cast<std::size_t>(next)].type;
}

void GamepadInput::use(unsigned joystick)
{
    m_pad = joystick;
    m_shown = true;
}

float GamepadInput::stickLean(unsigned joystick) const
{
    return std::hypot(m_axes->position(joystick, sf::Joystick::X), m_axes->position(joystick, sf::Joystick::Y));
}
