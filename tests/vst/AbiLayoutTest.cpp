#include "BuildInfo.h"
#include "platform/vst/AEffect.h"
#include "platform/vst/ERect.h"
#include "platform/vst/VstOpcodes.h"
#include "platform/vst/VstTimeInfo.h"

#include <gtest/gtest.h>

#include <cstddef>

// A host built against the usual VST 2.4 headers reads these offsets; a field that moved by
// one slot would still compile and then read garbage.
struct CFieldOffset
{
    const char* name;
    std::size_t actual;
    std::size_t x64;
    std::size_t x32;
};

TEST(VstAbiLayout, AEffectFieldsSitWhereHostsReadThem)
{
    const CFieldOffset fields[] = {
        {"magic", offsetof(AEffect, magic), 0, 0},
        {"dispatcher", offsetof(AEffect, dispatcher), 8, 4},
        {"process", offsetof(AEffect, process), 16, 8},
        {"setParameter", offsetof(AEffect, setParameter), 24, 12},
        {"getParameter", offsetof(AEffect, getParameter), 32, 16},
        {"numPrograms", offsetof(AEffect, numPrograms), 40, 20},
        {"numParams", offsetof(AEffect, numParams), 44, 24},
        {"numInputs", offsetof(AEffect, numInputs), 48, 28},
        {"numOutputs", offsetof(AEffect, numOutputs), 52, 32},
        {"flags", offsetof(AEffect, flags), 56, 36},
        {"resvd1", offsetof(AEffect, resvd1), 64, 40},
        {"resvd2", offsetof(AEffect, resvd2), 72, 44},
        {"initialDelay", offsetof(AEffect, initialDelay), 80, 48},
        {"realQualities", offsetof(AEffect, realQualities), 84, 52},
        {"offQualities", offsetof(AEffect, offQualities), 88, 56},
        {"ioRatio", offsetof(AEffect, ioRatio), 92, 60},
        {"object", offsetof(AEffect, object), 96, 64},
        {"user", offsetof(AEffect, user), 104, 68},
        {"uniqueID", offsetof(AEffect, uniqueID), 112, 72},
        {"version", offsetof(AEffect, version), 116, 76},
        {"processReplacing", offsetof(AEffect, processReplacing), 120, 80},
        {"processDoubleReplacing", offsetof(AEffect, processDoubleReplacing), 128, 84},
        {"future", offsetof(AEffect, future), 136, 88},
        {"sizeof", sizeof(AEffect), 192, 144},
    };
    for (const CFieldOffset& field : fields)
    {
        EXPECT_EQ(field.actual, kBuildIsX32 ? field.x32 : field.x64) << field.name;
    }
}

TEST(VstAbiLayout, TimeInfoAndRectAreTheSameOnBothBuilds)
{
    const CFieldOffset fields[] = {
        {"samplePos", offsetof(VstTimeInfo, samplePos), 0, 0},
        {"sampleRate", offsetof(VstTimeInfo, sampleRate), 8, 8},
        {"nanoSeconds", offsetof(VstTimeInfo, nanoSeconds), 16, 16},
        {"ppqPos", offsetof(VstTimeInfo, ppqPos), 24, 24},
        {"tempo", offsetof(VstTimeInfo, tempo), 32, 32},
        {"barStartPos", offsetof(VstTimeInfo, barStartPos), 40, 40},
        {"cycleStartPos", offsetof(VstTimeInfo, cycleStartPos), 48, 48},
        {"cycleEndPos", offsetof(VstTimeInfo, cycleEndPos), 56, 56},
        {"timeSigNumerator", offsetof(VstTimeInfo, timeSigNumerator), 64, 64},
        {"timeSigDenominator", offsetof(VstTimeInfo, timeSigDenominator), 68, 68},
        {"smpteOffset", offsetof(VstTimeInfo, smpteOffset), 72, 72},
        {"smpteFrameRate", offsetof(VstTimeInfo, smpteFrameRate), 76, 76},
        {"samplesToNextClock", offsetof(VstTimeInfo, samplesToNextClock), 80, 80},
        {"flags", offsetof(VstTimeInfo, flags), 84, 84},
        {"sizeof VstTimeInfo", sizeof(VstTimeInfo), 88, 88},
        {"ERect.top", offsetof(ERect, top), 0, 0},
        {"ERect.left", offsetof(ERect, left), 2, 2},
        {"ERect.bottom", offsetof(ERect, bottom), 4, 4},
        {"ERect.right", offsetof(ERect, right), 6, 6},
        {"sizeof ERect", sizeof(ERect), 8, 8},
    };
    for (const CFieldOffset& field : fields)
    {
        EXPECT_EQ(field.actual, kBuildIsX32 ? field.x32 : field.x64) << field.name;
    }
}

