#include "effect/Parameters.h"

using R = DisplayRule;

// Width sets a time of 5..12 ms but is labelled and shown in percent of its range, as users
// know it. In-Gain and Out-Gain put unity gain at the knob's centre.
const CParameterInfo parameterTable[kNumParams] = {
    // name, label, display rule, scale, offset
    {"ER2-DLay", "%", R::count, 100.0f, 0.0f},
    {"ER3-DLay", "%", R::count, 100.0f, 0.0f},
    {"ER4-DLay", "%", R::count, 100.0f, 0.0f},
    {"ER5-DLay", "%", R::count, 100.0f, 0.0f},
    {"ER6-DLay", "%", R::count, 100.0f, 0.0f},
    {"ER2-Gain", "%", R::count, 100.0f, 0.0f},
    {"ER3-Gain", "%", R::count, 100.0f, 0.0f},
    {"ER4-Gain", "%", R::count, 100.0f, 0.0f},
    {"ER5-Gain", "%", R::count, 100.0f, 0.0f},
    {"ER6-Gain", "%", R::count, 100.0f, 0.0f},
    {"ER2-Sprd", "%", R::count, 100.0f, 0.0f},
    {"ER3-Sprd", "%", R::count, 100.0f, 0.0f},
    {"ER4-Sprd", "%", R::count, 100.0f, 0.0f},
    {"ER5-Sprd", "%", R::count, 100.0f, 0.0f},
    {"ER6-Sprd", "%", R::count, 100.0f, 0.0f},
    {"Complex", "%", R::count, 100.0f, 0.0f},
    {"LR-HFCut", "Hz", R::frequencyInverted, 0.5f, 0.0f},
    {"LR-PDLay", "ms", R::count, 500.0f, 0.0f},
    {"ER-LFCut", "Hz", R::frequency, 0.998f, 0.001f},
    {"Absorb", "Hz", R::frequencyInverted, 0.969f, 0.001f},
    {"Width", "%", R::count, 100.0f, 0.0f},
    {"ER-Level", "dB", R::level, 1.0f, 0.0f},
    {"LR-Level", "dB", R::level, 1.0f, 0.0f},
    {"Decay", "%", R::count, 100.0f, 0.0f},
    {"Type", "", R::roomSize, 1.0f, 0.0f},
    {"LR-LFCut", "Hz", R::frequency, 0.4f, 0.0f},
    {"In-Gain", "dB", R::level, 2.0f, 0.0f},
    {"LR-Sync", "", R::tempoSync, 1.0f, 0.0f},
    {"Out-Gain", "dB", R::level, 2.0f, 0.0f},
    {"ER-Leak", "%", R::count, 80.0f, 0.0f},
    {"BNCDepth", "%", R::count, 100.0f, 0.0f},
    {"BNCRate", "%", R::count, 100.0f, 0.0f},
    {"Warp", "%", R::count, 100.0f, 0.0f},
    {"DryWet", "%", R::count, 100.0f, 0.0f},
    {"Mono", "%", R::count, 100.0f, 0.0f},
};
static_assert(sizeof(parameterTable) / sizeof(parameterTable[0]) == kNumParams,
              "one row per parameter");
