#pragma once

#include <cstddef>

// Replaces the global allocation functions of the test binary that links this: every
// operator new and delete (throwing, nothrow, array, aligned) goes through a counter that can
// make one chosen allocation fail. Only test binaries link it; the shipped library allocates
// through the runtime's own functions.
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
