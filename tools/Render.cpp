#include "tools/Render.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>

CStereoBuffer renderThroughPlugin(CPluginInstance& plugin, const CStereoBuffer& input,
                                  const CRenderOptions& options, const CRenderProgress& progress)
{
    const double rate = options.sampleRate > 0.0 ? options.sampleRate : input.sampleRate;
    const VstInt32 blockSize = std::max<VstInt32>(1, options.blockSize);
    const std::size_t inputFrames = input.frames();
    const std::size_t tailFrames =
        static_cast<std::size_t>(std::llround(std::max(0.0, options.tailSeconds) * rate));
    const std::size_t totalFrames = inputFrames + tailFrames;

    CStereoBuffer output;
    output.sampleRate = rate;
    output.resize(totalFrames);

    AEffect* effect = plugin.effect();
    if (!effect)
    {
        return output;
    }

    plugin.setTempo(options.tempo);
    plugin.open();
    plugin.setSampleRate(static_cast<float>(rate));
    plugin.setBlockSize(blockSize);
    if (options.program >= 0)
    {
        plugin.setProgram(options.program);
    }
    for (const auto& parameter : options.parameters)
    {
        plugin.setParameter(parameter.first, parameter.second);
    }

    const auto block = static_cast<std::size_t>(blockSize);
    const std::size_t inputCount = static_cast<std::size_t>(std::max(effect->numInputs, 2));
    const std::size_t outputCount = static_cast<std::size_t>(std::max(effect->numOutputs, 2));
    std::vector<std::vector<float>> inputChannels(inputCount, std::vector<float>(block, 0.0f));
    std::vector<std::vector<float>> outputChannels(outputCount, std::vector<float>(block, 0.0f));
    std::vector<float*> inputPointers(inputCount);
    std::vector<float*> outputPointers(outputCount);
    for (std::size_t c = 0; c < inputCount; ++c)
    {
        inputPointers[c] = inputChannels[c].data();
    }
    for (std::size_t c = 0; c < outputCount; ++c)
    {
        outputPointers[c] = outputChannels[c].data();
    }
    const bool replacing = (effect->flags & effFlagsCanReplacing) != 0;
    const bool singleOutput = effect->numOutputs == 1;

    plugin.resume();
    // A block of no frames hands the plug-in the host's time information before any audio,
    // as a live host's blocks do long before the user presses play: a tempo-synced setting
    // sees the tempo here, and the settle time below lets a plug-in that applies it on a
    // timer do so before the audio that matters.
    if (replacing)
    {
        plugin.processReplacing(inputPointers.data(), outputPointers.data(), 0);
    }
    else
    {
        plugin.process(inputPointers.data(), outputPointers.data(), 0);
    }
    if (options.settleSeconds > 0.0)
    {
        std::this_thread::sleep_for(std::chrono::duration<double>(options.settleSeconds));
    }

    for (std::size_t start = 0; start < totalFrames; start += block)
    {
        const std::size_t count = std::min(block, totalFrames - start);
        for (std::size_t i = 0; i < count; ++i)
        {
            const std::size_t frame = start + i;
            inputChannels[0][i] = frame < inputFrames ? input.left[frame] : 0.0f;
            inputChannels[1][i] = frame < inputFrames ? input.right[frame] : 0.0f;
        }
        if (!replacing)
        {
            for (auto& channel : outputChannels)
            {
                std::fill(channel.begin(), channel.end(), 0.0f);
            }
            plugin.process(inputPointers.data(), outputPointers.data(),
                           static_cast<VstInt32>(count));
        }
        else
        {
            plugin.processReplacing(inputPointers.data(), outputPointers.data(),
                                    static_cast<VstInt32>(count));
        }
        const std::vector<float>& rightSource =
            singleOutput ? outputChannels[0] : outputChannels[1];
        std::copy_n(outputChannels[0].begin(), count, output.left.begin() + start);
        std::copy_n(rightSource.begin(), count, output.right.begin() + start);
        plugin.advanceTime(static_cast<VstInt32>(count));
        if (progress)
        {
            progress(static_cast<double>(start + count) / static_cast<double>(totalFrames));
        }
    }

    plugin.suspend();
    return output;
}

float peakLevel(const CStereoBuffer& buffer)
{
    float peak = 0.0f;
    for (const std::vector<float>* channel : {&buffer.left, &buffer.right})
    {
        for (float sample : *channel)
        {
            peak = std::max(peak, std::fabs(sample));
        }
    }
    return peak;
}
