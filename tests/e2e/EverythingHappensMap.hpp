// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

/// A map on which every sound effect, a projectile and a corpse come within two seconds of play,
/// whatever the random headings (the World's own rules, tried headless over 300 seeds):
/// - top left, a zombie ringed by mines: an explosion ("mine-destroy.wav") and a corpse;
/// - top middle, a turret with a zombie two tiles away: a shot ("turret-shoot.wav"), a projectile
///   and a hit ("zombie-hit.wav");
/// - top right, a turret ringed by zombies: blows on it ("zombie-turret.wav") until it falls
///   ("turret-destroy.wav");
/// - middle left, a zombie ringed by humans: a bite ("zombie-attack.wav");
/// - and a barricade, so that every texture is drawn in the first frame.
inline const char* const EverythingHappensMap = "14\n"
                                                "1 1 1 1 1 1 1 1 1 1 1 1 1 1\n"
                                                "1 6 6 6 1 0 0 0 1 2 2 2 0 1\n"
                                                "1 6 2 6 1 4 0 2 1 2 4 2 0 1\n"
                                                "1 6 6 6 1 0 0 0 1 2 2 2 0 1\n"
                                                "1 1 1 1 1 1 1 1 1 1 1 1 1 1\n"
                                                "1 3 3 3 1 5 0 0 0 0 0 0 0 1\n"
                                                "1 3 2 3 1 0 0 0 0 0 0 0 0 1\n"
                                                "1 3 3 3 1 0 0 0 0 0 0 0 0 1\n"
                                                "1 1 1 1 1 1 1 1 1 1 1 1 1 1\n"
                                                "1 0 0 0 0 0 0 0 0 0 0 0 0 1\n"
                                                "1 0 0 0 0 0 0 0 0 0 0 0 0 1\n"
                                                "1 0 0 0 0 0 0 0 0 0 0 0 0 1\n"
                                                "1 0 0 0 0 0 0 0 0 0 0 0 0 1\n"
                                                "1 1 1 1 1 1 1 1 1 1 1 1 1 1\n";
