// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/LargePages.hpp"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

std::optional<std::string> tunablesWithLargePages(const char* tunables)
{
    if (!tunables || !*tunables)
        return std::string(LargePagesTunable);
    // Tunables are name=value pairs separated by colons.
    const std::string given(tunables);
    const std::string name = "glibc.malloc.hugetlb=";
    for (std::size_t start = 0; start <= given.size();)
    {
        const std::size_t end = std::min(given.find(':', start), given.size());
        if (given.compare(start, name.size(), name) == 0)
            return std::nullopt;
        start = end + 1;
    }
    return given + ":" + LargePagesTunable;
}

void restartWithLargePages(char* argv[])
{
    const char* const given = std::getenv("GLIBC_TUNABLES");
    const std::optional<std::string> tunables = tunablesWithLargePages(given);
    if (!tunables)
        return;
    const std::optional<std::string> before = given ? std::optional<std::string>(given) : std::nullopt;
    // Valgrind runs the program through its preloaded core; a new start would leave it.
    const char* preloaded = std::getenv("LD_PRELOAD");
    if (preloaded && std::strstr(preloaded, "vgpreload"))
        return;
    if (setenv("GLIBC_TUNABLES", tunables->c_str(), 1) != 0)
        return;
    execv("/proc/self/exe", argv);
    // Not started again (no /proc, say): the program goes on with the allocator and the
    // environment as they were.
    if (before)
        setenv("GLIBC_TUNABLES", before->c_str(), 1);
    else
        unsetenv("GLIBC_TUNABLES");
}
