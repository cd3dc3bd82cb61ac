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

    float stage1 = 0.0f;
    // Added to every input so that after the signal stops both states settle near 1e-13
    // instead of decaying into the slow subnormal range.
    const float denormalOffset = 1e-13f;
    float stage2 = 0.0f; // the low-pass output
    // Share of the remaining distance each stage covers per sample, 0..1 (1 follows at once).
    // Written on host threads (parameter changes, rate changes) while audio reads it.
    std::atomic<float> coefficient{0.05f};
};
