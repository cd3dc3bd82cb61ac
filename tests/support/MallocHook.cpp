#include "MallocHook.h"

#include <dlfcn.h>
#include <execinfo.h>
#include <pthread.h>

#include <atomic>
#include <cerrno>
#include <cstddef>
#include <cstring>

namespace
{

using Malloc = void* (*)(std::size_t);
using Calloc = void* (*)(std::size_t, std::size_t);
using Realloc = void* (*)(void*, std::size_t);
using Free = void (*)(void*);
using Memalign = int (*)(void**, std::size_t, std::size_t);
using AlignedAlloc = void* (*)(std::size_t, std::size_t);

Malloc realMalloc = nullptr;
Calloc realCalloc = nullptr;
Realloc realRealloc = nullptr;
Free realFree = nullptr;
Memalign realMemalign = nullptr;
AlignedAlloc realAlignedAlloc = nullptr;

// dlsym allocates while the real functions are looked up: that comes from here.
alignas(std::max_align_t) unsigned char bootstrap[8192];
std::size_t bootstrapUsed = 0;
bool resolving = false;

bool fromBootstrap(const void* p)
{
    const auto* c = static_cast<const unsigned char*>(p);
    return c >= bootstrap && c < bootstrap + sizeof bootstrap;
}

void* bootstrapAllocate(std::size_t n)
{
    const std::size_t align = alignof(std::max_align_t);
    const std::size_t start = (bootstrapUsed + align - 1) / align * align;
    if (start + n > sizeof bootstrap)
        return nullptr;
    bootstrapUsed = start + n;
    return bootstrap + start; // zeroed: static storage, never reused
}

void resolve()
{
    if (realFree || resolving)
        return;
    resolving = true;
    realMalloc = reinterpret_cast<Malloc>(dlsym(RTLD_NEXT, "malloc"));
    realCalloc = reinterpret_cast<Calloc>(dlsym(RTLD_NEXT, "calloc"));
    realRealloc = reinterpret_cast<Realloc>(dlsym(RTLD_NEXT, "realloc"));
    realMemalign = reinterpret_cast<Memalign>(dlsym(RTLD_NEXT, "posix_memalign"));
    realAlignedAlloc = reinterpret_cast<AlignedAlloc>(dlsym(RTLD_NEXT, "aligned_alloc"));
    realFree = reinterpret_cast<Free>(dlsym(RTLD_NEXT, "free"));
    resolving = false;
}

std::atomic<bool> counting{false};
std::atomic<pthread_t> countedThread{};
std::atomic<long> count{0};
std::atomic<long> failOrdinal{-1};
std::atomic<bool> injected{false};

std::atomic<bool> sparing{false};
thread_local bool lookingAround = false; // the hook's own look at the stack allocates

// Whether an allocation is one the libraries cannot survive failing: one made inside libxcb
// (or its extensions), pixman or xkbcommon, whatever they called to make it (strndup...), or
// while cairo draws text.
bool spared()
{
    void* frames[64];
    const int depth = backtrace(frames, 64);
    for (int i = 1; i < depth; ++i)
    {
        Dl_info info;
        if (dladdr(frames[i], &info) == 0)
            continue;
        if (info.dli_fname &&
            (std::strstr(info.dli_fname, "/libxcb") || std::strstr(info.dli_fname, "/libpixman") ||
             std::strstr(info.dli_fname, "/libxkbcommon")))
            return true;
        if (info.dli_sname && std::strcmp(info.dli_sname, "cairo_show_text") == 0)
            return true;
    }
    return false;
}

// True when this allocation is the one to fail.
bool failsNow()
{
    if (!counting.load(std::memory_order_relaxed) ||
        !pthread_equal(pthread_self(), countedThread.load(std::memory_order_relaxed)))
        return false;
    if (lookingAround)
        return false;
    if (sparing.load(std::memory_order_relaxed))
    {
        lookingAround = true;
        const bool spare = spared();
        lookingAround = false;
        if (spare)
            return false;
    }
    const long ordinal = count.fetch_add(1, std::memory_order_relaxed);
    if (ordinal != failOrdinal.load(std::memory_order_relaxed))
        return false;
    injected.store(true, std::memory_order_relaxed);
    return true;
}

} // namespace

namespace mallocHook
{
void startCounting()
{
    countedThread.store(pthread_self());
    count.store(0);
    injected.store(false);
    counting.store(true);
}
void stopCounting()
{
    counting.store(false);
    failOrdinal.store(-1);
}
long allocationCount()
{
    return count.load();
}
void failAllocation(long ordinal)
{
    failOrdinal.store(ordinal);
}
bool failureInjected()
{
    return injected.load();
}
void spareLibrariesThatCannotFail(bool spare)
{
    sparing.store(spare);
}
} // namespace mallocHook

extern "C"
{

    void* malloc(std::size_t n)
    {
        resolve();
        if (!realMalloc)
            return bootstrapAllocate(n);
        if (failsNow())
        {
            errno = ENOMEM;
            return nullptr;
        }
        return realMalloc(n);
    }

    void* calloc(std::size_t count, std::size_t size)
    {
        resolve();
        if (!realCalloc)
            return size != 0 && count > sizeof bootstrap / size ? nullptr
                                                                : bootstrapAllocate(count * size);
        if (failsNow())
        {
            errno = ENOMEM;
            return nullptr;
        }
        return realCalloc(count, size);
    }

    void* realloc(void* p, std::size_t n)
    {
        resolve();
        if (fromBootstrap(p) || !realRealloc)
        {
            void* moved = malloc(n);
            if (moved && p)
            {
                const auto* from = static_cast<const unsigned char*>(p);
                const std::size_t available = std::size_t(bootstrap + sizeof bootstrap - from);
                std::memcpy(moved, p, n < available ? n : available);
            }
            return moved;
        }
        if (failsNow())
        {
            errno = ENOMEM;
            return nullptr;
        }
        return realRealloc(p, n);
    }

    void free(void* p)
    {
        if (!p || fromBootstrap(p))
            return;
        resolve();
        if (realFree)
            realFree(p);
    }

    int posix_memalign(void** out, std::size_t alignment, std::size_t n)
    {
        resolve();
        if (failsNow())
            return ENOMEM;
        return realMemalign(out, alignment, n);
    }

    void* aligned_alloc(std::size_t alignment, std::size_t n)
    {
        resolve();
        if (failsNow())
        {
            errno = ENOMEM;
            return nullptr;
        }
        return realAlignedAlloc(alignment, n);
    }

} // extern "C"
