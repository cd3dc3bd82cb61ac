#include "tools/PluginHost.h"

#include <dlfcn.h>

#include <cmath>
#include <cstring>

namespace
{
// The instance whose entry call is under way on this thread: the plug-in asks for the version
// (and may ask more) before its record exists, so before resvd1 can lead to the instance.
thread_local CPluginInstance* tCreating = nullptr;

// Large enough for any text a plug-in should write, with room for one that overruns.
constexpr std::size_t kTextBufferSize = 512;
} // namespace

CPluginLibrary::~CPluginLibrary()
{
    if (handle)
    {
        dlclose(handle);
    }
}

bool CPluginLibrary::load(const std::string& path)
{
    if (handle)
    {
        dlclose(handle);
        handle = nullptr;
        entryProc = nullptr;
    }
    handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle)
    {
        const char* reason = dlerror();
        errorText = reason ? reason : "cannot open " + path;
        return false;
    }
    void* found = dlsym(handle, "VSTPluginMain");
    if (!found)
    {
        found = dlsym(handle, "main");
    }
    if (!found)
    {
        errorText = path + " exports neither VSTPluginMain nor main";
        dlclose(handle);
        handle = nullptr;
        return false;
    }
    entryProc = reinterpret_cast<VstPluginEntryProc>(found);
    errorText.clear();
    return true;
}

void* CPluginLibrary::symbol(const char* name) const
{
    return handle ? dlsym(handle, name) : nullptr;
}

CPluginInstance::CPluginInstance(VstPluginEntryProc entry) : entryProc(entry)
{
    timeInfo.sampleRate = hostSampleRate;
    timeInfo.tempo = 120.0;
    timeInfo.timeSigNumerator = 4;
    timeInfo.timeSigDenominator = 4;
    timeInfo.flags = kVstTransportPlaying | kVstPpqPosValid | kVstTempoValid | kVstTimeSigValid;
}

CPluginInstance::~CPluginInstance()
{
    close();
}

void CPluginInstance::setTempo(double bpm)
{
    timeInfo.tempo = bpm;
    timeInfo.flags |= kVstTempoValid;
}

void CPluginInstance::advanceTime(VstInt32 frames)
{
    timeInfo.samplePos += frames;
    if (timeInfo.sampleRate > 0.0)
    {
        timeInfo.ppqPos = timeInfo.samplePos / timeInfo.sampleRate * timeInfo.tempo / 60.0;
    }
}

std::vector<CAutomationEvent> CPluginInstance::automationEvents() const
{
    std::lock_guard<std::mutex> guard(automationLock);
    return automation;
}

void CPluginInstance::clearAutomationEvents()
{
    std::lock_guard<std::mutex> guard(automationLock);
    automation.clear();
}

int CPluginInstance::countSlot(VstInt32 opcode)
{
    return opcode >= 0 && opcode < kCountedOpcodes ? opcode : kCountedOpcodes - 1;
}

int CPluginInstance::callCount(VstInt32 opcode) const
{
    return calls[countSlot(opcode)].load(std::memory_order_relaxed);
}

bool CPluginInstance::create()
{
    close();
    if (!entryProc)
    {
        return false;
    }
    CPluginInstance* outer = tCreating;
    tCreating = this;
    AEffect* created = entryProc(hostCallback);
    tCreating = outer;
    if (!created || created->magic != kEffectMagic)
    {
        return false;
    }
    created->resvd1 = reinterpret_cast<VstIntPtr>(this);
    aeffect = created;
    return true;
}

VstIntPtr CPluginInstance::dispatch(VstInt32 opcode, VstInt32 index, VstIntPtr value, void* ptr,
                                    float opt)
{
    return aeffect ? aeffect->dispatcher(aeffect, opcode, index, value, ptr, opt) : 0;
}

void CPluginInstance::close()
{
    if (aeffect)
    {
        AEffect* closing = aeffect;
        aeffect = nullptr;
        closing->dispatcher(closing, effClose, 0, 0, nullptr, 0.0f);
    }
}

void CPluginInstance::setSampleRate(float rate)
{
    hostSampleRate = rate;
    timeInfo.sampleRate = rate;
    dispatch(effSetSampleRate, 0, 0, nullptr, rate);
}

