#pragma once

#include <cstdint>
#include <new>

// Any thread but the audio thread; allocates. A buffer of n samples, all 0, for the caller to
// own and free with delete[]; null when n is negative or the memory cannot be had, so a
// block can keep its old buffer.
inline float* newZeroedSamples(int32_t n)
{
    return n < 0 ? nullptr : new (std::nothrow) float[n]();
}
