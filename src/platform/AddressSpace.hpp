// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstddef>

/// Address space the window needs free when it opens, with the software renderer (Mesa's, where
/// there is no graphics card) drawing on that many threads, each thread of the process given a
/// stack of that size: the renderer loads its driver and compiler and makes its threads then, and
/// it crashes or is refused by the X server rather than failing where an address-space limit
/// leaves it too little.
std::size_t graphicsHeadroom(unsigned rendererThreads, std::size_t threadStack);

/// Whether that many bytes of address space could still be mapped, without touching memory:
/// only an address-space limit (ulimit -v) or a full address space says no.
bool addressSpaceLeft(std::size_t bytes);

/// Throws OutOfMemory naming what could not be had when less than the graphicsHeadroom() of this
/// machine and process is left, so that the game stops with its message before the renderer
/// would crash.
void requireGraphicsHeadroom(const char* what);

/// Under an address-space limit, makes the memory allocator keep one pool for every thread
/// instead of reserving 64 MB of address space for each thread's own, which the renderer's
/// threads would otherwise take most of the limit for. Nothing without a limit. Called before any
/// thread starts.
void fitAllocatorToAddressSpaceLimit();
