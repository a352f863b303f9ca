// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/AddressSpace.hpp"

#include "files/OutOfMemory.hpp"

#include <cstdlib>
#include <malloc.h>
#include <pthread.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <unistd.h>

namespace
{
/// What the window takes besides the threads' stacks: the renderer's driver, its compiler and
/// their libraries, the code it compiles, the window's pictures and the game's textures (some
/// 260 MB measured), with room to spare.
constexpr std::size_t RendererLibraries = std::size_t(320) << 20;

/// Most threads the software renderer draws on.
constexpr unsigned MostRendererThreads = 32;

/// Threads the software renderer draws on: LP_NUM_THREADS when it is set, else one per processor.
unsigned rendererThreads()
{
    if (const char* const given = std::getenv("LP_NUM_THREADS"))
    {
        char* end = nullptr;
        const unsigned long count = std::strtoul(given, &end, 10);
        if (end != given && *end == '\0')
            return count < MostRendererThreads ? static_cast<unsigned>(count) : MostRendererThreads;
    }
    const long processors = sysconf(_SC_NPROCESSORS_ONLN);
    if (processors < 1)
        return 1;
    return processors < MostRendererThreads ? static_cast<unsigned>(processors) : MostRendererThreads;
}

/// The stack a new thread gets.
std::size_t threadStack()
{
    pthread_attr_t attributes;
    std::size_t size = std::size_t(8) << 20;
    if (pthread_getattr_default_np(&attributes) == 0)
    {
        pthread_attr_getstacksize(&attributes, &size);
        pthread_attr_destroy(&attributes);
    }
    return size;
}
} // namespace

std::size_t graphicsHeadroom(unsigned rendererThreads, std::size_t threadStack)
{
    // Each of the renderer's drawing threads comes with one more of its own, and the window, the
    // sound and the renderer's queues add a few: 35 threads on 15 processors.
    const std::size_t threads = 2 * std::size_t(rendererThreads) + 5;
    return RendererLibraries + threads * threadStack;
}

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
    if (!addressSpaceLeft(graphicsHeadroom(rendererThreads(), threadStack())))
        throw OutOfMemory(what);
}

void fitAllocatorToAddressSpaceLimit()
{
    rlimit limit;
    if (getrlimit(RLIMIT_AS, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY)
        mallopt(M_ARENA_MAX, 1);
}
