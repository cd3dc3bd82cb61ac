#include "effect/Duskmere.h"

#include "platform/vst/VstText.h"

namespace
{

// Decibel texts stay short enough for the value fields next to the units.
constexpr VstInt32 kLevelTextLength = 4;

} // namespace

void Duskmere::getParameterName(VstInt32 index, char* text)
{
    vst_strncpy(text, isParameterIndex(index) ? parameterTable[index].name : "",
                kParameterTextLength);
}

void Duskmere::getParameterLabel(VstInt32 index, char* text)
{
    vst_strncpy(text, isParameterIndex(index) ? parameterTable[index].label : "",
                kParameterTextLength);
}

void Duskmere::getParameterDisplay(VstInt32 index, char* text)
{
    if (!isParameterIndex(index))
    {
        float2string(0.0f, text, kParameterTextLength);
        return;
    }
    const CParameterInfo& info = parameterTable[index];
    const float v = values[index].load(std::memory_order_relaxed);
    const float y = v * info.scale + info.offset;
    switch (info.rule)
    {
    case DisplayRule::kCount:
    {
        // int2string leaves 0 empty, so the zero is written here.
        const int32_t n = truncateToInt(y);
        if (n >= 1)
            int2string(n, text, kParameterTextLength);
        else
            vst_strncpy(text, "0", kParameterTextLength);
        break;
    }
    case DisplayRule::kFrequency:
        int2string(truncateToInt(valueToFrequency(y)), text, kParameterTextLength);
        break;
    case DisplayRule::kFrequencyInverted:
        int2string(truncateToInt(valueToFrequency(1.0f - y)), text, kParameterTextLength);
        break;
    case DisplayRule::kLevel:
        dB2string(y, text, kLevelTextLength);
        break;
    case DisplayRule::kRoomSize:
    {
        const int32_t k = valueToSizeIndex(v);
        vst_strncpy(text, k >= 0 && k < kNumSizes ? sizeNames[k] : "Unknown", kParameterTextLength);
        break;
    }
    case DisplayRule::kTempoSync:
    {
        const int32_t k = valueToSyncIndex(v);
        vst_strncpy(text, k >= 0 && k < kNumSyncChoices ? syncNames[k] : "Unknown",
                    kParameterTextLength);
        break;
    }
    }
}
