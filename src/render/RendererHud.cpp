// SPDX-License-Identifier: GPL-3.0-or-later

// The Renderer's head-up display: timeline entries, build buttons, the live population, health
// bars, labels, tooltips and notices.

#include "render/Renderer.hpp"

#include "hud/BuildButton.hpp"
#include "hud/TimelineEntry.hpp"
#include "render/MeaningColours.hpp"
#include "render/Palette.hpp"
#include "resources/ResourceCache.hpp"
#include "sim/TileType.hpp"

#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/Graphics/Sprite.hpp>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace
{
using palette::EntryFill;
using palette::GhostFill;
using palette::GhostNumber;
using palette::GhostOutline;
using palette::HealthBarBack;
using palette::HealthBarNotch;
using palette::SelectionOutline;

/// Opacity of a ghost entry's bars, out of 255: the dark frame shows through them.
constexpr sf::Uint8 GhostBarAlpha = 120;

/// Type of the digits of an entry's number of three digits and more.
constexpr unsigned LongEntryNumberSize = 10;

/// Colour of a build button's texts by building type; white for an unknown one.
sf::Color buildColor(int type)
{
    switch (type)
    {
    case TurretSite:
        return palette::TurretText;
    case BarricadeSite:
        return palette::BarricadeText;
    case MineSite:
        return palette::MineText;
    }
    return sf::Color::White;
}

/// Colour of the zombie bar for a zombie share: the palette's colour of few zombies at 0, of
/// many from 0.8 on (as designed, orange-yellow and pure red).
sf::Color zombieGradient(float share, const MeaningColours& colours)
{
    struct Key
    {
        float position;
        sf::Color color;
    };
    const Key keys[] = {{0.f, colours.zombieBarLow}, {0.8f, colours.zombieBarHigh}, {1.f, colours.zombieBarHigh}};

    // Shares lie in [0, 1]; anything beyond takes the colour of the nearer end.
    const float v = std::clamp(share, 0.f, 1.f);
    std::size_t next = 0;
    while (keys[next].position < v)
        ++next;
    if (keys[next].position == v)
        return keys[next].color;

    const Key& a = keys[next - 1];
    const Key& b = keys[next];
    const float t = (v - a.position) / (b.position - a.position);
    const auto blend = [t](sf::Uint8 from, sf::Uint8 to) { return static_cast<sf::Uint8>(from * (1.f - t) + to * t); };
    return sf::Color(blend(a.color.r, b.color.r), blend(a.color.g, b.color.g), blend(a.color.b, b.color.b),
                     blend(a.color.a, b.color.a));
}
} // namespace

void Renderer::drawTimelineEntry(const TimelineEntry& entry)
{
    const sf::FloatRect& rect = entry.rect;
    // A recording ahead of the present is the future a jump back left behind, which the next
    // forward jump does not bring back but re-plays: drawn as its ghost, faded bars on a dark
    // frame, until a new recording replaces it.
    const bool ghost = entry.ahead && entry.summary.recorded;

    sf::RectangleShape frame =
        makeRectangle({rect.left, rect.top}, {rect.width, rect.height}, ghost ? GhostFill : EntryFill);
    frame.setOutlineColor(entry.current ? sf::Color::White : ghost ? GhostOutline : palette::Grey);
    frame.setOutlineThickness(entry.current ? 3.f : 1.f);
    m_batch.add(frame);
    addEntryNumber(entry.summary.index, rect, ghost ? GhostNumber : sf::Color::Black);

    // A recording without any creature has no shares to show: frame and number only.
    const float c = entry.summary.corpseShare;
    const float z = entry.summary.zombieShare;
    if (entry.summary.recorded && !std::isnan(c) && !std::isnan(z))
    {
        const float y0 = rect.top + 15.f;
        const float h = rect.height - 15.f;
        const auto bar = [ghost](sf::Color color)
        {
            if (ghost)
                color.a = GhostBarAlpha;
            return color;
        };
        m_batch.add(makeRectangle({rect.left, y0}, {rect.width, h * c}, bar(m_colours->corpseBar)));
        m_batch.add(makeRectangle({rect.left, y0 + h * c}, {rect.width, h * z}, bar(zombieGradient(z, *m_colours))));
        m_batch.add(
            makeRectangle({rect.left, y0 + h * c + h * z}, {rect.width, (1.f - z - c) * h}, bar(m_colours->humanBar)));
    }
    drawUnlessFraming();
}

