// SPDX-License-Identifier: GPL-3.0-or-later

#include "render/TextFit.hpp"

#include <SFML/Graphics/Font.hpp>

#include <algorithm>

namespace
{
/// Number of characters from which on every start of the text, with or without more behind it,
/// is known to be wider than the room, found by moving the pen along the glyphs' advances as the
/// text lays them out; the string's length when its pen never gets that far.
std::size_t certainlyWiderFrom(const sf::Text& text, float room)
{
    const sf::Font* font = text.getFont();
    const sf::String& string = text.getString();
    if (!font)
        return string.getSize();
    const unsigned size = text.getCharacterSize();
    const bool bold = (text.getStyle() & sf::Text::Bold) != 0;
    const float space = font->getGlyph(U' ', size, bold).advance;
    // A glyph's ink ends short of the pen by less than its size, and the layout's left edge lies
    // within its size of the pen's start: a pen this far out has ink beyond the room behind it.
    const float beyond = room + 4.f * static_cast<float>(size);
    float x = 0.f;
    sf::Uint32 previous = 0;
    for (std::size_t i = 0; i < string.getSize(); ++i)
    {
        const sf::Uint32 character = string[i];
        x += font->getKerning(previous, character, size);
        previous = character;
        if (character == U'\n')
            x = 0.f;
        else if (character == U' ')
            x += space;
        else if (character == U'\t')
            x += 4.f * space;
        else if (character != U'\r')
            x += font->getGlyph(character, size, bold).advance;
        if (x > beyond)
            return i + 1;
    }
    return string.getSize();
}
} // namespace

bool TextFit::widerThan(const sf::Text& text, float room)
{
    if (certainlyWiderFrom(text, room) < text.getString().getSize())
        return true;
    return text.getLocalBounds().width > room;
}

void TextFit::fit(sf::Text& text, float room, bool cut)
{
    // Smaller type first, down to a size still read at a glance; then the end of the text gives
    // way to an ellipsis.
    while (text.getCharacterSize() > SmallestSize && widerThan(text, room))
        text.setCharacterSize(text.getCharacterSize() - 1);
    if (!cut || text.getString().getSize() <= 1 || !widerThan(text, room))
        return;
    TextFit::cut(text, room, "...", 1, false);
}

void TextFit::cut(sf::Text& text, float room, const sf::String& ellipsis, std::size_t fewest, bool dropSpaces)
{
    const sf::String string = text.getString();
    const auto start = [&](std::size_t length)
    {
        sf::String kept = string.substring(0, length);
        while (dropSpaces && !kept.isEmpty() && kept[kept.getSize() - 1] == U' ')
            kept.erase(kept.getSize() - 1);
        return kept + ellipsis;
    };
    // The longest start that fits behind its ellipsis, by halves: `fits` characters fit (or are
    // the fewest kept all the same), `tooMany` do not. Only a start the pen can reach is tried.
    std::size_t fits = std::min(fewest, string.getSize());
    std::size_t tooMany = std::max(fits, std::min(string.getSize(), certainlyWiderFrom(text, room)));
    while (tooMany - fits > 1)
    {
        const std::size_t middle = fits + (tooMany - fits) / 2;
        text.setString(start(middle));
        if (widerThan(text, room))
            tooMany = middle;
        else
            fits = middle;
    }
    text.setString(start(fits));
}

void TextFit::fitOnce(sf::Text& text, const std::string& utf8, float room)
{
    const sf::Font* font = text.getFont();
    const unsigned size = text.getCharacterSize();
    const sf::Uint32 style = text.getStyle();
    const auto same = [&](const Fitted& kept)
    { return kept.font == font && kept.size == size && kept.style == style && kept.room == room && kept.utf8 == utf8; };
    auto kept = std::find_if(m_kept.begin(), m_kept.end(), same);
    if (kept == m_kept.end())
    {
        text.setString(sf::String::fromUtf8(utf8.begin(), utf8.end()));
        fit(text, room);
        ++m_workedOut;
        if (m_kept.size() == MostKept)
            m_kept.erase(m_kept.begin());
        m_kept.push_back({utf8, font, size, style, room, text.getString(), text.getCharacterSize()});
        return;
    }
    text.setString(kept->string);
    text.setCharacterSize(kept->fittedSize);
}
