#pragma once

#include "effect/Duskmere.h"

#include <cstdint>

// The early taps after the five shaped ones (6..10), which no parameter sets. Constant data;
// any thread.

constexpr int32_t kFirstFixedTap = 6;
constexpr int32_t kNumFixedTaps = kNumEarlyTaps - kFirstFixedTap;

struct CFixedTap
{
    float gain;
    float delayScale; // multiplies the width; tap 6's is taken from the shaped taps instead
    float spread;
    float cutoff; // of the tap's low-pass, on the logarithmic cut-off scale
};

// clang-format off
constexpr CFixedTap kFixedTaps[kNumFixedTaps] = {
    // gain  delay scale  spread  cut-off
    {0.5f,   0.0f,        0.7f,   0.9f}, // 6
    {1.2f,   2.5f,        0.95f,  0.4f}, // 7..10: at the Complex level
    {1.2f,   2.7f,        0.95f,  0.4f},
    {1.2f,   2.3f,        0.95f,  0.4f},
    {0.95f,  15.0f,       0.2f,   0.4f}, // 10, the longest: the two largest rooms only
};
// clang-format on
