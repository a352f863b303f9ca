#pragma once

#include "resources/DataPath.hpp"

#include <string>

// Directories of the asset tree: relative to the working directory when it holds the assets,
// otherwise in the installed game's data folder.
inline const std::string TextureDirectory = dataPath("assets/textures/");
inline const std::string FontDirectory = dataPath("assets/fonts/");
inline const std::string SoundDirectory = dataPath("assets/sounds/");
inline const std::string MusicDirectory = dataPath("assets/music/");
