#pragma once

#include "BuildInfo.h"
#include "dsp/CCutFilter.h"
#include "dsp/CDelayLine.h"
#include "dsp/CLimiter.h"
#include "dsp/CRealFFT.h"
#include "dsp/CReverbTank.h"
#include "effect/FactoryPresets.h"
#include "effect/Parameters.h"
#include "effect/ValueMapping.h"
#include "platform/vst/AudioEffectX.h"

#include <atomic>
#include <cstdint>

constexpr int32_t kNumPrograms = 16;
constexpr int32_t kNumEarlyTaps = 11;
// The audio routine smooths some of the parameters from Complex up; each has its entry of
// smoothedParams at its index less Complex's.
constexpr int32_t kFirstSmoothedParam = kParamComplex;
constexpr int32_t kNumSmoothedParams = kNumParams - kFirstSmoothedParam;
constexpr int32_t smoothedEntry(int32_t index)
{
    return index - kFirstSmoothedParam;
}
constexpr int32_t kSpectrumSize = CRealFFT::kPoints; // samples per spectrum capture: one transform

// The reverb effect: one per plug-in instance. It owns every DSP block of the audio path, the
// program bank and (through the base) the editor. Its fields are the state that the parameter
// setter, the audio routine and the editor's timer share without locks, so they are public:
// single values shared across threads are atomics, read and written whole (relaxed unless a
// flag announces them); the flags announce values with release and are taken with one
// acquire exchange by the side that acts on them.
//
// Threads: construction and destruction on the host thread that creates or closes the
// instance; processReplacing on the audio thread; the setter, program and text calls on any
// host thread or the editor's; updateEarlyReflectionTimes and updatePreDelay on the editor's
// timer only.
class Duskmere : public AudioEffectX
{
public:
    // Builds the complete effect at 44100 Hz and applies program 0, then its editor through the
    // installed editor factory (effect/EditorFactory.h), whose timer starts ticking at once.
    // Allocates everything the audio path will ever use (nine tanks, which share their delay
    // tables with every other instance at the same rate). Throws
    // std::bad_alloc when any allocation fails or the editor cannot be made, after releasing
    // what it had built; the plug-in entry (createEffectInstance) turns that into null.
    explicit Duskmere(audioMasterCallback audioMaster);
    // Stops the editor first, then frees the tanks, then the members.
    ~Duskmere() override;

    // Audio thread; allocates nothing, never waits.
    void processReplacing(float** inputs, float** outputs, VstInt32 sampleFrames) override;
    // Host thread while the effect is suspended; rebuilds the tanks' buffers and finds or
    // builds the new rate's delay tables (allocates). When those cannot be had the effect keeps
    // its old rate and tuning whole, and getSampleRate still answers the old rate.
    void setSampleRate(float newSampleRate) override;

    // Any thread; allocates nothing; waits only on tankBusy (held while the audio routine
    // switches tanks or a rate change rebuilds them).
    void setParameter(VstInt32 index, float value) override;
    // Any thread; the live value, 0 outside 0..34.
    float getParameter(VstInt32 index) override;
    // Any thread; the coefficient of a cut filter for a normalized cutoff at the current rate.
    float cutoffToCoefficient(float x);

    // Host thread; applies the whole row through the setter, allocates nothing.
    void setProgram(VstInt32 program) override;
    // Applies a whole row of values through the setter, as a program change, the construction
    // and the editor's preset load do. Last parameter first, so that LR-Sync is in place before
    // LR-PDLay asks whether the pre-delay is free; inside programLoading, so the editor's timer
    // recomputes the early-reflection times once, after the last value. `announceProgram`
    // raises programChanged after it, for the timer to match the factory preset again. Host or
    // editor thread; allocates nothing.
    void applyProgramValues(const float (&row)[kNumParams], bool announceProgram);
    void setProgramName(char* name) override;
    void getProgramName(char* name) override;

    // Any thread; write into host fields of 9 bytes.
    void getParameterName(VstInt32 index, char* text) override;
    void getParameterLabel(VstInt32 index, char* text) override;
    void getParameterDisplay(VstInt32 index, char* text) override;

    // Any thread; constant answers.
    bool getEffectName(char* name) override;
    bool getVendorString(char* text) override;
    bool getProductString(char* text) override;
    VstInt32 getVendorVersion() override { return kVendorVersion; }
    VstPlugCategory getPlugCategory() override { return kPlugCategRoomFx; }

