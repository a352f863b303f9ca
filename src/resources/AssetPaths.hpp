#pragma once

#include <string>

// Directories of the asset tree, relative to the working directory.
inline const std::string TextureDirectory = "assets/textures/";
inline const std::string FontDirectory = "assets/fonts/";
inline const std::string SoundDirectory = "assets/sounds/";
inline const std::string MusicDirectory = "assets/music/";
