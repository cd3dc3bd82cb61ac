#include "effect/Duskmere.h"

#include "effect/EditorFactory.h"
#include "effect/FixedTaps.h"
#include "effect/RoomSizes.h"
#include "platform/vst/AEffEditor.h"
#include "platform/vst/VstText.h"

#include <cstdio>
#include <new>

namespace
{

constexpr char kEffectName[] = "Duskmere"; // also the product string
constexpr char kVendorName[] = "Tolvarin";
constexpr VstInt32 kUniqueId = CCONST('Q', 'm', 'z', 't');
constexpr VstInt32 kLimiterLatency = 12; // samples of look-ahead, reported as initial delay
static_assert(kLimiterLatency == CLimiter::kLookahead, "the latency is the limiter's");

constexpr int32_t kStartSizeIndex = 4; // "L", the room of program 0
// 20 ms, held in single precision as the start pre-delay and the complex tap's delay:
// 881 samples at 44100 Hz, not 882.
constexpr double kTwentyMs = static_cast<double>(0.02f);

// A step of the construction that could not get its memory.
void require(bool allocated)
{
    if (!allocated)
        throw std::bad_alloc();
}

} // namespace

Duskmere::Duskmere(audioMasterCallback audioMaster)
    : AudioEffectX(audioMaster, kNumPrograms, kNumParams)
{
    // The members are built; each line and the limiter allocate their first buffers.
    for (int k = 0; k < kNumEarlyTaps; ++k)
        require(earlyLinesLeft[k].isAllocated() && earlyLinesRight[k].isAllocated());
    require(complexDelay.isAllocated() && preDelayLines[0].isAllocated() &&
            preDelayLines[1].isAllocated() && limiter.isAllocated());

    setNumInputs(2);
    setNumOutputs(2);
    setUniqueID(kUniqueId);
    canProcessReplacing();
    setInitialDelay(kLimiterLatency);

    for (int p = 0; p < kNumPrograms; ++p)
    {
        for (int i = 0; i < kNumParams; ++i)
            programBank[p][i].store(factoryPresetValues[p][i], std::memory_order_relaxed);
        std::snprintf(programNames[p], sizeof(programNames[p]), "User Preset %d", p + 1);
    }

    mixLocked.store(false, std::memory_order_relaxed);

    limiter.releaseMs = 250.0f;
    limiter.updateReleaseCoef(); // at the limiter's own 44100 Hz

    try
    {
        for (int k = 0; k < kNumSizes; ++k)
        {
            tanks[k] = new CReverbTank(44100.0f, kTankSizeFactors[k]);
            require(tanks[k]->isAllocated());
        }
        activeTank.store(tanks[kStartSizeIndex], std::memory_order_relaxed);
        sizeIndex.store(kStartSizeIndex, std::memory_order_relaxed);
        requestedSizeIndex.store(kStartSizeIndex, std::memory_order_relaxed);

        require(preDelayLines[0].setTime(kTwentyMs));
        require(preDelayLines[1].setTime(preDelayLines[0].time));

        syncIndex.store(0, std::memory_order_relaxed);
        tempo.store(120.0, std::memory_order_relaxed);

        for (auto& flag : parameterChanged)
            flag.store(false, std::memory_order_relaxed);
        curProgram.store(0, std::memory_order_relaxed);

        // Program 0 through the setter, as a program change applies it.
        applyProgramValues(factoryPresetValues[0], true);

        for (int k = 1; k <= 5; ++k)
            earlyGains[k] = 0.7f;

        // The smoothed controls start at (about) the levels program 0 asks for, so the first
        // block does not fade in.
        smoothedParams[smoothedEntry(kParamComplex)] = 0.5f;
        smoothedParams[smoothedEntry(kParamErLevel)] = 1.0f;
        smoothedParams[smoothedEntry(kParamLrLevel)] = 1.0f;
        smoothedParams[smoothedEntry(kParamInGain)] = 1.0f;
        smoothedParams[smoothedEntry(kParamOutGain)] = 1.0f;
        smoothedParams[smoothedEntry(kParamErLeak)] = 0.2f;
        smoothedParams[smoothedEntry(kParamDryWet)] = 1.0f;
        smoothedParams[smoothedEntry(kParamMono)] = 0.0f;

        for (auto& peak : meterPeaks)
            peak.store(0.0f, std::memory_order_relaxed);
        meterResetRequest.store(false, std::memory_order_relaxed);
        spectrumEarlyCount.store(0, std::memory_order_relaxed);
        spectrumLateCount.store(0, std::memory_order_relaxed);
        for (int n = 0; n < kSpectrumSize; ++n)
            spectrumEarly[n] = spectrumLate[n] = 0.0f;

        typeTimeDivisor.store(kTypeDivisorBySize[kStartSizeIndex], std::memory_order_relaxed);

        applyFixedTapFilters();

        for (int k = kFirstFixedTap; k < kNumEarlyTaps; ++k)
        {
            const CFixedTap& fixed = kFixedTaps[k - kFirstFixedTap];
            earlyGains[k] = fixed.gain;
            earlyDelayScales[k].store(fixed.delayScale, std::memory_order_relaxed);
            earlySpreads[k].store(fixed.spread, std::memory_order_relaxed);
        }
        // Tap 6 sits at the middle of the five shaped taps as program 0 sets them, and stays
        // there whatever the parameters do later.
        float scaleSum = 0.0f;
        for (int k = 1; k <= 5; ++k)
            scaleSum = scaleSum + earlyDelayScales[k].load(std::memory_order_relaxed);
        earlyDelayScales[kFirstFixedTap].store(0.5f * scaleSum, std::memory_order_relaxed);

        for (int k = 0; k < kNumEarlyTaps; ++k)
            earlyGainSettings[k].store(earlyGains[k], std::memory_order_relaxed);

        // The complex tap keeps these 881 samples at every sample rate.
        require(complexDelay.setTime(kTwentyMs));

        // The editor comes last, once everything its timer reads stands; setEditor also raises
        // effFlagsHasEditor. An effect whose editor cannot be made is not handed out at all.
        if (EditorFactory makeEditor = editorFactory())
        {
            AEffEditor* newEditor = makeEditor(this);
            require(newEditor != nullptr);
            setEditor(newEditor);
        }
    }
    catch (...)
    {
        // Nothing after the editor can fail, so no editor lives here; a pointer that its base
        // may have recorded before its construction failed must not be deleted again.
        setEditor(nullptr);
        // Undo in reverse; the members and the base then unwind on their own.
        for (int k = kNumSizes - 1; k >= 0; --k)
        {
            delete tanks[k];
            tanks[k] = nullptr;
        }
        throw;
    }
}

Duskmere::~Duskmere()
{
    // The editor's timer reads and resizes the blocks below; it must be gone first.
    delete editor;
    editor = nullptr;
    releaseTanks();
}

void Duskmere::releaseTanks()
{
    activeTank.store(nullptr, std::memory_order_relaxed);
    for (auto*& tank : tanks)
    {
        delete tank;
        tank = nullptr;
    }
}

bool Duskmere::getEffectName(char* name)
{
    vst_strncpy(name, kEffectName, kVstMaxEffectNameLen);
    return true;
}

bool Duskmere::getVendorString(char* text)
{
    vst_strncpy(text, kVendorName, kVstMaxVendorStrLen);
    return true;
}

bool Duskmere::getProductString(char* text)
{
    vst_strncpy(text, kEffectName, kVstMaxProductStrLen);
    return true;
}
