#pragma once

#include <cstdint>

// The 35 automatable parameters: their indexes (also the editor's control tags), the short
// names and unit labels the host shows, and how each value is turned into its display text.
// Plain constant data; any thread.

constexpr int32_t kNumParams = 35;

enum ParameterIndex : int32_t
{
    kParamEr2Delay = 0,
    kParamEr3Delay,
    kParamEr4Delay,
    kParamEr5Delay,
    kParamEr6Delay,
    kParamEr2Gain,
    kParamEr3Gain,
    kParamEr4Gain,
    kParamEr5Gain,
    kParamEr6Gain,
    kParamEr2Spread,
    kParamEr3Spread,
    kParamEr4Spread,
    kParamEr5Spread,
    kParamEr6Spread,
    kParamComplex,
    kParamLrHighCut,
    kParamLrPreDelay,
    kParamErLowCut,
    kParamAbsorb,
    kParamWidth,
    kParamErLevel,
    kParamLrLevel,
    kParamDecay,
    kParamType,
    kParamLrLowCut,
    kParamInGain,
    kParamLrSync,
    kParamOutGain,
    kParamErLeak,
    kParamBncDepth,
    kParamBncRate,
    kParamWarp,
    kParamDryWet,
    kParamMono
};
static_assert(kParamMono + 1 == kNumParams, "one enumerator per parameter");

// How a value v becomes text. Every rule first forms y = v * scale + offset in single
// precision (the inverted frequency rule forms 1 - y instead), then:
enum class DisplayRule : uint8_t
{
    kCount,             // whole number of y, "0" at or below zero
    kFrequency,         // Hz of the logarithmic 40..20000 Hz scale at y
    kFrequencyInverted, // the same at 1 - y, for controls whose frequency falls as v rises
    kLevel,             // decibels of the linear gain y
    kRoomSize,          // room size name of v
    kTempoSync          // tempo-sync choice of v
};

struct CParameterInfo
{
    const char* name;  // at most 8 characters
    const char* label; // unit, at most 8 characters
    DisplayRule rule;
    float scale;
    float offset;
};

// Texts handed to the host are cut to this many characters plus a terminating NUL.
constexpr int kParameterTextLength = 8;

// True for 0..34; negative indexes count as too large, as the host's unsigned view has it.
constexpr bool isParameterIndex(int32_t index)
{
    return static_cast<uint32_t>(index) < static_cast<uint32_t>(kNumParams);
}

// One row per parameter, kNumParams rows (counted and checked where it is defined).
extern const CParameterInfo parameterTable[];
