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

// Comb lengths, combs 0..7 of either side. The right combs add kRightCombSpread samples to
// these (after the room-size factor), so that the two sides never ring in step.
constexpr int32_t kCombTuning[] = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
constexpr float kRightCombSpread = 50.0f;

// Allpass lengths, allpasses 0..3 of either side, not scaled by the room size. The left
// allpasses add kLeftAllpassSpread samples to these.
constexpr int32_t kAllpassTuning[] = {556, 441, 341, 225};
constexpr int32_t kLeftAllpassSpread = 23;
constexpr float kAllpassFeedback = 0.5f;

// Every tank scales its input by this before the combs, whose eight outputs add up.
constexpr float kTankInputGain = 0.075f;

// The decay value d in 0..1 sets the combs' feedback to the size factor times
// d' * kDecaySpan + kDecayFloor, where d' is d itself, or d bent toward 1 by a power in the
// two largest rooms (the factors above kLongTailSize and kLongestTailSize), whose tails would
// otherwise end short.
constexpr float kDecaySpan = 0.252f;
constexpr float kDecayFloor = 0.7f;
constexpr float kLongTailSize = 1.0f;
constexpr float kLongTailPower = 0.2f;
constexpr float kLongestTailSize = 1.04f;
constexpr float kLongestTailPower = 0.05f;

// The tremolo's phase step per sample at 44100 Hz for a rate setting r in 0..1 (0 is off):
// (r + kTremoloRateOffset) * kTremoloStepPerRate, so that the slowest rate above 0 still
// pulses, at under a quarter of the fastest speed.
constexpr float kTremoloRateOffset = 0.3f;
constexpr float kTremoloStepPerRate = 0.0001f;

// What a new tank starts with, before its owner sets anything.
constexpr float kStartDecay = 0.5f;
constexpr float kStartDamping = 0.2f;
constexpr float kStartModSpeed = 0.1f;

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
