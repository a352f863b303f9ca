// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/LargePages.hpp"

#include <gtest/gtest.h>

TEST(LargePages, TheAllocatorsLargePagesAreAddedToWhateverTunablesThePlayerGave)
{
    struct Case
    {
        const char* given;                   ///< GLIBC_TUNABLES, null when not set
        std::optional<std::string> expected; ///< What the game restarts with; none when it does not
    };
    const Case cases[] = {
        {nullptr, "glibc.malloc.hugetlb=1"},
        {"", "glibc.malloc.hugetlb=1"},
        {"glibc.malloc.arena_max=2", "glibc.malloc.arena_max=2:glibc.malloc.hugetlb=1"},
        {"glibc.malloc.tcache_count=0:glibc.malloc.arena_max=2",
         "glibc.malloc.tcache_count=0:glibc.malloc.arena_max=2:glibc.malloc.hugetlb=1"},
        // The player's own choice stands, wherever it lies among the tunables.
        {"glibc.malloc.hugetlb=0", std::nullopt},
        {"glibc.malloc.arena_max=2:glibc.malloc.hugetlb=2", std::nullopt},
        {"glibc.malloc.hugetlb=1:glibc.malloc.arena_max=2", std::nullopt},
        // A tunable that only ends like it is another one.
        {"my.glibc.malloc.hugetlb=0", "my.glibc.malloc.hugetlb=0:glibc.malloc.hugetlb=1"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.given ? c.given : "(not set)");
        EXPECT_EQ(tunablesWithLargePages(c.given), c.expected);
    }
}
