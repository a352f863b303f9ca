// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "sim/BiteListener.hpp"

#include <SFML/System/Vector2.hpp>

#include <map>
#include <optional>
#include <vector>

class Timeline;

/// A human bitten: when and where.
struct Bite
{
    unsigned step = 0;     ///< The step it happened in, on the play clock
    sf::Vector2f position; ///< Where the human stood, in map coordinates
};

/// A bite of the future left behind, as the map marks it.
struct BiteMark
{
    sf::Vector2f position; ///< Where the human stood, in map coordinates
    unsigned secondsAhead; ///< Whole seconds until it happened, rounded up; 0 once its moment has come
    float opacity;         ///< 1 until its moment, then less and less until it is gone
};

/// Where humans were bitten, kept per timeline entry: the bites played in the stretch of play
/// that an entry records go with that entry, and go when it goes. An entry that a new recording
/// replaces gets the new stretch's bites; those of entries ahead of the present, left behind by
/// a jump back, mark on the map where the abandoned future bit. A mark whose moment has just
/// passed when its entry is recorded anew still finishes fading.
///
/// The World tells it of every bite as it plays it, a replay's too, so a forward jump files the
/// bites of the entries it records anew.
class BiteLog : public BiteListener
{
public:
    /// Steps a mark takes to fade out once its moment has passed.
    static constexpr unsigned FadeSteps = 60;

    /// The step being played: bites told from now on happened in it.
    void setStep(unsigned step) { m_step = step; }

    void humanBitten(sf::Vector2f position) override;

    /// Files the bites played since the last recording (or the jump that began this stretch)
    /// under the entry just recorded, the timeline's present, in place of what it had; forgets
    /// the bites of entries the timeline no longer keeps.
    void recorded(const Timeline& timeline);

    /// A jump back from the present entry: the bites played since its recording go with the
    /// entry that would have recorded them, left behind with the rest of that future; marks still
    /// fading are dropped.
    void jumpedBack(int from);

    /// The future ahead of the present entry is another than the one whose bites are filed
    /// under the entries after it: those bites go, and the bites given, filed by entry, take
    /// their place; marks still fading go too, for they are of the future replaced.
    void foresee(int current, const std::map<int, std::vector<Bite>>& bites);

    /// The bites filed under an entry, in the order they happened; none for most entries.
    const std::vector<Bite>& bitesOf(int index) const;

    /// The bites played since the last recording, not filed under any entry yet.
    const std::vector<Bite>& unrecorded() const { return m_unrecorded; }

    /// The marks of the bites filed under entries ahead of the present, and of those replaced by
    /// a recording that are still fading, at a step of the play clock: a bite is marked until
    /// FadeSteps after its moment, fading over them.
    std::vector<BiteMark> marksAhead(int current, unsigned step) const;

    /// The latest bite of a human that two zombies bit in the same step, of those played since the
    /// present entry was recorded and those it records: such a human turns into two zombies.
    /// None when no human was bitten twice.
    std::optional<Bite> latestDoubleBite(int current) const;

    /// Forgets every bite: a new game.
    void clear();

private:
    /// Appends the mark of a bite at a step of the play clock, if it is not faded out yet.
    static void addMark(std::vector<BiteMark>& marks, const Bite& bite, unsigned step);

    std::map<int, std::vector<Bite>> m_entries; ///< Bites filed by entry index
    std::vector<Bite> m_unrecorded;             ///< Bites since the last recording
    std::vector<Bite> m_fading;                 ///< Bites replaced by a recording, their marks still fading
    unsigned m_step = 0;                        ///< The step being played
};
