#include "FailingAllocation.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace
{
std::atomic<bool> failing{false};
std::atomic<int> allowance{0};
std::atomic<int> refusals{0};
} // namespace

CFailingAllocation::CFailingAllocation(int succeedFirst)
{
    allowance.store(succeedFirst);
    refusals.store(0);
    failing.store(true);
}

CFailingAllocation::~CFailingAllocation()
{
    failing.store(false);
}

int CFailingAllocation::refused() const
{
    return refusals.load();
}

namespace
{
void* allocateOrRefuse(std::size_t size)
{
    if (failing.load() && allowance.fetch_sub(1) <= 0)
    {
        refusals.fetch_add(1);
        return nullptr;
    }
    return std::malloc(size != 0 ? size : 1);
}
} // namespace

// This program's new and delete, all on malloc() and free() so that they pair up with each
// other also under the sanitizers, which check that a block goes back the way it came.
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept
{
    return allocateOrRefuse(size);
}

void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    return allocateOrRefuse(size);
}

void* operator new(std::size_t size)
{
    if (void* p = std::malloc(size != 0 ? size : 1))
        return p;
    throw std::bad_alloc();
}

void operator delete(void* p) noexcept
{
    std::free(p);
}

void operator delete(void* p, std::size_t) noexcept
{
    std::free(p);
}

void operator delete(void* p, const std::nothrow_t&) noexcept
{
    std::free(p);
}

void* operator new[](std::size_t size)
{
    if (void* p = std::malloc(size != 0 ? size : 1))
        return p;
    throw std::bad_alloc();
}

void operator delete[](void* p) noexcept
{
    std::free(p);
}

void operator delete[](void* p, std::size_t) noexcept
{
    std::free(p);
}

void operator delete[](void* p, const std::nothrow_t&) noexcept
{
    std::free(p);
}
