// SPDX-License-Identifier: GPL-3.0-or-later

// The Renderer's screens: the title with its map chooser, the end screens with their stars and
// buttons, the progress of a long replay and a still picture of the window.

#include "render/Renderer.hpp"

#include "hud/EndScreenButton.hpp"
#include "hud/Version.hpp"
#include "progress/GameResult.hpp"
#include "progress/MapChoice.hpp"
#include "render/Marks.hpp"
#include "render/MeaningColours.hpp"
#include "render/Palette.hpp"
#include "render/TextFit.hpp"
#include "sim/WorldState.hpp"

#include <SFML/Graphics/CircleShape.hpp>
#include <SFML/Graphics/ConvexShape.hpp>
#include <SFML/Graphics/Font.hpp>
#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/Graphics/Sprite.hpp>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace
{
using palette::Accent;
using palette::ChooserHint;
using palette::ChooserLabel;
using palette::ChooserName;
using palette::CreditsText;
using palette::EndButtonOutline;
using palette::GameOverBackdrop;
using palette::ResultText;
using palette::StarEarnedOutline;
using palette::StarMissingOutline;
using palette::TitleBackdrop;
using palette::VersionText;
using palette::VictoryBackdrop;
using palette::WaitingButtonFill;
using palette::WaitingButtonLabel;
using palette::WaitingButtonOutline;

/// The rings on either side of an end screen's title: their outer radius, the width of their
/// line and of the tick's or cross's strokes, and their room from the title, in pixels.
constexpr float EndIconRadius = 24.f;
constexpr float EndIconStroke = 4.f;
constexpr float EndIconGap = 26.f;

/// Inner corners of a star, as a share of its outer radius.
constexpr float StarWaist = 0.45f;
/// Distance between the centres of two stars of a row, as a share of a star's size.
constexpr float StarSpacing = 1.25f;

/// The three lines shown under the title, each centred on its own.
const char* const CreditLines[] = {"hold the line,", "turn back the hours,", "stem the tide"};

/// A five-pointed star, one point up, whose outline box of the given width is centred on the point.
sf::ConvexShape makeStar(sf::Vector2f centre, float size, sf::Color fill, sf::Color outline)
{
    const float outer = size * 0.5f;
    const float pi = 3.14159265f;
    // The lower points reach cos 36 degrees of the radius down: the box's middle lies that much
    // above the star's own centre.
    const float lift = outer * (1.f - std::cos(pi / 5.f)) * 0.5f;
    sf::ConvexShape star(10);
    for (std::size_t i = 0; i < 10; ++i)
    {
        const float radius = i % 2 == 0 ? outer : outer * StarWaist;
        const float angle = -pi / 2.f + static_cast<float>(i) * pi / 5.f;
        star.setPoint(i, sf::Vector2f(radius * std::cos(angle), radius * std::sin(angle) + lift));
    }
    star.setPosition(centre);
    star.setFillColor(fill);
    star.setOutlineColor(outline);
    star.setOutlineThickness(1.f);
    return star;
}

/// Size across of the stars beside the chosen map's difficulty label, in pixels.
constexpr float ChooserStarSize = 20.f;
/// Widest the chosen map's difficulty label may run; a longer one ends with an ellipsis.
constexpr float ChooserLabelWidth = 300.f;
/// Widest the chosen map's hint may run; a longer one ends with an ellipsis.
constexpr float ChooserHintWidth = 900.f;

/// The game's goal, in one line on the title screen.
const char* const Objective = "Keep the humans alive: build defences, and jump back in time to undo a mistake";

/// Shortens a centred text until it is no wider than the width, ending it with an ellipsis,
/// and centres it again.
void fitToWidth(sf::Text& text, float width)
{
    if (!TextFit::widerThan(text, width))
        return;
    // The longest start that fits, without the spaces at its end, behind the ellipsis.
    TextFit::cut(text, width, sf::String(static_cast<sf::Uint32>(0x2026)), 0, true);
    const sf::FloatRect bounds = text.getLocalBounds();
    text.setOrigin(std::floor(bounds.left + bounds.width * 0.5f), text.getOrigin().y);
}

} // namespace

// The two screens cover everything drawn before them; they are drawn at once, after it.