// The enums count up implicitly; one lost or doubled entry shifts every number after it.
TEST(VstAbiLayout, RequestNumbersAndFlagsMatchTheProtocol)
{
    const struct
    {
        const char* name;
        long actual;
        long expected;
    } numbers[] = {
        {"effOpen", effOpen, 0},
        {"effClose", effClose, 1},
        {"effSetProgram", effSetProgram, 2},
        {"effGetProgram", effGetProgram, 3},
        {"effSetProgramName", effSetProgramName, 4},
        {"effGetProgramName", effGetProgramName, 5},
        {"effGetParamLabel", effGetParamLabel, 6},
        {"effGetParamDisplay", effGetParamDisplay, 7},
        {"effGetParamName", effGetParamName, 8},
        {"effSetSampleRate", effSetSampleRate, 10},
        {"effSetBlockSize", effSetBlockSize, 11},
        {"effMainsChanged", effMainsChanged, 12},
        {"effEditGetRect", effEditGetRect, 13},
        {"effEditOpen", effEditOpen, 14},
        {"effEditClose", effEditClose, 15},
        {"effEditIdle", effEditIdle, 19},
        {"effIdentify", effIdentify, 22},
        {"effGetChunk", effGetChunk, 23},
        {"effSetChunk", effSetChunk, 24},
        {"effProcessEvents", effProcessEvents, 25},
        {"effCanBeAutomated", effCanBeAutomated, 26},
        {"effString2Parameter", effString2Parameter, 27},
        {"effGetProgramNameIndexed", effGetProgramNameIndexed, 29},
        {"effGetPlugCategory", effGetPlugCategory, 35},
        {"effSetBypass", effSetBypass, 44},
        {"effGetEffectName", effGetEffectName, 45},
        {"effGetVendorString", effGetVendorString, 47},
        {"effGetProductString", effGetProductString, 48},
        {"effGetVendorVersion", effGetVendorVersion, 49},
        {"effVendorSpecific", effVendorSpecific, 50},
        {"effCanDo", effCanDo, 51},
        {"effGetTailSize", effGetTailSize, 52},
        {"effGetParameterProperties", effGetParameterProperties, 56},
        {"effGetVstVersion", effGetVstVersion, 58},
        {"effStartProcess", effStartProcess, 71},
        {"effStopProcess", effStopProcess, 72},
        {"effGetNumMidiOutputChannels", effGetNumMidiOutputChannels, 79},
        {"audioMasterAutomate", audioMasterAutomate, 0},
        {"audioMasterVersion", audioMasterVersion, 1},
        {"audioMasterCurrentId", audioMasterCurrentId, 2},
        {"audioMasterGetTime", audioMasterGetTime, 7},
        {"audioMasterIOChanged", audioMasterIOChanged, 13},
        {"audioMasterSizeWindow", audioMasterSizeWindow, 15},
        {"audioMasterGetSampleRate", audioMasterGetSampleRate, 16},
        {"audioMasterGetBlockSize", audioMasterGetBlockSize, 17},
        {"audioMasterCanDo", audioMasterCanDo, 37},
        {"audioMasterUpdateDisplay", audioMasterUpdateDisplay, 42},
        {"audioMasterBeginEdit", audioMasterBeginEdit, 43},
        {"audioMasterEndEdit", audioMasterEndEdit, 44},
        {"audioMasterGetInputSpeakerArrangement", audioMasterGetInputSpeakerArrangement, 49},
        {"effFlagsHasEditor", effFlagsHasEditor, 1},
        {"effFlagsCanReplacing", effFlagsCanReplacing, 16},
        {"effFlagsProgramChunks", effFlagsProgramChunks, 32},
        {"effFlagsIsSynth", effFlagsIsSynth, 256},
        {"effFlagsCanDoubleReplacing", effFlagsCanDoubleReplacing, 4096},
        {"kVstTransportPlaying", kVstTransportPlaying, 2},
        {"kVstPpqPosValid", kVstPpqPosValid, 0x200},
        {"kVstTempoValid", kVstTempoValid, 0x400},
        {"kVstBarsValid", kVstBarsValid, 0x800},
        {"kVstTimeSigValid", kVstTimeSigValid, 0x2000},
        {"kPlugCategRoomFx", kPlugCategRoomFx, 6},
        {"kPlugCategShell", kPlugCategShell, 10},
        {"kEffectMagic", kEffectMagic, 0x56737450},
        {"CCONST Qmzt", CCONST('Q', 'm', 'z', 't'), 0x516d7a74},
    };
    for (const auto& number : numbers)
    {
        EXPECT_EQ(number.actual, number.expected) << number.name;
    }
}
