#pragma once

// Renders a unit impulse through a plug-in library loaded by its real entry point, as a host
// would: 44100 Hz, the plug-in's program 0, both inputs fed the impulse at frame 0.

#include "tools/PluginHost.h"

#include <chrono>
#include <cstddef>
#include <string>
#include <thread>
#include <vector>

struct CImpulseResponse
{
    std::vector<float> left;
    std::vector<float> right;
};

// Renders `frames` frames in blocks of `blockSize`. False if the library or the instance cannot
// be had. Waits `settle` after creating the instance: an effect whose editor timer applies the
// first delay recomputations about 200 ms after construction must have done so before the
// render starts, or the response would depend on how fast the machine renders.
inline bool renderImpulse(const std::string& library, std::size_t frames, int blockSize,
                          CImpulseResponse& out,
                          std::chrono::milliseconds settle = std::chrono::milliseconds(400))
{
    CPluginLibrary plugin;
    if (!plugin.load(library))
        return false;
    CPluginInstance instance(plugin.entry());
    if (!instance.create())
        return false;
    instance.open();
    instance.setSampleRate(44100.0f);
    instance.setBlockSize(blockSize);
    instance.setProgram(0);
    std::this_thread::sleep_for(settle);
    instance.resume();

    std::vector<float> inLeft(frames, 0.0f);
    std::vector<float> inRight(frames, 0.0f);
    inLeft[0] = inRight[0] = 1.0f;
    out.left.assign(frames, 0.0f);
    out.right.assign(frames, 0.0f);
    for (std::size_t start = 0; start < frames; start += static_cast<std::size_t>(blockSize))
    {
        const std::size_t n = std::min(static_cast<std::size_t>(blockSize), frames - start);
        float* ins[2] = {inLeft.data() + start, inRight.data() + start};
        float* outs[2] = {out.left.data() + start, out.right.data() + start};
        instance.processReplacing(ins, outs, static_cast<VstInt32>(n));
        instance.advanceTime(static_cast<VstInt32>(n));
    }
    instance.suspend();
    instance.close();
    return true;
}
