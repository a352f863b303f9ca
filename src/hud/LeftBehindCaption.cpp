// SPDX-License-Identifier: GPL-3.0-or-later

#include "hud/LeftBehindCaption.hpp"

// Only a count of one takes the singular, so none reads "0 humans"; a zero cost reads "free".
std::string leftBehindCaption(std::size_t humans, const JumpQuote& quote)
{
    const std::string price = quote.cost == 0 ? "free" : std::to_string(quote.cost) + " gold";
    return "Left behind: " + std::to_string(humans) + (humans == 1 ? " human" : " humans") +
           " here. Replays from now: " + price;
}
