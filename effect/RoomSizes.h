#pragma once

#include "effect/ValueMapping.h"

// What each of the nine room sizes ("XXS" .. "XTREM", sizeNames) sets, by room size index.
// Constant data; any thread.

// Size factor of the late-reverb tank built for the room size.
constexpr float kTankSizeFactors[kNumSizes] = {0.4f,  0.5f, 0.6f,   0.8f,  0.88f,
                                               0.92f, 1.0f, 1.025f, 1.045f};

// Gain of early taps 1..5: the small rooms reflect less, and the two largest are pulled back
// a little so their long taps do not stand out of the tail.
constexpr float kTypeGainBySize[kNumSizes] = {0.28f, 0.43f, 0.57f, 0.71f, 1.0f,
                                              1.0f,  1.0f,  0.85f, 0.75f};

// The two largest rooms, "XXXL" and "XTREM": only they play early tap 10, the longest.
constexpr int32_t kSizeXXXL = 7;
constexpr int32_t kSizeXtrem = 8;
constexpr bool roomPlaysLastEarlyTap(int32_t size)
{
    return size == kSizeXXXL || size == kSizeXtrem;
}

// Divisor of the spread-side early times: the larger the room, the further apart the two
// sides' reflections.
constexpr float kTypeDivisorBySize[kNumSizes] = {0.99f, 0.98f, 0.94f, 0.75f, 0.7f,
                                                 0.5f,  0.4f,  0.35f, 0.3f};
