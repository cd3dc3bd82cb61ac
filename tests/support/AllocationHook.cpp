#include "AllocationHook.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace
{

constexpr long kRecordedSizes = 1 << 14;

std::atomic<bool> counting{false};
std::atomic<long> count{0};
std::atomic<long> live{0};
std::atomic<long> failOrdinal{-1};
std::atomic<bool> injected{false};
std::size_t sizes[kRecordedSizes];
std::atomic<bool> refusingNothrow{false};
std::atomic<int> nothrowAllowance{0};
std::atomic<int> nothrowRefusals{0};

void* allocate(std::size_t n, std::size_t alignment)
{
    if (counting.load(std::memory_order_relaxed))
    {
        const long ordinal = count.fetch_add(1, std::memory_order_relaxed);
        if (ordinal < kRecordedSizes)
            sizes[ordinal] = n;
        if (ordinal == failOrdinal.load(std::memory_order_relaxed))
        {
            injected.store(true, std::memory_order_relaxed);
            return nullptr;
        }
    }
    if (n == 0)
        n = 1;
    void* p = nullptr;
    if (alignment <= alignof(std::max_align_t))
        p = std::malloc(n);
    else if (posix_memalign(&p, alignment, n) != 0)
        p = nullptr;
    if (p != nullptr)
        live.fetch_add(1, std::memory_order_relaxed);
    return p;
}

void release(void* p) noexcept
{
    if (p == nullptr)
        return;
    live.fetch_sub(1, std::memory_order_relaxed);
    std::free(p);
}

void* allocateOrThrow(std::size_t n, std::size_t alignment)
{
    void* p = allocate(n, alignment);
    if (p == nullptr)
        throw std::bad_alloc();
    return p;
}

// The forms CFailingAllocation can refuse.
void* allocateNothrow(std::size_t n, std::size_t alignment) noexcept
{
    if (refusingNothrow.load() && nothrowAllowance.fetch_sub(1) <= 0)
    {
        nothrowRefusals.fetch_add(1);
        return nullptr;
    }
    return allocate(n, alignment);
}

} // namespace

CFailingAllocation::CFailingAllocation(int succeedFirst)
{
    nothrowAllowance.store(succeedFirst);
    nothrowRefusals.store(0);
    refusingNothrow.store(true);
}

CFailingAllocation::~CFailingAllocation()
{
    refusingNothrow.store(false);
}

int CFailingAllocation::refused() const
{
    return nothrowRefusals.load();
}

namespace allocationHook
{

void startCounting()
{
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

std::size_t allocationSize(long ordinal)
{
    return ordinal >= 0 && ordinal < kRecordedSizes && ordinal < count.load() ? sizes[ordinal] : 0;
}

long liveBlocks()
{
    return live.load();
}

void failAllocation(long ordinal)
{
    failOrdinal.store(ordinal);
}

bool failureInjected()
{
    return injected.load();
}

} // namespace allocationHook

void* operator new(std::size_t n)
{
    return allocateOrThrow(n, 0);
}
void* operator new[](std::size_t n)
{
    return allocateOrThrow(n, 0);
}
void* operator new(std::size_t n, const std::nothrow_t&) noexcept
{
    return allocateNothrow(n, 0);
}
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept
{
    return allocateNothrow(n, 0);
}
void* operator new(std::size_t n, std::align_val_t a)
{
    return allocateOrThrow(n, static_cast<std::size_t>(a));
}
void* operator new[](std::size_t n, std::align_val_t a)
{
    return allocateOrThrow(n, static_cast<std::size_t>(a));
}
void* operator new(std::size_t n, std::align_val_t a, const std::nothrow_t&) noexcept
{
    return allocateNothrow(n, static_cast<std::size_t>(a));
}
void* operator new[](std::size_t n, std::align_val_t a, const std::nothrow_t&) noexcept
{
    return allocateNothrow(n, static_cast<std::size_t>(a));
}
void operator delete(void* p) noexcept
{
    release(p);
}
void operator delete[](void* p) noexcept
{
    release(p);
}
void operator delete(void* p, std::size_t) noexcept
{
    release(p);
}
void operator delete[](void* p, std::size_t) noexcept
{
    release(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept
{
    release(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept
{
    release(p);
}
void operator delete(void* p, std::align_val_t) noexcept
{
    release(p);
}
void operator delete[](void* p, std::align_val_t) noexcept
{
    release(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept
{
    release(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept
{
    release(p);
}
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept
{
    release(p);
}
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept
{
    release(p);
}
