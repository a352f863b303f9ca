// SPDX-License-Identifier: GPL-3.0-or-later

// The Renderer's "Give up" button, and the pause's offer to give up, which any game has.

#include "render/Renderer.hpp"

#include "render/Palette.hpp"

#include <SFML/Graphics/RenderTarget.hpp>

#include <cmath>
#include <utility>

namespace
{
/// Type of the pause's caption above the button.
constexpr unsigned PauseCaptionSize = 15;
/// From one line of the caption to the next, in pixels.
constexpr float PauseCaptionSpacing = 20.f;
} // namespace

void Renderer::addGiveUpButton(const sf::FloatRect& rect)
{
    sf::RectangleShape button = makeRectangle({rect.left, rect.top}, {rect.width, rect.height}, palette::GiveUpFill);
    button.setOutlineColor(palette::GiveUpOutline);
    button.setOutlineThickness(2.f);
    m_batch.add(button);
    m_batch.add(makeCentredText("Give up", 18, sf::Color::White,
                                {rect.left + rect.width * 0.5f, rect.top + rect.height * 0.5f}, true));
}

void Renderer::drawPauseGiveUp(const std::vector<std::string>& caption, const sf::FloatRect& giveUpButton)
{
    // As wide as the side panel the button stands in the middle of, the window's edge kept clear;
    // the last line just above the button.
    const float middle = giveUpButton.left + giveUpButton.width * 0.5f;
    const float room = 2.f * (static_cast<float>(targetSize().x) - middle) - 20.f;
    std::vector<std::string> lines;
    for (const std::string& text : caption)
    {
        for (std::string& line : wrappedLines(text, PauseCaptionSize, room, false))
            lines.push_back(std::move(line));
    }
    const float breaks = lines.empty() ? 0.f : static_cast<float>(lines.size() - 1);
    float y = giveUpButton.top - 16.f - PauseCaptionSpacing * breaks;
    for (const std::string& line : lines)
    {
        m_batch.add(makeCentredText(line, PauseCaptionSize, palette::LabelText, {middle, std::floor(y)}, false, room));
        y += PauseCaptionSpacing;
    }
    addGiveUpButton(giveUpButton);
    drawUnlessFraming();
}
