#include "editor/TypedValue.h"

#include "editor/EditorLayout.h"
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

// The typed level's gain over its knob's scale (0 dB is the value 1 / scale). The level is
// moved toward the level whose text starts with the typed digits; a field whose knob reaches
// no higher than 0 dB (scale 1) moves every typed level down, one that reaches above it (In-Gain
// and Out-Gain) moves a level of 0 or more up.
float levelValue(float n, float scale)
{
    const float x = scale > 1.0f && n >= 0.0f ? n + kLevelNudgeDb : n - kLevelNudgeDb;
    return x < kSilenceDb ? 0.0f : decibelsToGain(x) / scale;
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
    if (!hasValueField(index))
        return false;
    // Each display rule inverted: the display forms y = v * scale + offset (1 - y for the
    // inverted frequencies) and shows y's count, frequency or level.
    const CParameterInfo& p = parameterTable[index];
    float v;
    switch (p.rule)
    {
    case DisplayRule::kCount:
        v = (n + kHalfUnit - p.offset) / p.scale;
        break;
    case DisplayRule::kFrequency:
        v = (frequencyToValue(n + kHalfUnit) - p.offset) / p.scale;
        break;
    case DisplayRule::kFrequencyInverted:
        v = (1.0f - frequencyToValue(n + kHalfUnit) - p.offset) / p.scale;
        break;
    case DisplayRule::kLevel:
        v = levelValue(n, p.scale);
        break;
    default:
        return false; // the menus' parameters take no typed number
    }
    value = limitToUnit(v);
    return true;
}
