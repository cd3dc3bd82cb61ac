#pragma once

#include "tests/support/TestHost.h"

#include <atomic>

// Lowers every flag the setter and the program calls raise, so a test sees only its own.
inline void lowerFlags(Duskmere& effect)
{
    for (auto& flag : effect.parameterChanged)
        flag.store(false);
    effect.earlyTimesDirty.store(false);
    effect.preDelayDirty.store(false);
    effect.programChanged.store(false);
}

inline float load(const std::atomic<float>& value)
{
    return value.load(std::memory_order_relaxed);
}