void Renderer::addEntryNumber(int index, const sf::FloatRect& rect, sf::Color color)
{
    const std::string digits = std::to_string(index);
    if (digits.size() < 3)
    {
        m_batch.add(makeText(digits, 12, color, {rect.left, rect.top}, false));
        return;
    }

    // Three digits and more do not fit side by side in the usual type: they take a size smaller,
    // but no smaller, for a digit's height is what makes it read, and the number is narrowed, its
    // height kept, as far as the entry's width inside the next entry's outline asks.
    sf::Text number = makeText(digits, LongEntryNumberSize, color, {}, false);
    const sf::FloatRect ink = number.getLocalBounds();
    const float room = rect.width - 2.f;
    const float narrowing = ink.width > room ? room / ink.width : 1.f;
    number.setScale(narrowing, 1.f);
    number.setPosition(std::floor(rect.left + 1.f + (room - ink.width * narrowing) * 0.5f - ink.left * narrowing),
                       rect.top);
    m_batch.add(number);
}

void Renderer::drawBuildButton(const BuildButton& button)
{
    const sf::FloatRect& rect = button.rect;
    const sf::Color textColor = !button.dimmed && button.cost <= lastGold ? buildColor(button.type) : palette::Grey;
    const float textLeft = rect.left - 2.f * rect.width;

    m_batch.add(makeText(std::to_string(button.cost) + " Gold", 14, textColor, {textLeft, rect.top + 25.f}));
    m_batch.add(makeText(button.tooltip, 14, textColor, {textLeft, rect.top + 5.f}));
    if (!button.note.empty())
        m_batch.add(makeText(button.note, 12,
                             button.dimmed || button.cost > lastGold ? palette::Grey : palette::HintText,
                             {textLeft, rect.top + 43.f}, false));

    sf::Sprite icon(m_cache.getTexture("build.png"), button.textureRect);
    icon.setPosition(rect.left, rect.top);
    if (button.dimmed)
        icon.setColor(palette::DimmedIcon);
    m_batch.add(icon);

    if (button.selected)
    {
        sf::RectangleShape frame =
            makeRectangle({rect.left, rect.top}, {rect.width, rect.height}, sf::Color::Transparent);
        frame.setOutlineColor(SelectionOutline);
        frame.setOutlineThickness(2.f);
        m_batch.add(frame);
    }
    drawUnlessFraming();
}

void Renderer::drawPopulation(std::size_t humans, std::size_t zombies, std::size_t corpses, sf::Vector2f position)
{
    const struct
    {
        const char* name;
        std::size_t count;
        sf::Color color;
    } rows[] = {{"Humans", humans, m_colours->human},
                {"Zombies", zombies, m_colours->zombie},
                {"Corpses", corpses, m_colours->corpse}};

    // A dot of the miniature's colour for each kind, then its name and number. A large count
    // takes smaller type, and past that its row moves left: no digit is lost at the window's edge.
    const float edge = static_cast<float>(targetSize().x) - 4.f;
    for (const auto& row : rows)
    {
        sf::Text text = makeText(std::string(row.name) + ": " + std::to_string(row.count), 14, palette::LabelText,
                                 position + sf::Vector2f(14.f, 0.f));
        fitText(text, edge - text.getPosition().x, false);
        const float overflow = std::max(0.f, text.getPosition().x + text.getLocalBounds().width - edge);
        text.move(-overflow, 0.f);
        m_batch.add(makeRectangle(position + sf::Vector2f(-overflow, 5.f), {8.f, 8.f}, row.color));
        m_batch.add(text);
        position.y += 18.f;
    }
    drawUnlessFraming();
}

