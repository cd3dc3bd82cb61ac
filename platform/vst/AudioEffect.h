#pragma once

// Base class of a VST 2.4 effect: owns the AEffect record the host holds, routes the host's
// calls on that record to virtual operations, and gives the effect its setters for what it
// declares about itself. An effect derives from AudioEffectX (AudioEffectX.h), which adds the
// 2.x requests on top of this one.
//
// Threads: the host calls the dispatcher and the parameter callbacks from its control and
// editor threads and the process callbacks from its audio thread. The dispatcher and the
// callbacks never let an exception reach the host. Nothing here allocates except the effect's
// own construction.

#include "platform/vst/AEffect.h"
#include "platform/vst/VstOpcodes.h"

#include <atomic>

class AEffEditor;

class AudioEffect
{
public:
    // Fills the AEffect record: magic, the callback trampolines, the program and parameter
    // counts, one input and two outputs, no flags, unique id 'NoEf', version 1.
    AudioEffect(audioMasterCallback audioMaster, VstInt32 numPrograms, VstInt32 numParams);
    // Deletes the editor if the effect still holds one.
    virtual ~AudioEffect();

    AudioEffect(const AudioEffect&) = delete;
    AudioEffect& operator=(const AudioEffect&) = delete;

    // The host's requests (VstOpcodes.h). Unknown requests answer 0. effClose is answered by
    // the trampoline, which deletes the effect after this has run.
    virtual VstIntPtr dispatcher(VstInt32 opcode, VstInt32 index, VstIntPtr value, void* ptr,
                                 float opt);

    // effOpen and effClose: no work of their own here.
    virtual void open() {}
    virtual void close() {}
    // effMainsChanged 0 and 1.
    virtual void suspend() {}
    virtual void resume() {}
    // effSetSampleRate: stores the rate (relaxed). effSetBlockSize: stores the size.
    virtual void setSampleRate(float newSampleRate);
    virtual void setBlockSize(VstInt32 newBlockSize) { blockSize = newBlockSize; }

    // Audio thread. Outputs are overwritten; the accumulating form is obsolete and empty.
    virtual void processReplacing(float** inputs, float** outputs, VstInt32 sampleFrames) = 0;
    virtual void processDoubleReplacing(double** inputs, double** outputs, VstInt32 sampleFrames);
    virtual void process(float** inputs, float** outputs, VstInt32 sampleFrames);

    // Parameters, normalized 0..1.
    virtual void setParameter(VstInt32 index, float value);
    virtual float getParameter(VstInt32 index);
    // For the editor: setParameter, then tells the host through audioMasterAutomate
    // (index, opt = value) so it can record the move.
    virtual void setParameterAutomated(VstInt32 index, float value);

    // Programs. effSetProgram reaches setProgram only for 0 <= program < numPrograms.
    virtual VstInt32 getProgram() { return curProgram.load(std::memory_order_relaxed); }
    virtual void setProgram(VstInt32 program);
    virtual void setProgramName(char* name);
    virtual void getProgramName(char* name);

    // Texts into host fields of kVstMaxParamStrLen + 1 bytes. The base writes empty texts.
    virtual void getParameterLabel(VstInt32 index, char* label);
    virtual void getParameterDisplay(VstInt32 index, char* text);
    virtual void getParameterName(VstInt32 index, char* text);

    // Opaque state; the base keeps none and answers 0.
    virtual VstInt32 getChunk(void** data, bool isPreset = false);
    virtual VstInt32 setChunk(void* data, VstInt32 byteSize, bool isPreset = false);

    // What the effect declares, normally from its constructor.
    virtual void setUniqueID(VstInt32 iD) { cEffect.uniqueID = iD; }
    virtual void setNumInputs(VstInt32 inputs) { cEffect.numInputs = inputs; }
    virtual void setNumOutputs(VstInt32 outputs) { cEffect.numOutputs = outputs; }
    virtual void canProcessReplacing(bool state = true);
    virtual void canDoubleReplacing(bool state = true);
    virtual void programsAreChunks(bool state = true);
    virtual void setInitialDelay(VstInt32 delay) { cEffect.initialDelay = delay; }
    // Takes ownership of the editor (null lets go without deleting) and sets or clears
    // effFlagsHasEditor.
    virtual void setEditor(AEffEditor* newEditor);
    virtual AEffEditor* getEditor() { return editor; }

    virtual AEffect* getAeffect() { return &cEffect; }
    virtual float getSampleRate() { return sampleRate.load(std::memory_order_relaxed); }
    virtual VstInt32 getBlockSize() { return blockSize; }

    // The host's protocol version (audioMasterVersion); 1 when there is no host or it
    // answers 0.
    virtual VstInt32 getMasterVersion();

    // Value texts. Each writes at most maxLen characters, fills the rest of the field up to
    // maxLen with NULs and writes a NUL at text[maxLen]. Any thread; no allocation.
    //   int2string: decimal digits, "-" ahead of a negative value, "Huge!" from 100000000 on,
    //     and the empty text for 0.
    //   float2string: "-" for a negative value, the integer digits (at least one), ".", then
    //     the decimal expansion cut off (not rounded) so that the whole is 8 characters; then
    //     cut to maxLen. "Huge!" when the integer digits leave no room for the point, "NaN"
    //     for a value that is not a number.
    //   dB2string: "-oo" for 0 and below, else float2string of 20 * log10 of the value
    //     (logarithm in float, product in double, rounded back to float).
    static void int2string(VstInt32 value, char* text, VstInt32 maxLen);
    static void float2string(float value, char* text, VstInt32 maxLen);
    static void dB2string(float value, char* text, VstInt32 maxLen);

protected:
    audioMasterCallback audioMaster;
    AEffEditor* editor = nullptr; // owned
    // Written by the host's sample-rate request and read by the effect's other threads: a
    // whole value, relaxed.
    std::atomic<float> sampleRate{44100.0f};
    VstInt32 blockSize = 1024;
    VstInt32 numPrograms;
    VstInt32 numParams;
    // Written by the program change, read by the parameter setter on any thread: relaxed.
    std::atomic<VstInt32> curProgram{0};
    AEffect cEffect;

    // Raises or clears one of the record's VstAEffectFlags.
    void setFlag(VstInt32 flag, bool state);

    // The C callbacks placed in cEffect; they find the object through AEffect::object.
    static VstIntPtr dispatchEffectClass(AEffect* e, VstInt32 opcode, VstInt32 index,
                                         VstIntPtr value, void* ptr, float opt);
    static float getParameterClass(AEffect* e, VstInt32 index);
    static void setParameterClass(AEffect* e, VstInt32 index, float value);
    static void processClass(AEffect* e, float** inputs, float** outputs, VstInt32 sampleFrames);
    static void processClassReplacing(AEffect* e, float** inputs, float** outputs,
                                      VstInt32 sampleFrames);
    static void processClassDoubleReplacing(AEffect* e, double** inputs, double** outputs,
                                            VstInt32 sampleFrames);
};
