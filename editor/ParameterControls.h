#pragma once

// What the window's parameter controls hold, for the tick, the control handler and the preset
// match alike. Any thread; allocates nothing.

#include "effect/Parameters.h"
#include "effect/ValueMapping.h"

#include <cstdint>

// Room picture position per room size: nine frames over 0..1.
constexpr float kRoomPictureStep = 0.125f;

// Parameters that a factory preset does not pin down (the levels in and out and the mix): they
// never decide a match, and moving them never marks a preset modified.
inline bool outsidePreset(int32_t index)
{
    return index == kParamInGain || index == kParamOutGain || index == kParamDryWet;
}

// The value the control of parameter `index` holds for the normalized `value`: the two menus
// hold item indexes, every other control the value itself.
inline float controlValue(int32_t index, float value)
{
    if (index == kParamType)
        return static_cast<float>(valueToSizeIndex(value));
    if (index == kParamLrSync)
        return static_cast<float>(valueToSyncIndex(value));
    return value;
}
