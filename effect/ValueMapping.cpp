#include "effect/ValueMapping.h"

#include <cmath>

const char sizeNames[][9] = {"XXS", "XS", "S", "M", "L", "XL", "XXL", "XXXL", "XTREM"};

const char syncNames[][6] = {
    "KNOB", "1/16", "1/8",  "1/4",   "1/2",  "1/1",  "1/16D", "1/8D",
    "1/4D", "1/2D", "1/1D", "1/16T", "1/8T", "1/4T", "1/2T",  "1/1T",
};

static_assert(sizeof(sizeNames) / sizeof(sizeNames[0]) == kNumSizes, "one name per room size");
static_assert(sizeof(syncNames) / sizeof(syncNames[0]) == kNumSyncChoices,
              "one name per sync choice");

int32_t truncateToInt(float value)
{
    if (!(value == value))
        return 0;
    if (value >= 2147483648.0f)
        return INT32_MAX;
    if (value <= -2147483648.0f)
        return INT32_MIN;
    return static_cast<int32_t>(value);
}

namespace
{

int32_t gridPosition(float value)
{
    return truncateToInt(std::floor(value * 24.0f + 0.5f));
}

// log10(20000) - log10(40), rounded to single precision.
float frequencySpan()
{
    return static_cast<float>(kLogFreqMax - kLogFreqMin);
}

} // namespace

int32_t valueToSizeIndex(float value)
{
    const int32_t a = gridPosition(value);
    const int32_t q = a / 4;
    const int32_t r = a % 4;
    const int32_t k = r == 0 ? q : q + 6 * r + 1;
    if (k < kNumSizes)
        return k;
    return q < kNumSizes ? q : 0;
}

float sizeIndexToValue(int32_t index)
{
    if (index < 7)
        return static_cast<float>(index) / 6.0f;
    const int32_t n = (index - 7) / 6 + 1;
    return (static_cast<float>(index) - static_cast<float>(6 * n + 1) +
            0.25f * static_cast<float>(n)) /
           6.0f;
}

int32_t valueToSyncIndex(float value)
{
    const int32_t a = gridPosition(value);
    const int32_t q = a / 8;
    const int32_t r = a % 8;
    const int32_t k =
        r == 0 ? q : truncateToInt(3.0f * static_cast<float>(r) + 1.0f + static_cast<float>(q));
    if (k < kNumSyncChoices)
        return k;
    return q < kNumSyncChoices ? q : 0;
}

float syncIndexToValue(int32_t index)
{
    if (index < 4)
        return static_cast<float>(index) / 3.0f;
    const int32_t n = (index - 4) / 3 + 1;
    return (static_cast<float>(index) - static_cast<float>(3 * n + 1) +
            0.125f * static_cast<float>(n)) /
           3.0f;
}

float valueToFrequency(float x)
{
    const float e = frequencySpan() * x;
    const double f = std::pow(10.0, static_cast<double>(e) + kLogFreqMin);
    if (f > 20000.0)
        return 20000.0f;
    if (f < 40.0)
        return 40.0f;
    return static_cast<float>(f);
}

float frequencyToValue(float hz)
{
    if (hz > 20000.0f)
        hz = 20000.0f;
    else if (hz < 40.0f)
        hz = 40.0f;
    return (std::log10(hz) - static_cast<float>(kLogFreqMin)) / frequencySpan();
}
