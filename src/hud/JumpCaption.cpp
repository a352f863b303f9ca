// SPDX-License-Identifier: GPL-3.0-or-later

#include "hud/JumpCaption.hpp"

std::string jumpCaption(const JumpQuote& quote, bool ahead)
{
    if (!quote.possible)
        return "Now";
    const std::string price = quote.cost == 0 ? "free" : std::to_string(quote.cost) + " gold";
    if (ahead)
        return "Replays the game to here: " + price;
    // The refund is paid back with the jump, so the player sees what the jump really takes.
    const std::string refund = quote.refund > 0 ? ", " + std::to_string(quote.refund) + " refunded" : "";
    return "Jump: " + price + refund;
}

std::string unaffordableJumpCaption(const JumpQuote& quote)
{
    // The gold is tested before the refund is paid, so a refund larger than the price does not
    // make the jump affordable: the caption says so where there is a refund to hope for.
    const std::string needs = "Needs " + groupedNumber(quote.cost) + " gold";
    if (quote.refund <= 0)
        return needs;
    return needs + "; the " + groupedNumber(static_cast<unsigned>(quote.refund)) + " refund comes after the jump";
}

std::string groupedNumber(unsigned long long number)
{
    const std::string digits = std::to_string(number);
    std::string grouped;
    for (std::size_t i = 0; i < digits.size(); ++i)
    {
        if (i > 0 && (digits.size() - i) % 3 == 0)
            grouped += ' ';
        grouped += digits[i];
    }
    return grouped;
}