void Renderer::drawTitleScreen(const std::string& controls)
{
    m_batch.flush();
    const sf::Vector2f size(targetSize());
    m_target.draw(makeRectangle({0.f, 0.f}, size, TitleBackdrop));

    sf::Text title = makeText("Quarantide", 60, Accent, size * 0.5f);
    const sf::FloatRect titleBounds = title.getLocalBounds();
    title.setOrigin(titleBounds.width * 0.5f, titleBounds.height * 0.5f);
    m_target.draw(title);

    // The credits block is centred 150 pixels below the title as one text would be, and each
    // of its lines is centred on its own within it.
    std::string block;
    for (const char* line : CreditLines)
        block += (block.empty() ? "" : "\n") + std::string(line);
    const sf::Text credits = makeText(block, 30, CreditsText, {});
    const sf::Vector2f centre = title.getPosition() + sf::Vector2f(0.f, 150.f);
    const float top = centre.y - credits.getLocalBounds().height * 0.5f;
    const float lineSpacing = credits.getFont()->getLineSpacing(30);

    float y = top;
    for (const char* text : CreditLines)
    {
        sf::Text line = makeText(text, 30, CreditsText, {centre.x, y});
        line.setOrigin(line.getLocalBounds().width * 0.5f, 0.f);
        m_target.draw(line);
        y += lineSpacing;
    }

    sf::Text hint = makeText(sf::String::fromUtf8(controls.begin(), controls.end()), 16, palette::HintText,
                             {std::floor(size.x * 0.5f), size.y - 60.f}, false);
    hint.setOrigin(std::floor(hint.getLocalBounds().width * 0.5f), 0.f);
    m_target.draw(hint);

    // The version, small in the bottom right corner.
    sf::Text version = makeText(std::string("v") + GameVersion, 14, VersionText, {}, false);
    version.setPosition(std::floor(size.x - version.getLocalBounds().width - 12.f), size.y - 28.f);
    m_target.draw(version);
}

void Renderer::drawGameOverScreen()
{
    drawEndScreen(GameOverBackdrop, "Game Over", m_colours->defeatText, false);
}

void Renderer::drawVictoryScreen()
{
    drawEndScreen(VictoryBackdrop, "Outbreak contained", m_colours->victoryText, true);
}

void Renderer::drawEndScreen(sf::Color backdrop, const std::string& title, sf::Color titleColor, bool won)
{
    m_batch.flush();
    const sf::Vector2f size(targetSize());
    m_target.draw(makeRectangle({0.f, 0.f}, size, backdrop));

    sf::Text text = makeText(title, 60, titleColor, size * 0.5f);
    const sf::FloatRect bounds = text.getLocalBounds();
    text.setOrigin(bounds.width * 0.5f, bounds.height * 0.5f);
    m_target.draw(text);

    // The outcome in a shape as well as in words and colour: a tick in a ring for a game won, a
    // cross for one lost, on either side of the title, level with the middle of its letters.
    const float middleY = std::floor(text.getPosition().y - text.getOrigin().y + bounds.top + bounds.height * 0.5f);
    const float reach = bounds.width * 0.5f + EndIconGap + EndIconRadius;
    std::vector<sf::Vertex> triangles;
    for (const float side : {-1.f, 1.f})
    {
        const sf::Vector2f centre(std::floor(size.x * 0.5f + side * reach), middleY);
        sf::CircleShape ring(EndIconRadius, 48);
        ring.setOrigin(EndIconRadius, EndIconRadius);
        ring.setPosition(centre);
        ring.setFillColor(sf::Color::Transparent);
        ring.setOutlineColor(titleColor);
        ring.setOutlineThickness(-EndIconStroke);
        m_target.draw(ring);
        (won ? marks::appendTick : marks::appendCross)(triangles, centre, EndIconRadius * 1.1f, EndIconStroke,
                                                       titleColor);
    }
    m_target.draw(triangles.data(), triangles.size(), sf::Triangles);
}

