#pragma once

#include <cstddef>

// Replaces the global allocation functions of the test binary that links this: every
// operator new and delete (throwing, nothrow, array, aligned) goes through a counter that can
// make one chosen allocation fail, or refuse the non-throwing allocations for a while.
// All of them allocate with malloc() and free with free(), so they pair up also under the
// sanitizers. Only test binaries link it; the shipped library allocates through the runtime's
// own functions.
namespace allocationHook
{

// Starts a window: counts allocations from 0 and records their sizes.
void startCounting();
void stopCounting();
// Allocations made in the current (or last) window.
long allocationCount();
// Size of allocation `ordinal` of the window (0 when not recorded).
std::size_t allocationSize(long ordinal);
// Blocks allocated and not yet freed, over the binary's whole life.
long liveBlocks();
// Makes allocation `ordinal` of the next window fail (a throwing new throws std::bad_alloc, a
// nothrow new answers null); -1 fails none. Whether it was reached shows in failureInjected.
void failAllocation(long ordinal);
bool failureInjected();

} // namespace allocationHook

// Makes the non-throwing new refuse requests while it lives, so that tests reach the code paths
// that handle a failed allocation. Only `new (std::nothrow) T[n]` (the blocks' buffers) and
// `new (std::nothrow) T` (a shared delay table) are refused; the throwing forms allocate as usual.
class CFailingAllocation
{
public:
    // Lets `succeedFirst` allocations through, then refuses every later one until destroyed.
    explicit CFailingAllocation(int succeedFirst = 0);
    ~CFailingAllocation();
    CFailingAllocation(const CFailingAllocation&) = delete;
    CFailingAllocation& operator=(const CFailingAllocation&) = delete;

    // Number of allocations refused so far.
    int refused() const;
};
