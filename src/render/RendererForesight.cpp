// SPDX-License-Identifier: GPL-3.0-or-later

// The Renderer's foresight: where the future left behind by a jump back bit its humans, and the
// banner that explains a defeat while the game can still be saved or given up.

#include "render/Renderer.hpp"

#include "render/Palette.hpp"

#include <SFML/Graphics/CircleShape.hpp>
#include <SFML/Graphics/RenderTarget.hpp>

#include <algorithm>
#include <cmath>

namespace
{
using palette::BiteMarkCentre;
using palette::BiteMarkRing;
using palette::Defeat;
using palette::DefeatBannerFill;
using palette::DefeatHeading;
using palette::GiveUpFill;
using palette::GiveUpOutline;

/// Radius of a bite mark's ring on the map, in map pixels.
constexpr float BiteMarkRadius = 11.f;

/// The colour with its alpha scaled by an opacity from 0 to 1.
sf::Color faded(sf::Color color, float opacity)
{
    color.a = static_cast<sf::Uint8>(static_cast<float>(color.a) * std::clamp(opacity, 0.f, 1.f));
    return color;
}
} // namespace

void Renderer::drawBiteMark(sf::Vector2f position, unsigned secondsAhead, float opacity)
{
    // A red ring where the human stood, on the map's scale.
    sf::CircleShape ring(BiteMarkRadius, 24);
    ring.setOrigin(BiteMarkRadius, BiteMarkRadius);
    ring.setPosition(position);
    ring.setFillColor(faded(BiteMarkCentre, opacity));
    ring.setOutlineColor(faded(BiteMarkRing, opacity));
    ring.setOutlineThickness(2.f);
    onMap(true);
    m_batch.add(ring);
    onMap(false);

    // The seconds until the bite, on a small dark panel at the ring's upper right, at full size;
    // once the moment has come the ring fades alone.
    if (secondsAhead > 0)
    {
        sf::Text label = makeText(std::to_string(secondsAhead) + " s", 12, faded(palette::LabelText, opacity), {});
        const sf::FloatRect bounds = label.getLocalBounds();
        const sf::Vector2f corner = m_mapTransform.transformPoint(position) + sf::Vector2f(8.f, -24.f);
        const sf::Vector2f topLeft(std::floor(corner.x), std::floor(corner.y));
        const sf::Vector2f panelSize(bounds.left + bounds.width + 6.f, bounds.top + bounds.height + 4.f);
        m_batch.add(makeRectangle(topLeft, panelSize, faded(palette::Panel, opacity)));
        label.setPosition(topLeft + sf::Vector2f(3.f, 1.f));
        m_batch.add(label);
    }
    drawUnlessFraming();
}

void Renderer::drawDefeatBanner(const sf::FloatRect& banner, const std::vector<std::string>& lines,
                                const sf::FloatRect& giveUpButton, bool giveUp)
{
    // Without the button the banner ends above its place.
    const float height = giveUp ? banner.height : giveUpButton.top - banner.top;
    sf::RectangleShape panel = makeRectangle({banner.left, banner.top}, {banner.width, height}, DefeatBannerFill);
    panel.setOutlineColor(Defeat);
    panel.setOutlineThickness(2.f);
    m_batch.add(panel);

    // The heading larger, then the facts, each line centred.
    const float middle = banner.left + banner.width * 0.5f;
    float y = banner.top + 22.f;
    for (std::size_t i = 0; i < lines.size(); ++i)
    {
        const bool heading = i == 0;
        m_batch.add(makeCentredText(lines[i], heading ? 24 : 16, heading ? DefeatHeading : palette::LabelText,
                                    {middle, y}, heading));
        y += heading ? 32.f : 22.f;
    }

    if (giveUp)
    {
        sf::RectangleShape button =
            makeRectangle({giveUpButton.left, giveUpButton.top}, {giveUpButton.width, giveUpButton.height}, GiveUpFill);
        button.setOutlineColor(GiveUpOutline);
        button.setOutlineThickness(2.f);
        m_batch.add(button);
        m_batch.add(makeCentredText(
            "Give up", 18, sf::Color::White,
            {giveUpButton.left + giveUpButton.width * 0.5f, giveUpButton.top + giveUpButton.height * 0.5f}, true));
    }
    drawUnlessFraming();
}
