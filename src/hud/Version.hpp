// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

/// The game's version, set once as the project version in CMakeLists.txt.
inline constexpr const char* GameVersion = QUARANTIDE_VERSION;
