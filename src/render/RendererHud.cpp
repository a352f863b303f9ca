// The Renderer's head-up display and screens: timeline entries, build buttons, title and game over.

#include "render/Renderer.hpp"

#include "app/BuildButton.hpp"
#include "app/EndScreenButton.hpp"
#include "app/GameResult.hpp"
#include "app/TimelineEntry.hpp"
#include "app/Version.hpp"
#include "render/Palette.hpp"
#include "resources/ResourceCache.hpp"
#include "sim/TileType.hpp"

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
using palette::CorpseBar;
using palette::EntryFill;
using palette::GhostFill;
using palette::GhostNumber;
using palette::GhostOutline;
using palette::HumanBar;
using palette::SelectionOutline;

/// Opacity of a ghost entry's bars, out of 255: the dark frame shows through them.
constexpr sf::Uint8 GhostBarAlpha = 120;

/// Smallest type an entry's number shrinks to.
constexpr unsigned MinEntryNumberSize = 6;
using palette::Accent;
using palette::CreditsText;
using palette::Defeat;
using palette::EndButtonOutline;
using palette::GameOverBackdrop;
using palette::ResultText;
using palette::StarEarned;
using palette::StarEarnedOutline;
using palette::StarMissing;
using palette::StarMissingOutline;
using palette::TitleBackdrop;
using palette::VersionText;
using palette::VictoryBackdrop;
using palette::VictoryText;
using palette::WaitingButtonFill;
using palette::WaitingButtonLabel;
using palette::WaitingButtonOutline;

/// Inner corners of a star, as a share of its outer radius.
constexpr float StarWaist = 0.45f;
/// Distance between the centres of two stars of a row, as a share of a star's size.
constexpr float StarSpacing = 1.25f;

/// The keys of the end screens, under their buttons.
const char* const EndScreenHint =
    "Enter or R: play again   \xC2\xB7   Backspace: maps   \xC2\xB7   Esc or a click elsewhere: quit";

/// The controls, named in one line at the bottom of the title screen.
const char* const ControlsHint =
    "Click to play \xC2\xB7 Arrows map \xC2\xB7 1 2 3 build \xC2\xB7 Right click drop \xC2\xB7 Space pause \xC2\xB7 "
    "F speed \xC2\xB7 M mute \xC2\xB7 - + effects, Shift music \xC2\xB7 F11 fullscreen \xC2\xB7 Esc quit";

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

/// Colour of the zombie bar for a zombie share: orange-yellow at 0, pure red from 0.8 on.
sf::Color zombieGradient(float share)
{
    struct Key
    {
        float position;
        sf::Color color;
    };
    static const Key keys[] = {
        {0.f, sf::Color(255, 200, 0)}, {0.8f, sf::Color(255, 0, 0)}, {1.f, sf::Color(255, 0, 0)}};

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
        m_batch.add(makeRectangle({rect.left, y0}, {rect.width, h * c}, bar(CorpseBar)));
        m_batch.add(makeRectangle({rect.left, y0 + h * c}, {rect.width, h * z}, bar(zombieGradient(z))));
        m_batch.add(makeRectangle({rect.left, y0 + h * c + h * z}, {rect.width, (1.f - z - c) * h}, bar(HumanBar)));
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

    // Three digits and more do not fit side by side in the usual type, and written as one text
    // their glyphs run into each other: each digit gets a slot of its own, a pixel apart from the
    // next, in the largest type whose widest digit fits the slot.
    const float slot = std::floor((rect.width - 1.f) / static_cast<float>(digits.size()));
    std::vector<sf::Text> glyphs;
    for (unsigned size = 12; size >= MinEntryNumberSize; --size)
    {
        glyphs.clear();
        float widest = 0.f;
        for (const char digit : digits)
        {
            glyphs.push_back(makeText(std::string(1, digit), size, color, {}, false));
            widest = std::max(widest, glyphs.back().getLocalBounds().width);
        }
        if (widest <= slot - 1.f)
            break;
    }
    for (std::size_t i = 0; i < glyphs.size(); ++i)
    {
        // Each glyph's ink centred in its slot, in whole pixels.
        const sf::FloatRect ink = glyphs[i].getLocalBounds();
        const float slotLeft = rect.left + 1.f + slot * static_cast<float>(i);
        glyphs[i].setPosition(std::floor(slotLeft + (slot - 1.f - ink.width) * 0.5f - ink.left), rect.top);
        m_batch.add(glyphs[i]);
    }
}

void Renderer::drawBuildButton(const BuildButton& button)
{
    const sf::FloatRect& rect = button.rect;
    const sf::Color textColor = button.cost <= lastGold ? buildColor(button.type) : palette::Grey;
    const float textLeft = rect.left - 2.f * rect.width;

    m_batch.add(makeText(std::to_string(button.cost) + " Gold", 14, textColor, {textLeft, rect.top + 25.f}));
    m_batch.add(makeText(button.tooltip, 14, textColor, {textLeft, rect.top + 5.f}));

    sf::Sprite icon(m_cache.getTexture("build.png"), button.textureRect);
    icon.setPosition(rect.left, rect.top);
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

// The two screens cover everything drawn before them; they are drawn at once, after it.

void Renderer::drawTitleScreen()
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

    const std::string hintText = ControlsHint;
    sf::Text hint = makeText(sf::String::fromUtf8(hintText.begin(), hintText.end()), 16, palette::HintText,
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
    drawEndScreen(GameOverBackdrop, "Game Over", Defeat);
}

void Renderer::drawVictoryScreen()
{
    drawEndScreen(VictoryBackdrop, "Outbreak contained", VictoryText);
}

void Renderer::drawEndScreen(sf::Color backdrop, const std::string& title, sf::Color titleColor)
{
    m_batch.flush();
    const sf::Vector2f size(targetSize());
    m_target.draw(makeRectangle({0.f, 0.f}, size, backdrop));

    sf::Text text = makeText(title, 60, titleColor, size * 0.5f);
    const sf::FloatRect bounds = text.getLocalBounds();
    text.setOrigin(bounds.width * 0.5f, bounds.height * 0.5f);
    m_target.draw(text);
}

void Renderer::drawEndScreenDetails(const std::vector<std::string>& mapLines, const std::vector<std::string>& lines,
                                    const std::vector<EndScreenButton>& buttons, bool ready)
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
    m_batch.add(makeCentredText(EndScreenHint, 16, palette::HintText, {middle, hintTop}));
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
        m_batch.add(makeStar({x, centre.y}, size, lit ? StarEarned : StarMissing,
                             lit ? StarEarnedOutline : StarMissingOutline));
    }
    drawUnlessFraming();
}

float Renderer::starRowWidth(float size)
{
    return size * (1.f + StarSpacing * static_cast<float>(GameResult::MaxStars - 1));
}

void Renderer::drawPopulation(std::size_t humans, std::size_t zombies, std::size_t corpses, sf::Vector2f position)
{
    const struct
    {
        const char* name;
        std::size_t count;
        sf::Color color;
    } rows[] = {{"Humans", humans, palette::Human},
                {"Zombies", zombies, palette::Zombie},
                {"Corpses", corpses, palette::Corpse}};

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
    m_batch.add(makeRectangle(barCorner, {barSize.x * clamped, barSize.y}, palette::Human));
    drawUnlessFraming();
}

void Renderer::drawPicture(const sf::Texture& picture)
{
    m_batch.add(sf::Sprite(picture));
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
