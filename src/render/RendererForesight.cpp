// SPDX-License-Identifier: GPL-3.0-or-later

// The Renderer's foresight: where the future left behind by a jump back bit its humans, and the
// banner that explains a defeat while the game can still be saved or given up.

#include "render/Renderer.hpp"

#include "render/MeaningColours.hpp"
#include "render/Palette.hpp"

#include <SFML/Graphics/CircleShape.hpp>
#include <SFML/Graphics/RenderTarget.hpp>

#include <algorithm>
#include <cmath>

namespace
{
using palette::BiteMarkRing;
using palette::DefeatBannerFill;
using palette::DefeatHeading;

/// Inner radius of a bite mark's ring on the map, in map pixels: wide enough to go round a
/// creature's picture of 24 pixels, so that the creature standing there shows inside it.
constexpr float BiteMarkRadius = 14.f;
/// Width of the ring, outside its inner radius.
constexpr float BiteMarkWidth = 2.f;

/// Room between the defeat banner's edges and its lines, in pixels.
constexpr float DefeatBannerPadding = 10.f;

/// The colour with its alpha scaled by an opacity from 0 to 1.
sf::Color faded(sf::Color color, float opacity)
{
    color.a = static_cast<sf::Uint8>(static_cast<float>(color.a) * std::clamp(opacity, 0.f, 1.f));
    return color;
}
} // namespace

void Renderer::drawBiteMark(sf::Vector2f position, unsigned secondsAhead, float opacity)
{
    // A red ring round where the human stood, on the map's scale, empty inside: whoever stands
    // there now is not hidden.
    sf::CircleShape ring(BiteMarkRadius, 32);
    ring.setOrigin(BiteMarkRadius, BiteMarkRadius);
    ring.setPosition(position);
    ring.setFillColor(sf::Color::Transparent);
    ring.setOutlineColor(faded(BiteMarkRing, opacity));
    ring.setOutlineThickness(BiteMarkWidth);
    onMap(true);
    m_batch.add(ring);
    onMap(false);

    // The seconds until the bite, on a small dark panel at the ring's upper right, clear of the
    // creature inside, at full size; once the moment has come the ring fades alone.
    if (secondsAhead > 0)
    {
        sf::Text label = makeText(std::to_string(secondsAhead) + " s", 12, faded(palette::LabelText, opacity), {});
        const sf::FloatRect bounds = label.getLocalBounds();
        const sf::Vector2f corner = m_mapTransform.transformPoint(position) + sf::Vector2f(13.f, -30.f);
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
    panel.setOutlineColor(m_colours->defeatText);
    panel.setOutlineThickness(2.f);
    m_batch.add(panel);

    // The heading larger, then the facts, each broken into lines that fit the banner and centred.
    const float middle = banner.left + banner.width * 0.5f;
    const float room = banner.width - 2.f * DefeatBannerPadding;
    float y = banner.top + 22.f;
    for (std::size_t i = 0; i < lines.size(); ++i)
    {
        const bool heading = i == 0;
        const unsigned size = heading ? 24 : 15;
        for (const std::string& line : wrappedLines(lines[i], size, room, heading))
        {
            // Centred across, and on a baseline of its own whatever its letters, so that the
            // lines of a fact broken in two stand evenly.
            sf::Text text =
                makeCentredText(line, size, heading ? DefeatHeading : palette::LabelText, {middle, y}, heading, room);
            text.setOrigin(text.getOrigin().x, std::floor(0.75f * static_cast<float>(size)));
            m_batch.add(text);
            y += heading ? 32.f : 20.f;
        }
    }

    if (giveUp)
        addGiveUpButton(giveUpButton);
    drawUnlessFraming();
}
