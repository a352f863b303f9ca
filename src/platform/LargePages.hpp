// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <optional>
#include <string>

/// The C library allocator's setting that has it ask the kernel for 2 MB pages for its large
/// blocks. A packed map's particles, world copies and the software renderer's frame data then
/// come in 512 times fewer page faults, which on a virtual machine cost more than the drawing.
constexpr const char* LargePagesTunable = "glibc.malloc.hugetlb=1";

/// The allocator's tunables (GLIBC_TUNABLES) with LargePagesTunable added to the given ones
/// (none when null), or nothing when the given ones already say how it uses huge pages: the
/// player's own choice stands.
std::optional<std::string> tunablesWithLargePages(const char* tunables);

/// Starts the program again in this process, with the same arguments and LargePagesTunable
/// added to its environment: the allocator reads its tunables only when a program starts.
/// Returns, the program going on as it is, when there is nothing to add, when it runs under
/// valgrind (whose tools would lose it) or when it cannot be started again. Called first thing
/// in main, before any thread or window exists.
void restartWithLargePages(char* argv[]);
