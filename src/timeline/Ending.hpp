// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

class Timeline;

/// How the game stands after an entry has been recorded.
enum class Ending
{
    None, ///< Play goes on
    Lost, ///< The humans are lost for good
    Won   ///< The outbreak is contained
};

/// The end test run after every recording.
///
/// Lost once the oldest recorded entry still kept holds no human: humans only ever turn into
/// zombies, so no state the player can still reach brings one back. Won once the entry just
/// recorded holds humans and no zombie: zombies only come from bites, so nothing can happen any
/// more. Corpses count for neither.
Ending endingAfterRecording(const Timeline& timeline);
