// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Small hand-drawn maps that several tests play, each for the game it makes.

/// Two humans and nothing else: won at the first recording, three seconds into play.
inline const char* const HumansOnlyMap = "5\n"
                                         "1 1 1 1 1\n"
                                         "1 3 0 0 1\n"
                                         "1 0 0 0 1\n"
                                         "1 0 0 3 1\n"
                                         "1 1 1 1 1\n";

/// Two zombies and nothing else: lost at the first recording, three seconds into play.
inline const char* const ZombiesOnlyMap = "5\n"
                                          "1 1 1 1 1\n"
                                          "1 2 0 0 1\n"
                                          "1 0 0 0 1\n"
                                          "1 0 0 2 1\n"
                                          "1 1 1 1 1\n";

/// A zombie beside the only human: every human is lost at once, and the game at its first
/// recording.
inline const char* const QuickLossMap = "5\n"
                                        "1 1 1 1 1\n"
                                        "1 2 3 0 1\n"
                                        "1 0 0 0 1\n"
                                        "1 0 0 0 1\n"
                                        "1 1 1 1 1\n";

/// Two zombies at opposite corners of a room of 4 × 4 tiles and nothing else: lost at the first
/// recording.
inline const char* const ZombiesInARoomMap = "6\n"
                                             "1 1 1 1 1 1\n"
                                             "1 2 0 0 0 1\n"
                                             "1 0 0 0 0 1\n"
                                             "1 0 0 0 0 1\n"
                                             "1 0 0 0 2 1\n"
                                             "1 1 1 1 1 1\n";

/// A zombie and a human each in a walled room of their own, and an empty room (columns 4 to 8,
/// rows 1 to 8) where a turret sees no zombie. The game goes on: no state is all zombies.
inline const char* const ApartRoomsMap = "10\n"
                                         "1 1 1 1 1 1 1 1 1 1\n"
                                         "1 2 0 1 0 0 0 0 0 1\n"
                                         "1 0 0 1 0 0 0 0 0 1\n"
                                         "1 1 1 1 0 0 0 0 0 1\n"
                                         "1 3 0 1 0 0 0 0 0 1\n"
                                         "1 0 0 1 0 0 0 0 0 1\n"
                                         "1 1 1 1 0 0 0 0 0 1\n"
                                         "1 0 0 0 0 0 0 0 0 1\n"
                                         "1 0 0 0 0 0 0 0 0 1\n"
                                         "1 1 1 1 1 1 1 1 1 1\n";

/// Two zombies start near a turret, with two humans in the room: the turret fires, hits and
/// kills within the first seconds.
inline const char* const TurretRoomMap = "8\n"
                                         "1 1 1 1 1 1 1 1\n"
                                         "1 2 0 0 0 0 2 1\n"
                                         "1 0 0 0 0 0 0 1\n"
                                         "1 0 0 4 0 0 0 1\n"
                                         "1 0 0 0 0 0 0 1\n"
                                         "1 0 0 0 0 0 3 1\n"
                                         "1 3 0 0 0 0 0 1\n"
                                         "1 1 1 1 1 1 1 1\n";

/// A zombie and a human, each in a walled room of its own, beside an empty room: the game goes on
/// and on.
inline const char* const TwoRoomsMap = "8\n"
                                       "1 1 1 1 1 1 1 1\n"
                                       "1 2 0 1 0 0 0 1\n"
                                       "1 0 0 1 0 0 0 1\n"
                                       "1 1 1 1 0 0 0 1\n"
                                       "1 3 0 1 0 0 0 1\n"
                                       "1 0 0 1 0 0 0 1\n"
                                       "1 0 0 1 0 0 0 1\n"
                                       "1 1 1 1 1 1 1 1\n";
