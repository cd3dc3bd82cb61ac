#pragma once

// Blocks, renders and signals for the tests that drive the effect's audio routine directly,
// on the tests' own host (tests/support/TestHost.h).

#include "effect/Duskmere.h"
#include "effect/ValueMapping.h"
#include "tests/support/TestHost.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

// What the editor's timer does twice after construction: take the dirty flags and recompute
// the early-reflection times and the pre-delay.
inline void recomputeDelays(Duskmere& effect)
{
    effect.earlyTimesDirty.exchange(false, std::memory_order_acquire);
    effect.preDelayDirty.exchange(false, std::memory_order_acquire);
    effect.updateEarlyReflectionTimes();
    effect.updatePreDelay();
}

// Stereo block buffers for processReplacing.
struct CBlock
{
    std::vector<float> left;
    std::vector<float> right;

    explicit CBlock(std::size_t frames = 0, float value = 0.0f)
        : left(frames, value), right(frames, value)
    {
    }
    std::size_t frames() const { return left.size(); }
    float* channels[2] = {nullptr, nullptr};
    float** pointers()
    {
        channels[0] = left.data();
        channels[1] = right.data();
        return channels;
    }
};

// Runs `input` through the effect in blocks of `blockSize` frames; returns the output.
inline CBlock render(Duskmere& effect, const CBlock& input, std::size_t blockSize = 512)
{
    CBlock in = input;
    CBlock out(input.frames());
    for (std::size_t start = 0; start < input.frames(); start += blockSize)
    {
        const std::size_t n = std::min(blockSize, input.frames() - start);
        float* ins[2] = {in.left.data() + start, in.right.data() + start};
        float* outs[2] = {out.left.data() + start, out.right.data() + start};
        effect.processReplacing(ins, outs, static_cast<VstInt32>(n));
    }
    return out;
}

// Deterministic white noise of amplitude `level`.
inline CBlock noise(std::size_t frames, float level, uint32_t seed = 1)
{
    CBlock block(frames);
    uint32_t state = seed;
    auto next = [&state, level]
    {
        state = state * 1664525u + 1013904223u;
        return level * (static_cast<float>(static_cast<int32_t>(state)) / 2147483648.0f);
    };
    for (std::size_t i = 0; i < frames; ++i)
    {
        block.left[i] = next();
        block.right[i] = next();
    }
    return block;
}

inline uint32_t bitsOf(float x)
{
    uint32_t bits;
    std::memcpy(&bits, &x, sizeof bits);
    return bits;
}

// True when both blocks hold the same bit patterns.
inline bool identical(const CBlock& a, const CBlock& b)
{
    if (a.frames() != b.frames())
        return false;
    for (std::size_t i = 0; i < a.frames(); ++i)
    {
        if (bitsOf(a.left[i]) != bitsOf(b.left[i]) || bitsOf(a.right[i]) != bitsOf(b.right[i]))
            return false;
    }
    return true;
}
