#pragma once

// Request numbers of the VST 2.4 protocol: what a host asks of a plug-in through its
// dispatcher (eff*), and what a plug-in asks of its host through the callback (audioMaster*).
// The numbers are fixed by the protocol; opcodes marked obsolete are listed only to keep the
// numbering readable.

#include "platform/vst/AEffect.h"

enum AEffectOpcodes : VstInt32
{
    effOpen = 0,
    effClose,           // 1
    effSetProgram,      // 2
    effGetProgram,      // 3
    effSetProgramName,  // 4
    effGetProgramName,  // 5
    effGetParamLabel,   // 6
    effGetParamDisplay, // 7
    effGetParamName,    // 8
    effGetVu,           // 9, obsolete
    effSetSampleRate,   // 10
    effSetBlockSize,    // 11
    effMainsChanged,    // 12
    effEditGetRect,     // 13
    effEditOpen,        // 14
    effEditClose,       // 15
    effEditDraw,        // 16, obsolete
    effEditMouse,       // 17, obsolete
    effEditKey,         // 18, obsolete
    effEditIdle,        // 19
    effEditTop,         // 20, obsolete
    effEditSleep,       // 21, obsolete
    effIdentify,        // 22, obsolete
    effGetChunk,        // 23
    effSetChunk,        // 24
    effNumOpcodes       // 25: first extended request
};

enum AEffectXOpcodes : VstInt32
{
    effProcessEvents = effNumOpcodes, // 25
    effCanBeAutomated,                // 26
    effString2Parameter,              // 27
    effGetNumProgramCategories,       // 28, obsolete
    effGetProgramNameIndexed,         // 29
    effCopyProgram,                   // 30, obsolete
    effConnectInput,                  // 31, obsolete
    effConnectOutput,                 // 32, obsolete
    effGetInputProperties,            // 33
    effGetOutputProperties,           // 34
    effGetPlugCategory,               // 35
    effGetCurrentPosition,            // 36, obsolete
    effGetDestinationBuffer,          // 37, obsolete
    effOfflineNotify,                 // 38
    effOfflinePrepare,                // 39
    effOfflineRun,                    // 40
    effProcessVarIo,                  // 41
    effSetSpeakerArrangement,         // 42
    effSetBlockSizeAndSampleRate,     // 43, obsolete
    effSetBypass,                     // 44
    effGetEffectName,                 // 45
    effGetErrorText,                  // 46, obsolete
    effGetVendorString,               // 47
    effGetProductString,              // 48
    effGetVendorVersion,              // 49
    effVendorSpecific,                // 50
    effCanDo,                         // 51
    effGetTailSize,                   // 52
    effIdle,                          // 53, obsolete
    effGetIcon,                       // 54, obsolete
    effSetViewPosition,               // 55, obsolete
    effGetParameterProperties,        // 56
    effKeysRequired,                  // 57, obsolete
    effGetVstVersion,                 // 58
    effEditKeyDown,                   // 59
    effEditKeyUp,                     // 60
    effSetEditKnobMode,               // 61
    effGetMidiProgramName,            // 62
    effGetCurrentMidiProgram,         // 63
    effGetMidiProgramCategory,        // 64
    effHasMidiProgramsChanged,        // 65
    effGetMidiKeyName,                // 66
    effBeginSetProgram,               // 67
    effEndSetProgram,                 // 68
    effGetSpeakerArrangement,         // 69
    effShellGetNextPlugin,            // 70
    effStartProcess,                  // 71
    effStopProcess,                   // 72
    effSetTotalSampleToProcess,       // 73
    effSetPanLaw,                     // 74
    effBeginLoadBank,                 // 75
    effBeginLoadProgram,              // 76
    effSetProcessPrecision,           // 77
    effGetNumMidiInputChannels,       // 78
    effGetNumMidiOutputChannels       // 79
};

enum AudioMasterOpcodes : VstInt32
{
    audioMasterAutomate = 0, // index: parameter, opt: its new value
    audioMasterVersion,      // 1: answer the host's protocol version, e.g. 2400
    audioMasterCurrentId,    // 2
    audioMasterIdle,         // 3
    audioMasterPinConnected  // 4, obsolete
};

enum AudioMasterOpcodesX : VstInt32
{
    audioMasterWantMidi = audioMasterPinConnected + 2, // 6, obsolete
    audioMasterGetTime,                     // 7: value = filter mask, answer VstTimeInfo*
    audioMasterProcessEvents,               // 8
    audioMasterSetTime,                     // 9, obsolete
    audioMasterTempoAt,                     // 10, obsolete
    audioMasterGetNumAutomatableParameters, // 11, obsolete
    audioMasterGetParameterQuantization,    // 12, obsolete
    audioMasterIOChanged,                   // 13
    audioMasterNeedIdle,                    // 14, obsolete
    audioMasterSizeWindow,                  // 15
    audioMasterGetSampleRate,               // 16
    audioMasterGetBlockSize,                // 17
    audioMasterGetInputLatency,             // 18
    audioMasterGetOutputLatency,            // 19
    audioMasterGetPreviousPlug,             // 20, obsolete
    audioMasterGetNextPlug,                 // 21, obsolete
    audioMasterWillReplaceOrAccumulate,     // 22, obsolete
    audioMasterGetCurrentProcessLevel,      // 23
    audioMasterGetAutomationState,          // 24
    audioMasterOfflineStart,                // 25
    audioMasterOfflineRead,                 // 26
    audioMasterOfflineWrite,                // 27
    audioMasterOfflineGetCurrentPass,       // 28
    audioMasterOfflineGetCurrentMetaPass,   // 29
    audioMasterSetOutputSampleRate,         // 30, obsolete
    audioMasterGetOutputSpeakerArrangement, // 31, obsolete
    audioMasterGetVendorString,             // 32
    audioMasterGetProductString,            // 33
    audioMasterGetVendorVersion,            // 34
    audioMasterVendorSpecific,              // 35
    audioMasterSetIcon,                     // 36, obsolete
    audioMasterCanDo,                       // 37
    audioMasterGetLanguage,                 // 38
    audioMasterOpenWindow,                  // 39, obsolete
    audioMasterCloseWindow,                 // 40, obsolete
    audioMasterGetDirectory,                // 41
    audioMasterUpdateDisplay,               // 42
    audioMasterBeginEdit,                   // 43
    audioMasterEndEdit,                     // 44
    audioMasterOpenFileSelector,            // 45
    audioMasterCloseFileSelector,           // 46
    audioMasterEditFile,                    // 47, obsolete
    audioMasterGetChunkFile,                // 48, obsolete
    audioMasterGetInputSpeakerArrangement   // 49, obsolete
};

static_assert(effGetVstVersion == 58 && effCanDo == 51 && effGetParameterProperties == 56,
              "extended request numbering");
static_assert(audioMasterGetTime == 7 && audioMasterCanDo == 37, "host request numbering");
