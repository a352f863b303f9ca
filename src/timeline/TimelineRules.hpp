// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The rules of the timeline: how often the world is recorded, what a jump costs and how many
// entries the bar keeps.

/// Simulation steps between two timeline entries (3 seconds of play).
constexpr unsigned StepsPerEntry = 180;

/// The step of the play clock whose recording makes the entry with that index.
constexpr unsigned entryStep(int index)
{
    return StepsPerEntry * static_cast<unsigned>(index);
}

/// Gold the player earns with every timeline entry.
constexpr unsigned GoldEarnedPerEntry = 20;

/// Gold a backward jump costs per entry of distance.
constexpr unsigned JumpCostPerEntry = 22;

/// Entries kept behind the present.
constexpr int MaxPastEntries = 32;

/// Placeholder entries kept ahead of the present in steady play.
constexpr int FutureEntries = 16;
