// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <string>

class TileMap;

/// Which map a result was played on: the name the player saw and a key of the map's content.
/// Two maps with the same tiles share a key whatever their files are called or how their codes
/// are spaced; a map changed by a single tile, or another map saved under a shipped map's name,
/// has a key of its own.
struct MapIdentity
{
    std::string name;       ///< The name shown for the map
    std::string contentKey; ///< mapContentKey() of the map as read; empty when it could not be read
};

/// The content key of a map as read from its file: 16 lower-case hex digits of the 64-bit FNV-1a
/// hash of its side and then its tile codes in row order, each as four bytes, least significant
/// first. Take it from the map as loaded, before anything is built on it.
std::string mapContentKey(const TileMap& map);

/// The content key of the map file as the game's map reader reads it; empty when the reader
/// refuses the file.
std::string mapFileContentKey(const std::string& path);
