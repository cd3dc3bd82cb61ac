#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>

// Tuning shared by every late-reverb tank. Lengths are in samples at 44100 Hz; the comb
// lengths are for a room-size factor of 1.

constexpr int kTankCombs = 8;     // per side
constexpr int kTankAllpasses = 4; // per side, in processing order

// The highest sample rate a tank accepts, 16 times 48 kHz. The combs' history rings are sized
// from it.
constexpr float kMaxTankSampleRate = 768000.0f;

// Comb lengths, combs 0..7 of either side. The right combs add 50 samples to these.
constexpr int32_t kCombTuning[] = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};

// Allpass lengths, allpasses 0..3 of either side, not scaled by the room size. The left
// allpasses add 23 samples to these.
constexpr int32_t kAllpassTuning[] = {556, 441, 341, 225};

// Each comb's LFO rate constant (phase step per sample at 44100 Hz and speed 1).
// Row 0 left, row 1 right (the left row reversed); columns: combs 0..7.
constexpr float kCombLfoRates[][kTankCombs] = {
    {3e-5f, 5e-5f, 1e-5f, 4e-5f, 4e-5f, 6e-5f, 2e-5f, 7e-5f},
    {7e-5f, 2e-5f, 6e-5f, 4e-5f, 4e-5f, 1e-5f, 5e-5f, 3e-5f},
};

// Each comb's modulation depth in samples at 44100 Hz.
// Row 0 left, row 1 right; columns: combs 0..7.
constexpr double kCombModDepths[][kTankCombs] = {
    {22.5, 22.5, 22.5, 22.5, 18.0, 18.0, 18.0, 18.0},
    {25.5, 25.5, 25.5, 25.5, 25.5, 25.5, 25.5, 25.5},
};

// Every row complete: a short initializer would leave a silent 0 behind.
template <typename T, std::size_t N> constexpr bool allPositive(const T (&row)[N])
{
    for (std::size_t i = 0; i < N; ++i)
        if (!(row[i] > 0))
            return false;
    return true;
}
static_assert(std::size(kCombTuning) == kTankCombs && allPositive(kCombTuning));
static_assert(std::size(kAllpassTuning) == kTankAllpasses && allPositive(kAllpassTuning));
static_assert(std::size(kCombLfoRates) == 2 && allPositive(kCombLfoRates[0]) &&
              allPositive(kCombLfoRates[1]));
static_assert(std::size(kCombModDepths) == 2 && allPositive(kCombModDepths[0]) &&
              allPositive(kCombModDepths[1]));
