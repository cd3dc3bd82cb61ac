#include "editor/TypedValue.h"

#include "effect/Parameters.h"
#include "effect/ValueMapping.h"

#include <cmath>
#include <cstring>
#include <locale>
#include <sstream>

namespace
{
constexpr const char* kTypedCharacters = "0123456789.-";

// A typed number counts from the middle of the displayed unit: the displays truncate, so
// "25" stands for 25.0 .. 25.99 and its middle, 25.5, is taken.
constexpr float kHalfUnit = 0.5f;
// Level displays are in dB with two decimals; the typed level is moved by this much toward the
// level whose text starts with the typed digits.
constexpr float kLevelNudgeDb = 0.005f;
// Below this the level is taken as silence.
constexpr float kSilenceDb = -100.0f;

// 10^(x/20), with the exponent and the power in double precision, rounded to a float.
float decibelsToGain(float x)
{
    return static_cast<float>(std::pow(10.0, static_cast<double>(x) / 20.0));
}

float percentOf(float n, float fullScale)
{
    return (n + kHalfUnit) / fullScale;
}

// ER-Level and LR-Level: 0 dB is the value 1.
float levelValue(float n)
{
    const float x = n - kLevelNudgeDb;
    return x < kSilenceDb ? 0.0f : decibelsToGain(x);
}

// In-Gain and Out-Gain: 0 dB is the value 0.5.
float gainValue(float n)
{
    const float x = n >= 0.0f ? n + kLevelNudgeDb : n - kLevelNudgeDb;
    return x < kSilenceDb ? 0.0f : decibelsToGain(x) * 0.5f;
}

float limitToUnit(float v)
{
    if (!(v > 0.0f)) // NaN too
        return 0.0f;
    return v > 1.0f ? 1.0f : v;
}
} // namespace

bool isTypedNumberText(const char* text)
{
    if (text == nullptr || *text == 0)
        return false;
    for (const char* c = text; *c; ++c)
        if (std::strchr(kTypedCharacters, *c) == nullptr)
            return false;
    return true;
}

float readTypedNumber(const char* text)
{
    std::istringstream stream(text ? text : "");
    stream.imbue(std::locale::classic());
    float n = 0.0f;
    stream >> n;
    // A failed extraction leaves 0, or the largest float for a number out of range.
    return stream.fail() ? 0.0f : n;
}

bool typedNumberToValue(int32_t index, float n, float& value)
{
    float v;
    switch (index)
    {
    case kParamComplex:
    case kParamWidth:
    case kParamDecay:
    case kParamBncDepth:
    case kParamBncRate:
    case kParamWarp:
    case kParamDryWet:
        v = percentOf(n, 100.0f);
        break;
    case kParamErLeak:
        v = percentOf(n, 80.0f);
        break;
    case kParamLrPreDelay:
        v = percentOf(n, 500.0f);
        break;
    case kParamLrHighCut:
        v = (1.0f - frequencyToValue(n + kHalfUnit)) * 2.0f;
        break;
    case kParamErLowCut:
        v = (frequencyToValue(n + kHalfUnit) - 0.001f) / 0.998f;
        break;
    case kParamAbsorb:
        v = (1.0f - frequencyToValue(n + kHalfUnit) - 0.001f) / 0.969f;
        break;
    case kParamLrLowCut:
        v = frequencyToValue(n + kHalfUnit) / 0.4f;
        break;
    case kParamErLevel:
    case kParamLrLevel:
        v = levelValue(n);
        break;
    case kParamInGain:
    case kParamOutGain:
        v = gainValue(n);
        break;
    default:
        return false;
    }
    value = limitToUnit(v);
    return true;
}
