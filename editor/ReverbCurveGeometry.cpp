#include "editor/ReverbCurveGeometry.h"

#include "editor/TruncToInt.h"

#include <cmath>

int32_t curveTapX(double left, double width, int32_t tapMs, int shift)
{
    return truncToInt(width * static_cast<double>(tapMs) / 500.0 + left + shift);
}

float curveTapTop(int32_t h, float gain)
{
    const float height = static_cast<float>(h);
    return height - std::sqrt(gain) * height;
}

CurveTail curveTail(double left, double top, double right, double bottom, int32_t tailStartMs,
                    float tailLevel)
{
    const double width = right - left;
    CurveTail tail{};
    tail.apexY = truncToInt(bottom - (bottom - top) * static_cast<double>(tailLevel) * 0.5);
    // A level so small that the product vanishes against the bottom coordinate (below about
    // 1e-16) would lose its triangle; every positive level keeps at least one pixel instead, as
    // the smallest levels that still register do.
    if (tailLevel > 0.0f && !(tail.apexY < bottom))
        tail.apexY = truncToInt(bottom) - 1;
    tail.visible = tail.apexY < bottom;
    tail.startX = truncToInt(static_cast<double>(tailStartMs) * width / 500.0 + left);
    tail.apexX = truncToInt(width / 5.0 + tail.startX);
    tail.endX = tail.startX + width;
    return tail;
}

void curveTaps(const double (&lineSeconds)[kCurveTaps], float erLevel, float typeGain,
               const float (&gainSettings)[kCurveTaps], int32_t (&tapMs)[kCurveTaps],
               float (&tapGain)[kCurveTaps])
{
    // The sum runs in 64 bits so that absurd line times saturate instead of overflowing.
    int64_t ms = 0;
    float gain = erLevel * 0.4f;
    for (int k = 0; k < kCurveTaps; ++k)
    {
        if (k > 0)
            gain = (typeGain * gainSettings[k]) * gain;
        ms += truncToInt(lineSeconds[k] * 1000.0);
        ms = ms > INT32_MAX ? INT32_MAX : (ms < INT32_MIN ? INT32_MIN : ms);
        tapMs[k] = static_cast<int32_t>(ms);
        tapGain[k] = gain;
    }
}

int32_t curveTailStartFromKnob(float preDelayValue)
{
    return truncToInt(preDelayValue * 500.0f);
}

int32_t curveTailStartFromLine(double preDelaySeconds)
{
    return truncToInt(static_cast<float>(preDelaySeconds) * 1000.0f);
}
