// SPDX-License-Identifier: GPL-3.0-or-later

// The Renderer's plot of futures: the panel that shows every line of play side by side over the
// play screen, the button that opens it, and the small plot of the end screens.

#include "render/Renderer.hpp"

#include "hud/FuturesView.hpp"
#include "hud/FuturesWords.hpp"
#include "progress/GameResult.hpp"
#include "render/MeaningColours.hpp"
#include "render/Palette.hpp"
#include "render/Quad.hpp"
#include "sim/WorldState.hpp"

#include <SFML/Graphics/CircleShape.hpp>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <vector>

namespace
{
using palette::FuturesAxis;
using palette::FuturesFork;
using palette::FuturesLive;
using palette::FuturesLost;
using palette::FuturesPointed;

/// Widths of a line left behind and of the line being played, in pixels.
constexpr float LeftLineWidth = 1.5f;
constexpr float LiveLineWidth = 4.f;
/// Size across of the marks of a fork and of a line's end.
constexpr float MarkSize = 7.f;
/// Height of the line an end's label takes, in pixels.
constexpr float LabelHeight = 15.f;

/// Appends a straight stroke of the width from one point to another as two triangles.
void appendStroke(std::vector<sf::Vertex>& triangles, sf::Vector2f from, sf::Vector2f to, float width, sf::Color color)
{
    const sf::Vector2f along = to - from;
    const float length = std::sqrt(along.x * along.x + along.y * along.y);
    if (length <= 0.f)
        return;
    const sf::Vector2f side = sf::Vector2f(-along.y, along.x) * (width * 0.5f / length);
    const sf::Vertex corners[4] = {{from + side, color}, {from - side, color}, {to + side, color}, {to - side, color}};
    quad::appendTriangles(triangles, corners);
}

/// The colour of each line: the one played in the game's blue, those left behind in turn.
std::vector<sf::Color> lineColours(const FuturesPlot& plot)
{
    std::vector<sf::Color> colours;
    std::size_t left = 0;
    for (const FuturesLine& line : plot.lines)
        colours.push_back(line.live ? FuturesLive : palette::FuturesLeft[left++ % std::size(palette::FuturesLeft)]);
    return colours;
}
} // namespace

