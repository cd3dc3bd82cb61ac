#pragma once

#include "effect/Duskmere.h"

#include <memory>

// A host that answers only its VST version, enough to build the effect directly.
inline VstIntPtr testHostCallback(AEffect*, VstInt32 opcode, VstInt32, VstIntPtr, void*, float)
{
    return opcode == audioMasterVersion ? 2400 : 0;
}

inline std::unique_ptr<Duskmere> makeEffect()
{
    return std::make_unique<Duskmere>(testHostCallback);
}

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
