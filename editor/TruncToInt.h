#pragma once

#include <cstdint>

// Converts a coordinate or time to a whole number, toward zero, as the views' geometry does at
// every "whole pixel" step. A plain cast of a value outside int32 (or of NaN) is undefined
// behaviour; such a value can only come from a broken input, so it saturates instead (NaN gives
// 0) and drawing goes on. Any thread; allocates nothing.
inline int32_t truncToInt(double v)
{
    if (v >= -2147483648.0 && v < 2147483648.0)
        return static_cast<int32_t>(v);
    if (v > 0.0)
        return INT32_MAX;
    if (v < 0.0)
        return INT32_MIN;
    return 0;
}