void Renderer::addFuturesPlot(const FuturesPanel& plot, bool labels, const std::optional<FuturesPick>& pointed)
{
    const sf::FloatRect& area = plot.area();
    const unsigned type = labels ? 12 : 11;

    // The axes, game time along the bottom and humans up the left side, with their ends named.
    std::vector<sf::Vertex> strokes;
    const sf::Vector2f origin(area.left, area.top + area.height);
    appendStroke(strokes, origin, {area.left + area.width, origin.y}, 1.f, FuturesAxis);
    appendStroke(strokes, origin, {area.left, area.top}, 1.f, FuturesAxis);
    m_batch.add(strokes.data(), strokes.size(), nullptr);
    const auto axisText = [&](const std::string& text, sf::Vector2f position, float alignRight)
    {
        sf::Text label = makeText(text, type, palette::HintText, {}, false);
        const sf::FloatRect bounds = label.getLocalBounds();
        label.setPosition(std::floor(position.x - (bounds.left + bounds.width) * alignRight), std::floor(position.y));
        m_batch.add(label);
    };
    axisText("0:00", {area.left, origin.y + 4.f}, 0.f);
    axisText(clockText(plot.lastStep()), {area.left + area.width, origin.y + 4.f}, 1.f);
    axisText(std::to_string(plot.mostHumans()), {area.left - 6.f, area.top - 7.f}, 1.f);
    axisText(std::to_string(plot.leastHumans()), {area.left - 6.f, origin.y - 8.f}, 1.f);
    if (labels)
    {
        axisText("Humans alive", {area.left, area.top - 22.f}, 0.f);
        axisText("Game time", {area.left + area.width * 0.5f, origin.y + 4.f}, 0.5f);
    }

    // The line played first, bold, and the lines left behind over it, thin, so that one that
    // runs along it still shows.
    const FuturesPlot& lines = plot.plot();
    const std::vector<sf::Color> colours = lineColours(lines);
    strokes.clear();
    for (bool live : {true, false})
    {
        for (std::size_t i = 0; i < lines.lines.size(); ++i)
        {
            const FuturesLine& line = lines.lines[i];
            if (line.live != live)
                continue;
            const float width = live ? LiveLineWidth : LeftLineWidth;
            for (std::size_t m = 1; m < line.moments.size(); ++m)
                appendStroke(strokes, plot.pointOf(line.moments[m - 1]), plot.pointOf(line.moments[m]), width,
                             colours[i]);
        }
    }
    m_batch.add(strokes.data(), strokes.size(), nullptr);

    // Each fork a white square where the line left the one it forked from; each end left behind a
    // red cross where every human was lost, a dot in the line's colour at its last entry.
    strokes.clear();
    std::vector<sf::FloatRect> placed;
    for (std::size_t i = 0; i < lines.lines.size(); ++i)
    {
        const FuturesLine& line = lines.lines[i];
        if (line.moments.empty())
            continue;
        if (line.forkStep)
        {
            const sf::Vector2f fork = plot.pointOf(line.moments.front());
            m_batch.add(
                makeRectangle(fork - sf::Vector2f(MarkSize, MarkSize) * 0.5f, {MarkSize, MarkSize}, FuturesFork));
        }
        if (line.live)
            continue;
        const sf::Vector2f end = plot.pointOf(line.moments.back());
        const float half = MarkSize * 0.5f;
        if (line.lost)
        {
            appendStroke(strokes, end - sf::Vector2f(half, half), end + sf::Vector2f(half, half), 2.f, FuturesLost);
            appendStroke(strokes, end + sf::Vector2f(-half, half), end + sf::Vector2f(half, -half), 2.f, FuturesLost);
        }
        else
        {
            sf::CircleShape dot(half * 0.8f, 12);
            dot.setOrigin(half * 0.8f, half * 0.8f);
            dot.setPosition(end);
            dot.setFillColor(colours[i]);
            m_batch.add(dot);
        }
        if (labels)
        {
            sf::Text label =
                makeText(futuresEndCaption(lines, i), type, line.lost ? FuturesLost : colours[i], {}, false);
            const sf::FloatRect bounds = label.getLocalBounds();
            // Right of the mark, above it; or left of it where the plot's right edge is near.
            const float width = bounds.left + bounds.width;
            const bool leftOfMark = end.x + MarkSize + width > area.left + area.width + 40.f;
            sf::FloatRect room(std::floor(end.x + MarkSize), std::floor(end.y - MarkSize - 16.f), width, LabelHeight);
            const sf::Vector2f before =
                line.moments.size() >= 2 ? plot.pointOf(line.moments[line.moments.size() - 2]) : end;
            const bool below = leftOfMark && before.y < end.y && before.x < end.x;
            if (below)
            {
                // The line comes down to the mark from the left: the label goes under it, above the
                // time axis, and far enough left that the line passes over its top right corner.
                room.top = std::floor(std::min(end.y + MarkSize * 0.5f, origin.y - 2.f - LabelHeight));
                const float slope = (end.y - before.y) / (end.x - before.x);
                const float clear = end.y > room.top ? end.x - (end.y - room.top) / slope : end.x;
                room.left = std::floor(std::min(end.x - MarkSize, clear - 2.f) - width);
            }
            else if (leftOfMark)
            {
                room.left = std::floor(end.x - MarkSize - width);
            }
            // Further away while it would cover the label of an end before.
            while (std::any_of(placed.begin(), placed.end(),
                               [&room](const sf::FloatRect& other) { return other.intersects(room); }))
                room.top += below ? LabelHeight : -LabelHeight;
            placed.push_back(room);
            label.setPosition(room.left, room.top);
            m_batch.add(label);
        }
    }
    m_batch.add(strokes.data(), strokes.size(), nullptr);

    if (pointed)
    {
        if (const FuturesMoment* moment = plot.moment(*pointed))
        {
            sf::CircleShape ring(6.f, 20);
            ring.setOrigin(6.f, 6.f);
            ring.setPosition(plot.pointOf(*moment));
            ring.setFillColor(sf::Color::Transparent);
            ring.setOutlineColor(FuturesPointed);
            ring.setOutlineThickness(2.f);
            m_batch.add(ring);
        }
    }
}

