#pragma once

#include <atomic>
#include <cstdint>

// A single-tap delay line whose length follows a time in seconds at `sampleRate`.
//
// The audio thread steps the line with `process`; the editor's timer resizes it with `setTime`
// while audio runs. The two meet only through `busy`: a step claims the line for one sample and
// gives 0 if a resize holds it; a resize prepares the new buffer first, claims the line only for
// the swap and frees the old buffer after releasing it, so audio never sees a buffer in flux.
class CDelayLine
{
public:
    // Longest delay that `setTime` accepts: 2^23 samples (32 MiB, about 190 s at 44.1 kHz,
    // 43 s at 192 kHz). A tempo-synced pre-delay at a host tempo near 0 would otherwise ask for
    // gigabytes; such a request leaves the line as it was.
    static constexpr uint32_t kMaxLength = 1u << 23;

    // Any thread; allocates one sample. If that fails, `isAllocated` answers false and the line
    // outputs 0 until a `setTime` succeeds.
    CDelayLine();
    // Frees the buffer. Never while `process` runs.
    ~CDelayLine();
    CDelayLine(const CDelayLine&) = delete;
    CDelayLine& operator=(const CDelayLine&) = delete;

    // Editor timer (or the owner's constructor) only; allocates. Restarts the line with
    // trunc(sampleRate * seconds) zeros, at least 1. Returns false and leaves buffer, length,
    // time, index and contents untouched when the time is negative or not finite, when it gives
    // more than kMaxLength samples, or when the buffer cannot be allocated.
    bool setTime(double seconds);

    // Any thread; allocates nothing. False only when the constructor could not allocate.
    bool isAllocated() const { return buffer != nullptr; }

    // Audio thread; allocates nothing, never waits. Stores x and returns the sample stored
    // `length` calls earlier; returns 0 without touching the line while a resize holds it.
    float process(float x)
    {
        if (busy.exchange(true, std::memory_order_acquire))
            return 0.0f;
        float out = 0.0f;
        if (buffer != nullptr)
        {
            out = buffer[index];
            buffer[index] = x;
            if (++index == length)
                index = 0;
        }
        busy.store(false, std::memory_order_release);
        return out;
    }

    uint32_t length = 1; // delay in samples, never below 1
    // Written by the owner on a host thread when the rate changes; `length` follows only at the
    // next `setTime`.
    std::atomic<uint32_t> sampleRate{44100};
    double time = 0.0; // seconds accepted by the last successful setTime (timer thread)
    float* buffer = nullptr;
    uint32_t index = 0; // next position read and then overwritten, below `length`
    std::atomic<bool> busy{false};
};
