#include "platform/vst/AudioEffect.h"

#include "platform/vst/AEffEditor.h"
#include "platform/vst/FloatingPointHold.h"

#include <cstring>

namespace
{
AudioEffect* effectOf(AEffect* e)
{
    return e ? static_cast<AudioEffect*>(e->object) : nullptr;
}
} // namespace

AudioEffect::AudioEffect(audioMasterCallback audioMaster, VstInt32 numPrograms, VstInt32 numParams)
    : audioMaster(audioMaster), numPrograms(numPrograms), numParams(numParams)
{
    std::memset(&cEffect, 0, sizeof(cEffect));
    cEffect.magic = kEffectMagic;
    cEffect.dispatcher = dispatchEffectClass;
    cEffect.process = processClass;
    cEffect.setParameter = setParameterClass;
    cEffect.getParameter = getParameterClass;
    cEffect.numPrograms = numPrograms;
    cEffect.numParams = numParams;
    cEffect.numInputs = 1;
    cEffect.numOutputs = 2;
    cEffect.ioRatio = 1.0f;
    cEffect.object = this;
    cEffect.uniqueID = CCONST('N', 'o', 'E', 'f');
    cEffect.version = 1;
    cEffect.processReplacing = processClassReplacing;
    cEffect.processDoubleReplacing = processClassDoubleReplacing;
}

AudioEffect::~AudioEffect()
{
    delete editor;
}

VstIntPtr AudioEffect::dispatcher(VstInt32 opcode, VstInt32 index, VstIntPtr value, void* ptr,
                                  float opt)
{
    char* text = static_cast<char*>(ptr);
    switch (opcode)
    {
    case effOpen:
        open();
        return 0;
    case effClose:
        close();
        return 0;
    case effSetProgram:
        if (value >= 0 && value < numPrograms)
        {
            setProgram(static_cast<VstInt32>(value));
        }
        return 0;
    case effGetProgram:
        return getProgram();
    case effSetProgramName:
        if (text)
        {
            setProgramName(text);
        }
        return 0;
    case effGetProgramName:
        if (text)
        {
            getProgramName(text);
        }
        return 0;
    case effGetParamLabel:
        if (text)
        {
            getParameterLabel(index, text);
        }
        return 0;
    case effGetParamDisplay:
        if (text)
        {
            getParameterDisplay(index, text);
        }
        return 0;
    case effGetParamName:
        if (text)
        {
            getParameterName(index, text);
        }
        return 0;
    case effSetSampleRate:
        setSampleRate(opt);
        return 0;
    case effSetBlockSize:
        setBlockSize(static_cast<VstInt32>(value));
        return 0;
    case effMainsChanged:
        if (value)
        {
            resume();
        }
        else
        {
            suspend();
        }
        return 0;
    case effEditGetRect:
        return editor && ptr && editor->getRect(static_cast<ERect**>(ptr)) ? 1 : 0;
    case effEditOpen:
        if (!editor)
            return 0;
        // A host that opens again without closing (into a new parent, or twice by mistake)
        // gets the window it had closed first, so that nothing of it is left behind.
        if (editor->isOpen())
            editor->close();
        return editor->open(ptr) ? 1 : 0;
    case effEditClose:
        if (editor)
        {
            editor->close();
        }
        return 0;
    case effEditIdle:
        if (editor)
        {
            editor->idle();
        }
        return 0;
    case effIdentify:
        // The fixed answer old hosts look for.
        return CCONST('N', 'v', 'E', 'f');
    case effGetChunk:
        return ptr ? getChunk(static_cast<void**>(ptr), index != 0) : 0;
    case effSetChunk:
        return setChunk(ptr, static_cast<VstInt32>(value), index != 0);
    default:
        return 0;
    }
}

void AudioEffect::setSampleRate(float newSampleRate)
{
    sampleRate.store(newSampleRate, std::memory_order_relaxed);
}

void AudioEffect::processDoubleReplacing(double**, double**, VstInt32) {}

void AudioEffect::process(float**, float**, VstInt32) {}

void AudioEffect::setParameter(VstInt32, float) {}

float AudioEffect::getParameter(VstInt32)
{
    return 0.0f;
}

void AudioEffect::setParameterAutomated(VstInt32 index, float value)
{
    setParameter(index, value);
    if (audioMaster)
    {
        audioMaster(&cEffect, audioMasterAutomate, index, 0, nullptr, value);
    }
}

