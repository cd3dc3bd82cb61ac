#pragma once

#include <atomic>
#include <cstdint>

// Schroeder allpass (z^-N - g) / (1 - g z^-N) over one delay buffer, N = `length`,
// g = `feedback`. Owned and run by the late-reverb tank, which keeps `setLength`, `adoptBuffer`
// and `clear` away from a running `process`.
class CAllpass
{
public:
    // Any thread; allocates nothing: no buffer, a pass-through until `setLength`.
    CAllpass() = default;
    // Frees the buffer.
    ~CAllpass();
    CAllpass(const CAllpass&) = delete;
    CAllpass& operator=(const CAllpass&) = delete;

    // Not while `process` runs; allocates. A zeroed buffer of n samples. Returns false and
    // changes nothing when n is negative or the buffer cannot be allocated.
    bool setLength(int32_t n);

    // Not while `process` runs; allocates nothing. Takes ownership of `zeroed`, n samples that
    // are all 0, as the new buffer: the second half of `setLength`.
    void adoptBuffer(float* zeroed, int32_t n);

    // Not while `process` runs; allocates nothing. Zeroes the buffer; the position stays.
    void clear();

    // Audio thread; allocates nothing.
    float process(float x)
    {
        if (length == 0)
            return x;
        const float g = feedback.load(std::memory_order_relaxed);
        const float y = buffer[index] - g * x;
        buffer[index] = g * y + x;
        if (++index == length)
            index = 0;
        return y;
    }

    // Audio thread; allocates nothing. n samples through the allpass, each replaced by its
    // output: the results of n calls of `process`, with the coefficient read once.
    void processInPlace(float* s, int32_t n);

    std::atomic<float> feedback{0.0f}; // the tank sets 0.5
    float* buffer = nullptr;
    int32_t length = 0; // 0 makes the allpass a pass-through
    int32_t index = 0;  // read and write position in `buffer`
};
