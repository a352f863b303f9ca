// SPDX-License-Identifier: GPL-3.0-or-later

// Names written into messages and onto the screen stay one readable line whatever bytes they hold.

#include "files/PrintableText.hpp"

#include <gtest/gtest.h>

#include <string>

TEST(PrintableText, EscapesControlCharactersAndBytesThatAreNotUtf8)
{
    const struct
    {
        std::string text;
        std::string printable;
    } cases[] = {
        {"TileMap.txt", "TileMap.txt"},
        {"", "(empty name)"},
        {"a\nb", "a\\nb"},
        {"tab\there\r", "tab\\there\\r"},
        {std::string("nul\0end", 7), "nul\\x00end"},
        {"\x1b[31mred", "\\x1b[31mred"},
        {"del\x7f", "del\\x7f"},
        {"maps/caf\xc3\xa9 \xe2\x98\xa0.txt", "maps/caf\xc3\xa9 \xe2\x98\xa0.txt"}, // UTF-8 stays
        {"\xf0\x9f\xa7\x9f zombie", "\xf0\x9f\xa7\x9f zombie"},                     // four bytes too
        {"latin1 caf\xe9", "latin1 caf\\xe9"},                                      // a lone high byte
        {"cut \xe2\x98", "cut \\xe2\\x98"},                                         // a character cut short
        {"\xc0\xaf overlong", "\\xc0\\xaf overlong"},                               // an overlong slash
        {"\xed\xa0\x80 surrogate", "\\xed\\xa0\\x80 surrogate"},
        {"\x80 stray", "\\x80 stray"},
        {"back\\slash", "back\\slash"}, // a backslash is left as it is
        {"csi \xc2\x9b"
         "2J",
         "csi \\xc2\\x9b"
         "2J"},                           // a control character of the second set
        {"nbsp\xc2\xa0", "nbsp\xc2\xa0"}, // the first character after them stays
    };
    for (const auto& c : cases)
        EXPECT_EQ(printableText(c.text), c.printable) << c.printable;
}
