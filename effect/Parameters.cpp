#include "effect/Parameters.h"

using R = DisplayRule;

// Width sets a time of 5..12 ms but is labelled and shown in percent of its range, as users
// know it. In-Gain and Out-Gain put unity gain at the knob's centre.
const CParameterInfo parameterTable[] = {
    // name, label, display rule, scale, offset
    {"ER2-DLay", "%", R::kCount, 100.0f, 0.0f},
    {"ER3-DLay", "%", R::kCount, 100.0f, 0.0f},
    {"ER4-DLay", "%", R::kCount, 100.0f, 0.0f},
    {"ER5-DLay", "%", R::kCount, 100.0f, 0.0f},
    {"ER6-DLay", "%", R::kCount, 100.0f, 0.0f},
    {"ER2-Gain", "%", R::kCount, 100.0f, 0.0f},
    {"ER3-Gain", "%", R::kCount, 100.0f, 0.0f},
    {"ER4-Gain", "%", R::kCount, 100.0f, 0.0f},
    {"ER5-Gain", "%", R::kCount, 100.0f, 0.0f},
    {"ER6-Gain", "%", R::kCount, 100.0f, 0.0f},
    {"ER2-Sprd", "%", R::kCount, 100.0f, 0.0f},
    {"ER3-Sprd", "%", R::kCount, 100.0f, 0.0f},
    {"ER4-Sprd", "%", R::kCount, 100.0f, 0.0f},
    {"ER5-Sprd", "%", R::kCount, 100.0f, 0.0f},
    {"ER6-Sprd", "%", R::kCount, 100.0f, 0.0f},
    {"Complex", "%", R::kCount, 100.0f, 0.0f},
    {"LR-HFCut", "Hz", R::kFrequencyInverted, 0.5f, 0.0f},
    {"LR-PDLay", "ms", R::kCount, 500.0f, 0.0f},
    {"ER-LFCut", "Hz", R::kFrequency, 0.998f, 0.001f},
    {"Absorb", "Hz", R::kFrequencyInverted, 0.969f, 0.001f},
    {"Width", "%", R::kCount, 100.0f, 0.0f},
    {"ER-Level", "dB", R::kLevel, 1.0f, 0.0f},
    {"LR-Level", "dB", R::kLevel, 1.0f, 0.0f},
    {"Decay", "%", R::kCount, 100.0f, 0.0f},
    {"Type", "", R::kRoomSize, 1.0f, 0.0f},
    {"LR-LFCut", "Hz", R::kFrequency, 0.4f, 0.0f},
    {"In-Gain", "dB", R::kLevel, 2.0f, 0.0f},
    {"LR-Sync", "", R::kTempoSync, 1.0f, 0.0f},
    {"Out-Gain", "dB", R::kLevel, 2.0f, 0.0f},
    {"ER-Leak", "%", R::kCount, 80.0f, 0.0f},
    {"BNCDepth", "%", R::kCount, 100.0f, 0.0f},
    {"BNCRate", "%", R::kCount, 100.0f, 0.0f},
    {"Warp", "%", R::kCount, 100.0f, 0.0f},
    {"DryWet", "%", R::kCount, 100.0f, 0.0f},
    {"Mono", "%", R::kCount, 100.0f, 0.0f},
};
static_assert(sizeof(parameterTable) / sizeof(parameterTable[0]) == kNumParams,
              "one row per parameter");