void Renderer::drawFuturesPanel(const FuturesPanel& plot, const FuturesView& view, const WorldState* miniature)
{
    const sf::FloatRect& frame = view.frame;
    sf::RectangleShape backdrop =
        makeRectangle({frame.left, frame.top}, {frame.width, frame.height}, palette::FuturesBackdrop);
    backdrop.setOutlineColor(palette::Grey);
    backdrop.setOutlineThickness(1.f);
    m_batch.add(backdrop);
    m_batch.add(makeText(view.heading, 22, palette::Accent, {frame.left + 20.f, frame.top + 12.f}));

    addFuturesPlot(plot, true, view.pointed);

    const sf::FloatRect& area = plot.area();
    sf::Text best = makeText(view.bestLine, 16, palette::LabelText, {area.left, area.top + area.height + 30.f});
    fitText(best, frame.left + frame.width - area.left - 20.f);
    m_batch.add(best);
    sf::Text hint = makeText(sf::String::fromUtf8(view.hint.begin(), view.hint.end()), 14, palette::HintText,
                             {area.left, frame.top + frame.height - 30.f}, false);
    fitText(hint, frame.left + frame.width - area.left - 20.f);
    m_batch.add(hint);

    // The moment pointed at: its summary, then its miniature where the timeline still holds it,
    // then why the last click could not enter its line.
    const sf::FloatRect& detail = view.detail;
    float y = detail.top;
    if (!view.summary.empty())
    {
        sf::Text summary = captionText(view.summary, palette::LabelText, detail.width);
        summary.setPosition(detail.left, y);
        m_batch.add(summary);
        y += captionHeight(summary) + 6.f;
    }
    if (miniature && miniature->tileMap.side > 0)
    {
        const float side = static_cast<float>(miniature->tileMap.side);
        const float cell = std::max(1.f, std::min(6.f, std::floor(std::min(160.f, detail.width) / side)));
        const sf::Vector2f corner(detail.left, y);
        sf::RectangleShape mapFrame = makeRectangle(corner - sf::Vector2f(2.f, 2.f),
                                                    sf::Vector2f(cell * side + 4.f, cell * side + 4.f), palette::Panel);
        mapFrame.setOutlineColor(palette::Grey);
        mapFrame.setOutlineThickness(1.f);
        m_batch.add(mapFrame);
        addMiniature(*miniature, corner, cell);
        y += cell * side + 12.f;
    }
    if (!view.refusal.empty())
    {
        sf::Text refusal = captionText(view.refusal, m_colours->placementRefused, detail.width);
        refusal.setFillColor(palette::FuturesLost);
        refusal.setPosition(detail.left, std::min(y, detail.top + detail.height - captionHeight(refusal)));
        m_batch.add(refusal);
    }
    drawUnlessFraming();
}

void Renderer::drawFuturesButton(const sf::FloatRect& rect, const std::string& label, bool open)
{
    sf::RectangleShape button =
        makeRectangle({rect.left, rect.top}, {rect.width, rect.height}, open ? palette::Accent : palette::Panel);
    button.setOutlineColor(palette::Accent);
    button.setOutlineThickness(1.f);
    m_batch.add(button);
    m_batch.add(makeCentredText(label, 14, palette::LabelText,
                                {rect.left + rect.width * 0.5f, rect.top + rect.height * 0.5f}, true,
                                rect.width - 6.f));
    drawUnlessFraming();
}

void Renderer::drawEndFutures(const FuturesPanel& plot, const std::string& words)
{
    addFuturesPlot(plot, false, std::nullopt);
    if (!words.empty())
    {
        const sf::FloatRect& area = plot.area();
        m_batch.add(makeCentredText(words, 18, palette::ResultText,
                                    {area.left + area.width * 0.5f, area.top + area.height + 30.f}, false,
                                    static_cast<float>(targetSize().x) - 40.f));
    }
    drawUnlessFraming();
}
