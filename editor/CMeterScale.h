#pragma once

#include <cstdint>

// The VU meters' scale: a peak level (1 = full scale) to a meter position from 0 to 1. The lower
// 80 % of the meter is linear in decibels from -100 dB to 0 dB, the upper 20 % linear in
// amplitude from full scale to twice full scale. Filled once at construction, so that a timer
// tick only looks levels up.
//
// Threads: built on the thread that builds the editor; lookups on the editor's tick. Nothing
// here allocates.
class CMeterScale
{
public:
    static constexpr int32_t kSize = 1000;
    // Entry i stands for the levels from i / kLevelSteps up to (i + 1) / kLevelSteps, so the
    // table covers 0 to 2 (index 999 is 2.0 itself).
    static constexpr float kLevelSteps = 499.5f;

    CMeterScale();

    // Where a peak level lands in the table: trunc(level limited to 0..2 x 499.5). A level that
    // is not a number lands on 0, the silent end, so a broken peak never lights the meter.
    static int32_t indexOf(float peak);
    // The meter position of a peak level.
    float target(float peak) const { return table[indexOf(peak)]; }

    float table[kSize];
};