void Renderer::drawReplayLabel(const std::string& label, const std::string& keys, sf::Vector2f position)
{
    // The label as large as a button's text and more, fitted to the side panel; its keys under it.
    const float room = static_cast<float>(targetSize().x) - position.x - 10.f;
    sf::Text heading = makeText(sf::String::fromUtf8(label.begin(), label.end()), 20, palette::Accent, position);
    fitText(heading, room);
    m_batch.add(heading);
    sf::Text keyText = makeText(sf::String::fromUtf8(keys.begin(), keys.end()), 14, palette::HintText,
                                position + sf::Vector2f(0.f, 30.f), false);
    fitText(keyText, room);
    m_batch.add(keyText);
    drawUnlessFraming();
}

void Renderer::drawLabel(const std::string& text, sf::Vector2f position)
{
    m_batch.add(makeText(text, 14, palette::LabelText, position));
    drawUnlessFraming();
}

void Renderer::drawHealthBar(sf::Vector2f centre, float share)
{
    const sf::Vector2f size(22.f, 4.f);
    const sf::Vector2f topLeft(std::floor(centre.x - size.x * 0.5f), std::floor(centre.y + 11.f));
    const float filled = std::round(size.x * std::clamp(share, 0.f, 1.f));
    onMap(true);
    m_batch.add(makeRectangle(topLeft - sf::Vector2f(1.f, 1.f), size + sf::Vector2f(2.f, 2.f), HealthBarBack));
    m_batch.add(makeRectangle(topLeft, {filled, size.y}, share > 0.3f ? m_colours->healthFull : m_colours->healthLow));
    // A notch at each quarter: how much is left reads by counting them, without the colour.
    for (const float quarter : {0.25f, 0.5f, 0.75f})
        m_batch.add(
            makeRectangle({topLeft.x + std::round(size.x * quarter), topLeft.y}, {1.f, size.y}, HealthBarNotch));
    onMap(false);
    drawUnlessFraming();
}

void Renderer::drawTooltip(const std::string& text, sf::Vector2f position)
{
    const sf::Text label = makeText(text, 13, palette::LabelText, {});
    // Kept inside the target, in whole pixels, on a panel a little larger than the text.
    const sf::Vector2f padding(5.f, 3.f);
    const sf::Vector2f panelSize = panelAround(label, padding);
    const sf::Vector2f size(targetSize());
    position.x = std::floor(std::clamp(position.x, 0.f, std::max(0.f, size.x - panelSize.x)));
    position.y = std::floor(std::clamp(position.y, 0.f, std::max(0.f, size.y - panelSize.y)));
    drawTextPanel(label, position, padding);
}

void Renderer::drawHintLeftOf(const std::string& text, sf::Vector2f topRight)
{
    const sf::Text label = makeText(text, 13, palette::LabelText, {}, false);
    const sf::Vector2f padding(6.f, 4.f);
    const sf::Vector2f panelSize = panelAround(label, padding);
    // Kept inside the target, in whole pixels.
    const float left = std::max(0.f, topRight.x - panelSize.x);
    const float top = std::clamp(topRight.y, 0.f, std::max(0.f, static_cast<float>(targetSize().y) - panelSize.y));
    drawTextPanel(label, {std::floor(left), std::floor(top)}, padding);
}

void Renderer::drawNotice(const std::string& text, float top)
{
    const sf::Text label = makeText(text, 16, palette::LabelText, {});
    const sf::Vector2f padding(10.f, 6.f);
    const float width = panelAround(label, padding).x;
    drawTextPanel(label, {std::floor((static_cast<float>(targetSize().x) - width) * 0.5f), top}, padding);
}

sf::Vector2f Renderer::panelAround(const sf::Text& text, sf::Vector2f padding)
{
    const sf::FloatRect bounds = text.getLocalBounds();
    return {bounds.left + bounds.width + 2.f * padding.x, bounds.top + bounds.height + 2.f * padding.y};
}

void Renderer::drawTextPanel(sf::Text text, sf::Vector2f position, sf::Vector2f padding)
{
    sf::RectangleShape panel = makeRectangle(position, panelAround(text, padding), palette::Panel);
    panel.setOutlineColor(palette::Grey);
    panel.setOutlineThickness(1.f);
    m_batch.add(panel);
    text.setPosition(position + padding);
    m_batch.add(text);
    drawUnlessFraming();
}
