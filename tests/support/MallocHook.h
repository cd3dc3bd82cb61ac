#pragma once

// Replaces malloc, calloc, realloc and the aligned allocations of the test binary that links
// this, so that a chosen allocation made by the C libraries (cairo, pixman, libpng,
// fontconfig, freetype, xcb, xkbcommon) fails as it would near memory exhaustion. Only the
// thread that started counting is counted; every call goes on to the allocator that would
// have served it (the sanitizers' in their builds).
namespace mallocHook
{

// Counts this thread's allocations from 0 until stopCounting.
void startCounting();
void stopCounting();
long allocationCount();
// Makes allocation `ordinal` of the next counting fail (answer null); -1 fails none.
void failAllocation(long ordinal);
bool failureInjected();
// Leaves alone (neither counts nor fails) the allocations that the libraries themselves do
// not survive failing, faults of theirs that no caller can mend: libxcb's own (and its
// extensions'), after which it can lose the reply it was reading and wait for it for ever
// inside its own calls; pixman's, and any made while cairo draws text (cairo_show_text), where
// cairo goes on with the image it could not make and crashes; xkbcommon's, which then reads
// through the null pointer it got (a context it could not make, an atom name it could not
// copy).
void spareLibrariesThatCannotFail(bool spare);

} // namespace mallocHook
