#pragma once

// The 2.x layer of the effect base: identity texts, category, capabilities and the host's
// time information. An effect derives from this class and overrides what it offers; every
// other request keeps the answers given here.
//
// Threads: as AudioEffect. getTimeInfo is meant for the audio thread and allocates nothing.

#include "platform/vst/AudioEffect.h"
#include "platform/vst/VstTimeInfo.h"

// Carried by requests this layer does not interpret; declared only for the signatures.
struct VstEvents;
struct VstParameterProperties;

class AudioEffectX : public AudioEffect
{
public:
    AudioEffectX(audioMasterCallback audioMaster, VstInt32 numPrograms, VstInt32 numParams);

    // The extended requests (from effProcessEvents on); the rest goes to AudioEffect.
    VstIntPtr dispatcher(VstInt32 opcode, VstInt32 index, VstIntPtr value, void* ptr,
                         float opt) override;

    // Asks the host (audioMasterGetTime, value = filter, a mask of VstTimeInfoFlags) for its
    // time information; the host's record, or null when it has none or there is no host.
    virtual VstTimeInfo* getTimeInfo(VstInt32 filter);
    // Tell the host that the user starts or ends a gesture on parameter `index`
    // (audioMasterBeginEdit, audioMasterEndEdit): touch automation writes only between the
    // two, and undo groups what lies between into one step. The editor thread; true when the
    // host answers 1.
    virtual bool beginEdit(VstInt32 index);
    virtual bool endEdit(VstInt32 index);

    // Identity texts into host fields of bound + 1 bytes (kVstMaxEffectNameLen,
    // kVstMaxVendorStrLen, kVstMaxProductStrLen); true when written. The base has none.
    virtual bool getEffectName(char* name);
    virtual bool getVendorString(char* text);
    virtual bool getProductString(char* text);
    virtual VstInt32 getVendorVersion() { return 0; }
    // kPlugCategSynth when declared a synth, otherwise kPlugCategUnknown.
    virtual VstPlugCategory getPlugCategory();
    virtual VstIntPtr vendorSpecific(VstInt32 lArg, VstIntPtr lArg2, void* ptrArg, float floatArg);
    // 0: "don't know" for every capability string.
    virtual VstInt32 canDo(char* text);
    // 0: the host picks its default tail.
    virtual VstInt32 getGetTailSize() { return 0; }
    virtual bool setBypass(bool onOff);
    virtual VstInt32 processEvents(VstEvents* events);
    virtual bool canParameterBeAutomated(VstInt32 index);
    virtual bool string2parameter(VstInt32 index, char* text);
    virtual bool getProgramNameIndexed(VstInt32 category, VstInt32 index, char* text);
    virtual bool getParameterProperties(VstInt32 index, VstParameterProperties* p);
    virtual VstInt32 getVstVersion() { return kVstVersion; }
    virtual VstInt32 startProcess() { return 0; }
    virtual VstInt32 stopProcess() { return 0; }

    // Declares the effect an instrument (effFlagsIsSynth).
    virtual void isSynth(bool state = true);
};
