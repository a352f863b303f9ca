// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

/// Width of the game's picture in its own pixels: everything is laid out and drawn for it.
constexpr unsigned PictureWidth = 1024;

/// Height of the game's picture in its own pixels.
constexpr unsigned PictureHeight = 768;
