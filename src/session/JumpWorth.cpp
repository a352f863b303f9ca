// SPDX-License-Identifier: GPL-3.0-or-later

#include "session/JumpWorth.hpp"

#include "session/FutureTree.hpp"
#include "session/GameSession.hpp"

#include <cstdlib>

namespace
{
/// The count with its noun, which takes an s but for one.
std::string counted(int count, const char* noun)
{
    return std::to_string(count) + ' ' + noun + (count == 1 ? "" : "s");
}
} // namespace

JumpWorth JumpWorth::of(int jumpsBack, int humansAtEnd, const std::optional<NoJumpResult>& noJump)
{
    JumpWorth worth;
    worth.jumpsBack = jumpsBack;
    // Tested before the result is, so a game with no jump back is answered at once; humansSaved
    // stays 0.
    if (jumpsBack == 0)
    {
        // Without a jump back the game was the game without jumps.
        worth.known = true;
        worth.words = "You never jumped back";
        return worth;
    }
    // Until the result comes, the worth goes back with known false and words empty, so the caller
    // can ask again later.
    if (!noJump)
        return worth;
    worth.known = true;
    // The difference keeps its sign: with 2 jumps, 9 humans at the end against 12 give -3, the
    // sign picks the wording and std::abs drops it, for "Your 2 jumps back cost 3 humans".
    worth.humansSaved = humansAtEnd - FutureTree::humansAtEnd(noJump->points, noJump->end);
    const std::string jumps = "Your " + counted(jumpsBack, "jump") + " back ";
    if (worth.humansSaved > 0)
        worth.words = jumps + "saved " + counted(worth.humansSaved, "human");
    else if (worth.humansSaved == 0)
        worth.words = jumps + "saved no human";
    else
        worth.words = jumps + "cost " + counted(std::abs(worth.humansSaved), "human");
    return worth;
}

JumpWorth JumpWorth::of(const GameSession& session)
{
    return of(session.futures().jumpsBack(), static_cast<int>(session.world().state.humans.size()),
              session.noJumpGame().result());
}
