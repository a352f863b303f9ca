// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/AddressSpace.hpp"

#include "files/OutOfMemory.hpp"

#include <sys/mman.h>

bool addressSpaceLeft(std::size_t bytes)
{
    // A mapping that may not be touched and reserves no memory counts only against the address
    // space: it is made and given back at once.
    void* const trial = mmap(nullptr, bytes, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (trial == MAP_FAILED)
        return false;
    munmap(trial, bytes);
    return true;
}

void requireGraphicsHeadroom(const char* what)
{
    if (!addressSpaceLeft(GraphicsHeadroom))
        throw OutOfMemory(what);
}
