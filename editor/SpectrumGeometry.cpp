#include "editor/SpectrumGeometry.h"

#include "editor/TruncToInt.h"

#include <algorithm>
#include <cmath>

int32_t spectrumAxisX(double ratioTo20Hz, double left, double right)
{
    return truncToInt(layout::spectrumAxisPosition(ratioTo20Hz, left, right));
}

double spectrumPointFrequency(int i)
{
    const float lastPoint = static_cast<float>(kSpectrumPoints - 1);
    return static_cast<double>(static_cast<float>(i) / lastPoint) * 19980.0 + 20.0;
}

int32_t spectrumGridX(int j, double left, double right)
{
    return spectrumAxisX(layout::kSpectrumGridHz[j] / 20.0, left, right);
}

int32_t spectrumGridY(int i, double top, double bottom)
{
    return truncToInt((bottom - top) * i / static_cast<double>(kSpectrumGridRows) + top);
}

int32_t spectrumFall(double height)
{
    const float tenth = static_cast<float>(height * static_cast<double>(0.1f));
    return truncToInt(std::max(1.0f, tenth));
}

double spectrumPointY(double previousY, float level, double bottom, double height, int32_t fall)
{
    const double limit = std::min(previousY + fall, bottom - 1.0);
    const float shown = level > 0.0f ? level : 0.0f;
    const double target = truncToInt(bottom - static_cast<double>(shown) * height - 1.0);
    return target <= limit ? target : limit;
}
