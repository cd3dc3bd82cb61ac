#include "editor/CMeterScale.h"

#include <cmath>

namespace
{

constexpr int32_t kFullScaleEntry = 499; // the last entry of the decibel part: 0 dB
constexpr float kFloorDb = -100.0f;      // the bottom of the meter
constexpr float kDbShare = 0.8f;         // share of the meter given to -100..0 dB
constexpr float kOverShare = 0.2f;       // share given to full scale .. twice full scale

} // namespace

CMeterScale::CMeterScale()
{
    for (int32_t i = 0; i <= kFullScaleEntry; ++i)
    {
        // Entry 0, silence, sits on the floor without taking the logarithm of 0: that raises
        // the divide-by-zero flag, and a host that traps it would stop in our constructor.
        float x = i == 0 ? kFloorDb : 20.0f * std::log10(static_cast<float>(i) / 499.0f);
        if (x < kFloorDb)
            x = kFloorDb;
        if (x > 0.0f)
            x = 0.0f;
        table[i] = (x / 100.0f + 1.0f) * kDbShare;
    }
    for (int32_t i = kFullScaleEntry + 1; i < kSize; ++i)
        table[i] = static_cast<float>(i - 500) / 499.0f * kOverShare + kDbShare;
}

int32_t CMeterScale::indexOf(float peak)
{
    // Written so that NaN fails the first test and is taken as silence.
    if (!(peak > 0.0f))
        return 0;
    if (peak > 2.0f)
        peak = 2.0f;
    return static_cast<int32_t>(peak * kLevelSteps);
}
