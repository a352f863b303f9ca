#include "app/JumpCaption.hpp"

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
