#pragma once

// The host's transport and tempo, answered to audioMasterGetTime. The host owns the record;
// the pointer it returns is valid until the plug-in's process call returns.

#include "platform/vst/AEffect.h"

struct VstTimeInfo
{
    double samplePos;            // current position in samples
    double sampleRate;           // Hz
    double nanoSeconds;          // system time, valid with kVstNanosValid
    double ppqPos;               // musical position in quarter notes, valid with kVstPpqPosValid
    double tempo;                // beats per minute, valid with kVstTempoValid
    double barStartPos;          // quarter-note position of the last bar start, kVstBarsValid
    double cycleStartPos;        // kVstCyclePosValid
    double cycleEndPos;          // kVstCyclePosValid
    VstInt32 timeSigNumerator;   // kVstTimeSigValid
    VstInt32 timeSigDenominator; // kVstTimeSigValid
    VstInt32 smpteOffset;        // kVstSmpteValid
    VstInt32 smpteFrameRate;     // kVstSmpteValid
    VstInt32 samplesToNextClock; // kVstClockValid
    VstInt32 flags;              // VstTimeInfoFlags
};

// Which fields of VstTimeInfo hold values; the same bits form the filter mask a plug-in sends
// with audioMasterGetTime to say which ones it wants.
enum VstTimeInfoFlags : VstInt32
{
    kVstTransportChanged = 1,
    kVstTransportPlaying = 1 << 1,
    kVstTransportCycleActive = 1 << 2,
    kVstTransportRecording = 1 << 3,
    kVstAutomationWriting = 1 << 6,
    kVstAutomationReading = 1 << 7,
    kVstNanosValid = 1 << 8,
    kVstPpqPosValid = 1 << 9,
    kVstTempoValid = 1 << 10,
    kVstBarsValid = 1 << 11,
    kVstCyclePosValid = 1 << 12,
    kVstTimeSigValid = 1 << 13,
    kVstSmpteValid = 1 << 14,
    kVstClockValid = 1 << 15
};

// Eight doubles, then six 32-bit integers: no padding on either architecture.
static_assert(sizeof(VstTimeInfo) == 88, "VstTimeInfo layout");
static_assert(offsetof(VstTimeInfo, timeSigNumerator) == 64, "VstTimeInfo layout");
static_assert(offsetof(VstTimeInfo, flags) == 84, "VstTimeInfo layout");
