#pragma once

// The host side of VST 2.4, as a DAW has it: open a plug-in library with dlopen, create an
// instance through its exported entry with our host callback, and drive it through its
// dispatcher and callbacks. Used by the duskhost tool and by tests that load a plug-in
// library through its real entry point.
//
// Threads: an instance is driven from one thread at a time, as the tool and the tests do; the
// callback may be reached from any thread (automation records are locked, counters atomic).
// The host settings (version answer, time information) are changed between calls, not while
// the plug-in runs.

#include "platform/vst/AEffect.h"
#include "platform/vst/VstOpcodes.h"
#include "platform/vst/VstTimeInfo.h"

#include <atomic>
#include <mutex>
#include <string>
#include <vector>

using VstPluginEntryProc = AEffect* (*)(audioMasterCallback audioMaster);

// A plug-in library, open for the object's lifetime (dlclose on destruction: close its
// instances first).
class CPluginLibrary
{
public:
    CPluginLibrary() = default;
    ~CPluginLibrary();
    CPluginLibrary(const CPluginLibrary&) = delete;
    CPluginLibrary& operator=(const CPluginLibrary&) = delete;

    // dlopen (immediate binding, local symbols) and find the entry: VSTPluginMain, else main.
    // False with error() set when the file does not open or exports neither name.
    bool load(const std::string& path);
    const std::string& error() const { return errorText; }
    VstPluginEntryProc entry() const { return entryProc; }
    // The library's own exported symbol of that name, or null.
    void* symbol(const char* name) const;

private:
    void* handle = nullptr;
    VstPluginEntryProc entryProc = nullptr;
    std::string errorText;
};

// One automation report, audioMasterAutomate(index, opt).
struct CAutomationEvent
{
    VstInt32 index;
    float value;
};

// One plug-in instance and the host that answers it.
class CPluginInstance
{
public:
    explicit CPluginInstance(VstPluginEntryProc entry);
    // Closes the effect if it is still there.
    ~CPluginInstance();
    CPluginInstance(const CPluginInstance&) = delete;
    CPluginInstance& operator=(const CPluginInstance&) = delete;

    // --- What the host answers; set before create() or between calls. ---
    // audioMasterVersion; 0 makes a well-behaved plug-in refuse to start.
    VstIntPtr versionAnswer = 2400;
    // audioMasterGetSampleRate / audioMasterGetBlockSize; the helpers below keep them in step
    // with what they send.
    double hostSampleRate = 44100.0;
    VstInt32 hostBlockSize = 512;
    // audioMasterGetTime answers &timeInfo while true, null otherwise. timeInfo starts at
    // position 0, 44100 Hz, 120 BPM, 4/4, playing, with tempo, position and signature valid.
    bool timeInfoAvailable = true;
    VstTimeInfo timeInfo{};
    void setTempo(double bpm);
    // Moves the transport on by frames (sample and quarter-note positions).
    void advanceTime(VstInt32 frames);

    // --- What the plug-in asked; for tests. ---
    std::vector<CAutomationEvent> automationEvents() const;
    void clearAutomationEvents();
    // How often the plug-in sent host opcode `opcode` (0..63; others count as 63).
    int callCount(VstInt32 opcode) const;
    // The filter mask of the latest audioMasterGetTime.
    VstInt32 lastTimeFilter() const { return timeFilter.load(std::memory_order_relaxed); }

    // --- The plug-in. ---
    // Calls the entry with our callback. False when it answers null or a record without the
    // magic number (then effect() stays null).
    bool create();
    AEffect* effect() const { return aeffect; }
    VstIntPtr dispatch(VstInt32 opcode, VstInt32 index = 0, VstIntPtr value = 0,
                       void* ptr = nullptr, float opt = 0.0f);
    // effClose; the plug-in deletes itself and effect() becomes null.
    void close();

    // Dispatcher helpers in the host's words.
    void open() { dispatch(effOpen); }
    void setSampleRate(float rate);
    void setBlockSize(VstInt32 frames);
    void resume() { dispatch(effMainsChanged, 0, 1); }
    void suspend() { dispatch(effMainsChanged, 0, 0); }
    void setProgram(VstInt32 program) { dispatch(effSetProgram, 0, program); }
    VstInt32 program() { return static_cast<VstInt32>(dispatch(effGetProgram)); }
    // Texts through a large zeroed buffer (effGetProgramName and friends).
    std::string programName();
    std::string parameterName(VstInt32 index);
    std::string parameterLabel(VstInt32 index);
    std::string parameterDisplay(VstInt32 index);
    std::string effectName();
    std::string vendorString();
    std::string productString();
    VstInt32 vendorVersion() { return static_cast<VstInt32>(dispatch(effGetVendorVersion)); }
    VstInt32 category() { return static_cast<VstInt32>(dispatch(effGetPlugCategory)); }

    // The AEffect callbacks.
    void setParameter(VstInt32 index, float value);
    float getParameter(VstInt32 index);
    void processReplacing(float** inputs, float** outputs, VstInt32 sampleFrames);
    void process(float** inputs, float** outputs, VstInt32 sampleFrames);

    // The callback every instance hands its plug-in.
    static VstIntPtr hostCallback(AEffect* effect, VstInt32 opcode, VstInt32 index, VstIntPtr value,
                                  void* ptr, float opt);

private:
    static constexpr int kCountedOpcodes = 64;

    // Entry of `calls` that counts the opcode.
    static int countSlot(VstInt32 opcode);
    VstIntPtr answer(VstInt32 opcode, VstInt32 index, VstIntPtr value, float opt);
    std::string text(VstInt32 opcode, VstInt32 index);

    VstPluginEntryProc entryProc;
    AEffect* aeffect = nullptr;
    mutable std::mutex automationLock;
    std::vector<CAutomationEvent> automation;
    std::atomic<int> calls[kCountedOpcodes] = {};
    std::atomic<VstInt32> timeFilter{0};
};

// "Qmzt" from the packed unique identifier (non-printable bytes as '?').
std::string fourCharacterText(VstInt32 id);
