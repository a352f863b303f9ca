// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstddef>

/// Address space the window needs free when it opens: the software renderer (Mesa's, where there
/// is no graphics card) loads its driver and makes its threads then, and crashes or is refused
/// by the X server rather than failing where an address-space limit leaves it too little.
constexpr std::size_t GraphicsHeadroom = std::size_t(128) << 20;

/// Whether that many bytes of address space could still be mapped, without touching memory:
/// only an address-space limit (ulimit -v) or a full address space says no.
bool addressSpaceLeft(std::size_t bytes);

/// Throws OutOfMemory naming what could not be had when less than GraphicsHeadroom is left, so
/// that the game stops with its message before the renderer would crash.
void requireGraphicsHeadroom(const char* what);
