// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <SFML/Graphics/Text.hpp>
#include <SFML/System/String.hpp>

#include <cstddef>
#include <string>
#include <vector>

namespace sf
{
class Font;
}

/// Fits texts to their room: smaller type first, then the end cut off behind "...". A text is
/// laid out only as far as it could show, and the cut is found by halves, so that a name of
/// thousands of characters costs about as much as a short one. The texts it cut are kept, so
/// that a text shown frame after frame is cut once.
class TextFit
{
public:
    /// Smallest type a text shrinks to before it is cut.
    static constexpr unsigned SmallestSize = 12;

    /// Makes the text no wider than the room: a smaller size, down to SmallestSize, then (unless
    /// told not to cut it) the longest start of it that fits with "..." behind it, one character
    /// at least.
    static void fit(sf::Text& text, float room, bool cut = true);

    /// Cuts the text's end off behind the ellipsis: keeps the longest start of it that fits the
    /// room with the ellipsis behind it, and at least the fewest characters given, dropping the
    /// spaces at the end of the start kept when told to. A text that fits is cut all the same.
    static void cut(sf::Text& text, float room, const sf::String& ellipsis, std::size_t fewest, bool dropSpaces);

    /// True when the text, as it is, is wider than the room.
    static bool widerThan(const sf::Text& text, float room);

    /// Gives the text, in its font, size and style, the UTF-8 string fitted to the room as fit()
    /// fits it: worked out the first time that string is fitted so, then taken from those kept.
    void fitOnce(sf::Text& text, const std::string& utf8, float room);

    /// Times fitOnce() has worked a fit out rather than taken one kept.
    std::size_t workedOut() const { return m_workedOut; }

private:
    /// Texts kept at most; the oldest goes first. A screen shows a few texts that need fitting.
    static constexpr std::size_t MostKept = 16;

    /// A string fitted to a room, and what it became.
    struct Fitted
    {
        std::string utf8;     ///< The string as given
        const sf::Font* font; ///< The text's font
        unsigned size;        ///< Its size as given
        sf::Uint32 style;     ///< Its style
        float room;           ///< The room it was fitted to
        sf::String string;    ///< The string as it fits
        unsigned fittedSize;  ///< The size it fits at
    };

    std::vector<Fitted> m_kept;  ///< The texts fitted lately, oldest first
    std::size_t m_workedOut = 0; ///< Fits worked out
};