void Renderer::drawEndScreenDetails(const std::vector<std::string>& mapLines, const std::vector<std::string>& lines,
                                    const std::vector<EndScreenButton>& buttons, bool ready, const std::string& keys)
{
    const sf::Vector2f size(targetSize());
    const float middle = size.x * 0.5f;

    // The map's name, larger, and its best result, above the big text; the figures below it.
    float y = size.y * 0.5f - 100.f;
    for (std::size_t i = 0; i < mapLines.size(); ++i, y += 32.f)
        m_batch.add(makeCentredText(mapLines[i], i == 0 ? 26 : 18, i == 0 ? ResultText : palette::HintText, {middle, y},
                                    false, size.x - 40.f));
    y = size.y * 0.5f + 70.f;
    for (const std::string& line : lines)
    {
        m_batch.add(makeCentredText(line, 20, ResultText, {middle, y}));
        y += 26.f;
    }

    // Dimmed while the screen is new and takes no input, lit once it does.
    float hintTop = size.y;
    for (const EndScreenButton& button : buttons)
    {
        const sf::FloatRect& rect = button.rect;
        sf::RectangleShape shape =
            makeRectangle({rect.left, rect.top}, {rect.width, rect.height}, ready ? Accent : WaitingButtonFill);
        shape.setOutlineColor(ready ? EndButtonOutline : WaitingButtonOutline);
        shape.setOutlineThickness(2.f);
        m_batch.add(shape);
        const sf::Vector2f buttonMiddle(rect.left + rect.width * 0.5f, rect.top + rect.height * 0.5f);
        m_batch.add(
            makeCentredText(button.label, 22, ready ? sf::Color::White : WaitingButtonLabel, buttonMiddle, true));
        hintTop = std::min(hintTop, rect.top + rect.height + 24.f);
    }
    m_batch.add(makeCentredText(keys, 16, palette::HintText, {middle, hintTop}));
    drawUnlessFraming();
}

void Renderer::drawStars(int earned, sf::Vector2f centre, float size)
{
    // The earned stars in gold from the left, the others dark.
    const float step = size * StarSpacing;
    float x = centre.x + (size - starRowWidth(size)) * 0.5f;
    for (int i = 0; i < GameResult::MaxStars; ++i, x += step)
    {
        const bool lit = i < earned;
        m_batch.add(makeStar({x, centre.y}, size, lit ? m_colours->starEarned : m_colours->starMissing,
                             lit ? StarEarnedOutline : StarMissingOutline));
    }
    drawUnlessFraming();
}

float Renderer::starRowWidth(float size)
{
    return size * (1.f + StarSpacing * static_cast<float>(GameResult::MaxStars - 1));
}

void Renderer::drawObjective()
{
    const sf::Vector2f size(targetSize());
    m_batch.add(makeCentredText(Objective, 18, palette::LabelText, {size.x * 0.5f, size.y * 0.5f + 60.f}));
    drawUnlessFraming();
}

