#pragma once

// Runs audio through a plug-in instance the way a DAW plays a track through it.

#include "tools/CStereoBuffer.h"
#include "tools/PluginHost.h"

#include <functional>
#include <utility>
#include <vector>

struct CRenderOptions
{
    VstInt32 program = -1;                              // -1: leave the plug-in's current one
    std::vector<std::pair<VstInt32, float>> parameters; // set after the program, in order
    double sampleRate = 0.0;                            // 0: the input's rate
    VstInt32 blockSize = 512;
    double tempo = 120.0;
    double tailSeconds = 5.0; // silence appended after the input
    // Time given to the plug-in between its set-up and the first block of audio, as a DAW
    // gives it while a session loads: a plug-in may apply settings on a timer of its own
    // (Duskmere sizes its delay lines about 200 ms after a change), and an offline render is
    // far faster than real time.
    double settleSeconds = 0.4;
};

// Called with the fraction done (0..1) after each block.
using CRenderProgress = std::function<void(double fraction)>;

// On a created instance: effOpen, effSetSampleRate, effSetBlockSize, the program and the
// parameters, effMainsChanged 1, one block of no frames (the plug-in reads the host's time
// information there), the settle time, the input and then the tail in blocks through
// processReplacing (the accumulating process into cleared outputs for a plug-in that does not
// offer it), effMainsChanged 0. The input's left and right channels feed inputs 0 and 1
// (further inputs get silence); outputs 0 and 1 make the result (a single output is copied to
// both). The host's transport advances by each block. The caller closes the instance.
// Returns input frames + tail frames at the render rate; the plug-in's latency is not
// compensated.
CStereoBuffer renderThroughPlugin(CPluginInstance& plugin, const CStereoBuffer& input,
                                  const CRenderOptions& options,
                                  const CRenderProgress& progress = {});

// The largest absolute sample of both channels.
float peakLevel(const CStereoBuffer& buffer);