    // Editor timer only; allocate (they resize delay lines).
    void updateEarlyReflectionTimes();
    void updatePreDelay();

    // Shared state, in declaration order. Tap k of the per-tap arrays: 0 the first line of
    // each side, 1..5 the taps the ER2..ER6 parameters shape, 6 a fixed tap after tap 0,
    // 7..10 the fixed complex taps. Entry 0 of the gain, scale and spread arrays is unused.
    std::atomic<bool> parameterChanged[kNumParams] = {};
    std::atomic<float> meterPeaks[4] = {}; // input left, input right, output left, output right
    std::atomic<bool> meterResetRequest{false};
    std::atomic<int32_t> spectrumEarlyCount{0};
    std::atomic<int32_t> spectrumLateCount{0};
    float spectrumEarly[kSpectrumSize] = {};
    float spectrumLate[kSpectrumSize] = {};
    std::atomic<bool> earlyTimesDirty{false};
    std::atomic<bool> programLoading{false};
    std::atomic<bool> preDelayDirty{false};
    CDelayLine earlyLinesLeft[kNumEarlyTaps];
    CDelayLine earlyLinesRight[kNumEarlyTaps];
    float earlyGains[kNumEarlyTaps] = {};                     // audio routine's tap gains
    std::atomic<float> earlyGainSettings[kNumEarlyTaps] = {}; // ER gain values, for the curve
    std::atomic<float> earlyDelayScales[kNumEarlyTaps] = {};  // multiply widthMs
    std::atomic<float> earlySpreads[kNumEarlyTaps] = {};
    std::atomic<float> typeGain{0.0f};
    std::atomic<int32_t> syncIndex{0}; // 0 = free pre-delay ("KNOB")
    std::atomic<bool> mixLocked{false};
    std::atomic<bool> programChanged{false};
    std::atomic<double> tempo{0.0}; // beats per minute
    std::atomic<float> values[kNumParams] = {};
    std::atomic<float> typeTimeDivisor{0.0f};
    std::atomic<int32_t> widthMs{0};
    float smoothedParams[kNumSmoothedParams] = {}; // at smoothedEntry(index); audio routine only
    std::atomic<int32_t> sizeIndex{0};
    std::atomic<int32_t> requestedSizeIndex{0};
    CCutFilter earlyLowCut[2];
    CCutFilter earlyFiltersLeft[kNumEarlyTaps];
    CCutFilter earlyFiltersRight[kNumEarlyTaps];
    CDelayLine complexDelay;
    CCutFilter lateLowCut[2];
    CCutFilter lateHighCut[2];
    CReverbTank* tanks[kNumSizes] = {}; // owned, one per room size
    std::atomic<CReverbTank*> activeTank{nullptr};
    std::atomic<bool> tankBusy{false};
    CDelayLine preDelayLines[2];
    CLimiter limiter;
    // Written by the setter on whichever thread calls it and read by program changes.
    std::atomic<float> programBank[kNumPrograms][kNumParams] = {};
    char programNames[kNumPrograms][kPresetNameLength + 1] = {};
    // Held by the audio routine for each block and by setSampleRate while it rebuilds the
    // tanks. The audio routine only tries it and renders a silent block when the rate change
    // holds it; setSampleRate waits for the block in progress to end.
    std::atomic<bool> engineBusy{false};

private:
    // Runs `write` on the active tank while holding tankBusy, so that a room-size switch on
    // the audio thread cannot carry the old tank's settings over in the middle of it.
    template <typename Write> void writeActiveTank(Write write);
    void releaseTanks();

    // Audio thread, inside processReplacing; allocate nothing.
    void switchTank(int32_t k, bool synced); // caller holds tankBusy
    void renderBlock(float** inputs, float** outputs, int32_t frames);
    // Any thread; allocate nothing. The cut filters that a parameter value (or nothing, for
    // the fixed taps) sets at the current rate: the setter and the rate change share them.
    void applyEarlyLowCut(float v);
    void applyAbsorb(float v);
    void applyLateHighCut(float v);
    void applyLateLowCut(float v);
    void applyFixedTapFilters();
    void setEarlyTapFilters(int first, int last, float c); // taps first..last, both sides
    // Inside setSampleRate; allocate nothing.
    void rescaleCutFilters(float factor);
    void retuneCutFilters();
};