void Renderer::drawMapChooser(const MapChoice& choice, const WorldState& map, int stars, const std::string& best,
                              const sf::FloatRect& previousArrow, const sf::FloatRect& nextArrow, bool arrows)
{
    const float middle = static_cast<float>(targetSize().x) * 0.5f;
    // A map of the progression shows its place in it before its name; a long name fits between
    // the arrows, or the picture's edges without them.
    const std::string title = choice.number > 0 ? std::to_string(choice.number) + ". " + choice.name : choice.name;
    const float room = arrows ? nextArrow.left - (previousArrow.left + previousArrow.width) - 20.f
                              : static_cast<float>(targetSize().x) - 40.f;
    m_batch.add(makeCentredText(title, 26, ChooserName, {middle, 40.f}, true, room));

    // The miniature as the timeline preview draws a world, at most 160 pixels a side.
    const unsigned side = map.tileMap.side;
    const float cell = side == 0 ? 0.f : std::max(1.f, std::min(6.f, std::floor(160.f / static_cast<float>(side))));
    const float mapSize = cell * static_cast<float>(side);
    const sf::Vector2f origin(std::floor(middle - mapSize * 0.5f), 70.f);
    sf::RectangleShape frame = makeRectangle(
        origin - sf::Vector2f(PreviewPadding, PreviewPadding),
        sf::Vector2f(mapSize, mapSize) + 2.f * sf::Vector2f(PreviewPadding, PreviewPadding), palette::Panel);
    frame.setOutlineColor(palette::Grey);
    frame.setOutlineThickness(1.f);
    m_batch.add(frame);
    addMiniature(map, origin, cell);

    // Under the miniature: the difficulty label with the stars beside it, the pair centred; then
    // the best result and the hint.
    float y = origin.y + mapSize + PreviewPadding + 22.f;
    sf::Text label = makeCentredText(choice.difficulty, 18, ChooserLabel, {}, true);
    fitToWidth(label, ChooserLabelWidth);
    const float labelWidth = label.getLocalBounds().width;
    const float starsWidth = starRowWidth(ChooserStarSize);
    const float gap = 14.f;
    const float left = std::floor(middle - (labelWidth + gap + starsWidth) * 0.5f);
    label.setPosition(std::floor(left + labelWidth * 0.5f), std::floor(y));
    m_batch.add(label);
    drawStars(stars, {left + labelWidth + gap + starsWidth * 0.5f, y}, ChooserStarSize);

    y += 26.f;
    m_batch.add(makeCentredText(best, 16, palette::HintText, {middle, y}));
    if (!choice.hint.empty())
    {
        y += 25.f;
        sf::Text hint = makeCentredText(choice.hint, 16, ChooserHint, {middle, y});
        fitToWidth(hint, ChooserHintWidth);
        m_batch.add(hint);
    }

    if (arrows)
    {
        // A triangle in each button, pointing the way it turns the list.
        for (const auto& [rect, direction] : {std::pair{previousArrow, -1.f}, std::pair{nextArrow, 1.f}})
        {
            sf::RectangleShape button = makeRectangle({rect.left, rect.top}, {rect.width, rect.height}, palette::Panel);
            button.setOutlineColor(Accent);
            button.setOutlineThickness(2.f);
            m_batch.add(button);
            const sf::Vector2f centre(rect.left + rect.width * 0.5f, rect.top + rect.height * 0.5f);
            const float reach = rect.width * 0.25f;
            const sf::Vertex triangle[3] = {sf::Vertex(centre + sf::Vector2f(direction * reach, 0.f), ChooserName),
                                            sf::Vertex(centre + sf::Vector2f(-direction * reach, -reach), ChooserName),
                                            sf::Vertex(centre + sf::Vector2f(-direction * reach, reach), ChooserName)};
            m_batch.add(triangle, 3, nullptr);
        }
    }
    drawUnlessFraming();
}

void Renderer::drawReplayProgress(float share)
{
    const float clamped = std::clamp(share, 0.f, 1.f);
    const sf::Vector2f middle = sf::Vector2f(targetSize()) * 0.5f;
    const sf::Vector2f barSize(400.f, 16.f);
    const sf::Vector2f barCorner = middle - barSize * 0.5f + sf::Vector2f(0.f, 20.f);
    const int percent = static_cast<int>(clamped * 100.f);
    m_batch.add(makeCentredText("Replaying... " + std::to_string(percent) + " %", 20, palette::LabelText,
                                middle - sf::Vector2f(0.f, 12.f), true));
    m_batch.add(makeRectangle(barCorner, barSize, palette::Grey));
    m_batch.add(makeRectangle(barCorner, {barSize.x * clamped, barSize.y}, m_colours->human));
    drawUnlessFraming();
}

void Renderer::drawPicture(const sf::Texture& picture)
{
    m_batch.add(sf::Sprite(picture));
    drawUnlessFraming();
}

void Renderer::drawTextButton(const sf::FloatRect& rect, const std::string& text)
{
    sf::RectangleShape button = makeRectangle({rect.left, rect.top}, {rect.width, rect.height}, Accent);
    button.setOutlineColor(EndButtonOutline);
    button.setOutlineThickness(2.f);
    m_batch.add(button);
    const sf::Vector2f middle(rect.left + rect.width * 0.5f, rect.top + rect.height * 0.5f);
    m_batch.add(makeCentredText(text, 18, sf::Color::White, middle, true, rect.width - 12.f));
    drawUnlessFraming();
}

void Renderer::drawWatchReplayButton(const sf::FloatRect& rect)
{
    sf::RectangleShape button = makeRectangle({rect.left, rect.top}, {rect.width, rect.height}, Accent);
    button.setOutlineColor(EndButtonOutline);
    button.setOutlineThickness(2.f);
    m_batch.add(button);
    const sf::Vector2f middle(rect.left + rect.width * 0.5f, rect.top + rect.height * 0.5f);
    m_batch.add(makeCentredText("Watch replay", 18, sf::Color::White, middle, true));
    drawUnlessFraming();
}