void CPluginInstance::setBlockSize(VstInt32 frames)
{
    hostBlockSize = frames;
    dispatch(effSetBlockSize, 0, frames);
}

std::string CPluginInstance::text(VstInt32 opcode, VstInt32 index)
{
    char buffer[kTextBufferSize] = {0};
    dispatch(opcode, index, 0, buffer);
    buffer[kTextBufferSize - 1] = 0;
    return buffer;
}

std::string CPluginInstance::programName()
{
    return text(effGetProgramName, 0);
}

std::string CPluginInstance::parameterName(VstInt32 index)
{
    return text(effGetParamName, index);
}

std::string CPluginInstance::parameterLabel(VstInt32 index)
{
    return text(effGetParamLabel, index);
}

std::string CPluginInstance::parameterDisplay(VstInt32 index)
{
    return text(effGetParamDisplay, index);
}

std::string CPluginInstance::effectName()
{
    return text(effGetEffectName, 0);
}

std::string CPluginInstance::vendorString()
{
    return text(effGetVendorString, 0);
}

std::string CPluginInstance::productString()
{
    return text(effGetProductString, 0);
}

void CPluginInstance::setParameter(VstInt32 index, float value)
{
    if (aeffect)
    {
        aeffect->setParameter(aeffect, index, value);
    }
}

float CPluginInstance::getParameter(VstInt32 index)
{
    return aeffect ? aeffect->getParameter(aeffect, index) : 0.0f;
}

void CPluginInstance::processReplacing(float** inputs, float** outputs, VstInt32 sampleFrames)
{
    if (aeffect)
    {
        aeffect->processReplacing(aeffect, inputs, outputs, sampleFrames);
    }
}

void CPluginInstance::process(float** inputs, float** outputs, VstInt32 sampleFrames)
{
    if (aeffect)
    {
        aeffect->process(aeffect, inputs, outputs, sampleFrames);
    }
}

VstIntPtr CPluginInstance::hostCallback(AEffect* effect, VstInt32 opcode, VstInt32 index,
                                        VstIntPtr value, void* /*ptr*/, float opt)
{
    CPluginInstance* instance = nullptr;
    if (effect && effect->resvd1)
    {
        instance = reinterpret_cast<CPluginInstance*>(effect->resvd1);
    }
    else
    {
        instance = tCreating;
    }
    if (!instance)
    {
        // A plug-in calling from a thread of its own before it was handed to us.
        return opcode == audioMasterVersion ? 2400 : 0;
    }
    return instance->answer(opcode, index, value, opt);
}

VstIntPtr CPluginInstance::answer(VstInt32 opcode, VstInt32 index, VstIntPtr value, float opt)
{
    calls[countSlot(opcode)].fetch_add(1, std::memory_order_relaxed);
    switch (opcode)
    {
    case audioMasterAutomate:
    {
        std::lock_guard<std::mutex> guard(automationLock);
        automation.push_back({index, opt});
        return 0;
    }
    case audioMasterVersion:
        return versionAnswer;
    case audioMasterCurrentId:
        return aeffect ? aeffect->uniqueID : 0;
    case audioMasterGetTime:
        timeFilter.store(static_cast<VstInt32>(value), std::memory_order_relaxed);
        return timeInfoAvailable ? reinterpret_cast<VstIntPtr>(&timeInfo) : 0;
    case audioMasterGetSampleRate:
        return static_cast<VstIntPtr>(std::lround(hostSampleRate));
    case audioMasterGetBlockSize:
        return hostBlockSize;
    default:
        // audioMasterCanDo and everything else: "no" / "don't know".
        return 0;
    }
}

std::string fourCharacterText(VstInt32 id)
{
    const auto bits = static_cast<std::uint32_t>(id);
    std::string out(4, '?');
    for (int i = 0; i < 4; ++i)
    {
        const auto c = static_cast<unsigned char>(bits >> (24 - 8 * i));
        if (c >= 0x20 && c < 0x7f)
        {
            out[static_cast<std::size_t>(i)] = static_cast<char>(c);
        }
    }
    return out;
}
