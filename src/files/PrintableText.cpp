// SPDX-License-Identifier: GPL-3.0-or-later

#include "files/PrintableText.hpp"

#include <cstddef>

namespace
{
/// Bytes of the valid UTF-8 character that starts at the position (1 to 4), or 0 when the bytes
/// there are not one: a stray continuation byte, an overlong form, a surrogate or a cut-off end.
std::size_t utf8Length(const std::string& text, std::size_t position)
{
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[position + i]); };
    const unsigned char lead = byte(0);
    std::size_t length = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xbf;
    if (lead < 0x80)
        return 1;
    if (lead >= 0xc2 && lead <= 0xdf)
        length = 2;
    else if (lead >= 0xe0 && lead <= 0xef)
    {
        length = 3;
        low = lead == 0xe0 ? 0xa0 : 0x80;
        high = lead == 0xed ? 0x9f : 0xbf;
    }
    else if (lead >= 0xf0 && lead <= 0xf4)
    {
        length = 4;
        low = lead == 0xf0 ? 0x90 : 0x80;
        high = lead == 0xf4 ? 0x8f : 0xbf;
    }
    else
        return 0;
    if (position + length > text.size())
        return 0;
    // The second byte's range rules out the overlong forms, the surrogates and code points past
    // U+10FFFF; the others are plain continuation bytes.
    if (byte(1) < low || byte(1) > high)
        return 0;
    for (std::size_t i = 2; i < length; ++i)
    {
        if (byte(i) < 0x80 || byte(i) > 0xbf)
            return 0;
    }
    return length;
}

/// The escape of one byte that is shown as its code: "\x" and two hexadecimal digits.
std::string hexEscape(unsigned char byte)
{
    const char* const digits = "0123456789abcdef";
    return std::string("\\x") + digits[byte >> 4] + digits[byte & 0xf];
}
} // namespace

std::string printableText(const std::string& text)
{
    if (text.empty())
        return "(empty name)";
    std::string printable;
    for (std::size_t i = 0; i < text.size();)
    {
        const unsigned char byte = static_cast<unsigned char>(text[i]);
        const std::size_t length = utf8Length(text, i);
        if (length == 0)
        {
            printable += hexEscape(byte);
            ++i;
            continue;
        }
        if (byte == '\n')
            printable += "\\n";
        else if (byte == '\t')
            printable += "\\t";
        else if (byte == '\r')
            printable += "\\r";
        else if (byte < 0x20 || byte == 0x7f)
            printable += hexEscape(byte);
        else if (byte == 0xc2 && static_cast<unsigned char>(text[i + 1]) < 0xa0)
        {
            // The second set of control characters (U+0080 to U+009F): a terminal may take one
            // for the start of an escape sequence.
            printable += hexEscape(byte);
            printable += hexEscape(static_cast<unsigned char>(text[i + 1]));
        }
        else
            printable.append(text, i, length);
        i += length;
    }
    return printable;
}
