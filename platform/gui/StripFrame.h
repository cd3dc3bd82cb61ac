#pragma once

// Which frame of a strip of count frames shows a value (as a fraction of its range): the
// nearest one, 0 at the minimum and count - 1 at the maximum; 0 when there are no frames.
// Any thread; allocates nothing.

#include <cstdint>

inline int32_t stripFrameIndex(float normalized, int32_t count)
{
    if (count <= 0)
        return 0;
    const int32_t index = static_cast<int32_t>(normalized * static_cast<float>(count - 1) + 0.5f);
    return index < 0 ? 0 : (index >= count ? count - 1 : index);
}
