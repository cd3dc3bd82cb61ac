#pragma once

#include <atomic>

// Two cascaded one-pole low-pass stages. process() gives the low-pass output; the input minus
// that output, from the same single step, is the complementary low cut.
class CCutFilter
{
public:
    // Audio thread; allocates nothing. Advances both stages by one sample of x.
    float process(float x)
    {
        const float c = coefficient.load(std::memory_order_relaxed);
        stage1 = ((x + denormalOffset) - stage1) * c + stage1;
        stage2 = (stage1 - stage2) * c + stage2;
        return stage2;
    }

    // Any thread; allocates nothing. Stores c limited to 0..1, where both stages settle: below
    // 0 or above 2 a stage grows without bound, and its state would stay infinite or NaN for
    // good. A cutoff outside its range (a parameter value far outside 0..1, a sample rate that
    // is not a number) thus gives a filter that holds (0) or follows at once (1). NaN holds.
    void setCoefficient(float c)
    {
        coefficient.store(c > 1.0f ? 1.0f : (c >= 0.0f ? c : 0.0f), std::memory_order_relaxed);
    }

    float stage1 = 0.0f;
    // Added to every input so that after the signal stops both states settle near 1e-13
    // instead of decaying into the slow subnormal range.
    const float denormalOffset = 1e-13f;
    float stage2 = 0.0f; // the low-pass output
    // Share of the remaining distance each stage covers per sample, 0..1 (1 follows at once).
    // Written on host threads (parameter changes, rate changes) while audio reads it; owners
    // write it through setCoefficient.
    std::atomic<float> coefficient{0.05f};
};
