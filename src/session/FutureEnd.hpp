// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

/// How a line of play ended, as far as it was played.
struct FutureEnd
{
    enum class Kind
    {
        LastEntry, ///< Left behind, or still played: it goes as far as its last recorded entry
        Lost,      ///< Its last human was gone at that entry: nothing brings one back on it
        Won        ///< Its last zombie was gone at that entry, humans still alive
    };

    Kind kind = Kind::LastEntry;
    int entry = 0;     ///< The entry it ended at
    unsigned step = 0; ///< Game time of that entry, in steps of the play clock
};