void AudioEffect::setProgram(VstInt32 program)
{
    curProgram.store(program, std::memory_order_relaxed);
}

void AudioEffect::setProgramName(char*) {}

void AudioEffect::getProgramName(char* name)
{
    *name = 0;
}

void AudioEffect::getParameterLabel(VstInt32, char* label)
{
    *label = 0;
}

void AudioEffect::getParameterDisplay(VstInt32, char* text)
{
    *text = 0;
}

void AudioEffect::getParameterName(VstInt32, char* text)
{
    *text = 0;
}

VstInt32 AudioEffect::getChunk(void**, bool)
{
    return 0;
}

VstInt32 AudioEffect::setChunk(void*, VstInt32, bool)
{
    return 0;
}

void AudioEffect::canProcessReplacing(bool state)
{
    setFlag(effFlagsCanReplacing, state);
}

void AudioEffect::canDoubleReplacing(bool state)
{
    setFlag(effFlagsCanDoubleReplacing, state);
}

void AudioEffect::programsAreChunks(bool state)
{
    setFlag(effFlagsProgramChunks, state);
}

void AudioEffect::setEditor(AEffEditor* newEditor)
{
    editor = newEditor;
    setFlag(effFlagsHasEditor, newEditor != nullptr);
}

void AudioEffect::setFlag(VstInt32 flag, bool state)
{
    if (state)
    {
        cEffect.flags |= flag;
    }
    else
    {
        cEffect.flags &= ~flag;
    }
}

VstInt32 AudioEffect::getMasterVersion()
{
    VstInt32 version = 0;
    if (audioMaster)
    {
        version =
            static_cast<VstInt32>(audioMaster(&cEffect, audioMasterVersion, 0, 0, nullptr, 0.0f));
    }
    return version != 0 ? version : 1;
}

// The trampolines are the boundary to the host's C code: no exception may cross it, and the
// host's floating-point environment comes back as it went in (the audio calls raise nothing for
// sane input and keep their cost).

VstIntPtr AudioEffect::dispatchEffectClass(AEffect* e, VstInt32 opcode, VstInt32 index,
                                           VstIntPtr value, void* ptr, float opt)
{
    AudioEffect* effect = effectOf(e);
    if (!effect)
    {
        return 0;
    }
    CFloatingPointHold hold;
    try
    {
        if (opcode == effClose)
        {
            // The record lives inside the effect: after this nothing of it may be touched.
            effect->dispatcher(opcode, index, value, ptr, opt);
            delete effect;
            return 1;
        }
        return effect->dispatcher(opcode, index, value, ptr, opt);
    }
    catch (...)
    {
        return 0;
    }
}

float AudioEffect::getParameterClass(AEffect* e, VstInt32 index)
{
    AudioEffect* effect = effectOf(e);
    try
    {
        return effect ? effect->getParameter(index) : 0.0f;
    }
    catch (...)
    {
        return 0.0f;
    }
}

void AudioEffect::setParameterClass(AEffect* e, VstInt32 index, float value)
{
    AudioEffect* effect = effectOf(e);
    CFloatingPointHold hold;
    try
    {
        if (effect)
        {
            effect->setParameter(index, value);
        }
    }
    catch (...)
    {
    }
}

void AudioEffect::processClass(AEffect* e, float** inputs, float** outputs, VstInt32 sampleFrames)
{
    AudioEffect* effect = effectOf(e);
    try
    {
        if (effect)
        {
            effect->process(inputs, outputs, sampleFrames);
        }
    }
    catch (...)
    {
    }
}

void AudioEffect::processClassReplacing(AEffect* e, float** inputs, float** outputs,
                                        VstInt32 sampleFrames)
{
    AudioEffect* effect = effectOf(e);
    try
    {
        if (effect)
        {
            effect->processReplacing(inputs, outputs, sampleFrames);
        }
    }
    catch (...)
    {
    }
}

void AudioEffect::processClassDoubleReplacing(AEffect* e, double** inputs, double** outputs,
                                              VstInt32 sampleFrames)
{
    AudioEffect* effect = effectOf(e);
    try
    {
        if (effect)
        {
            effect->processDoubleReplacing(inputs, outputs, sampleFrames);
        }
    }
    catch (...)
    {
    }
}
