// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "files/DataPath.hpp"

#include <string>

// Directories of the asset tree: relative to the working directory when it holds the assets,
// otherwise in the installed game's data folder.
inline const std::string TextureDirectory = dataPath("assets/textures/");
inline const std::string FontDirectory = dataPath("assets/fonts/");
inline const std::string SoundDirectory = dataPath("assets/sounds/");
inline const std::string MusicDirectory = dataPath("assets/music/");

// Every asset the game uses, by file name. All of them are read when the game starts, so that a
// missing or unreadable one stops the game before its title shows, never in the middle of play.
inline const char* const GameTextures[] = {"floor.png",  "block.png",      "human.png",     "zombie.png",
                                           "corpse.png", "turret.png",     "barricade.png", "mine.png",
                                           "build.png",  "projectile.png", "particle.png"};
inline const char* const GameFont = "sansation.ttf";
inline const char* const GameSounds[] = {"turret-shoot.wav",  "zombie-hit.wav",     "zombie-attack.wav",
                                         "zombie-turret.wav", "turret-destroy.wav", "mine-destroy.wav"};
inline const char* const GameMusic = "music1.ogg";
