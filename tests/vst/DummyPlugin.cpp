// A small plug-in built with our VST layer and export mechanism, for the tests that load a
// library through its real entry point: a pass-through with one gain parameter, two programs,
// and a log of the host's calls that a test can read back.
//
// effVendorSpecific hooks for the tests:
//   index 1: setParameterAutomated(0, opt)
//   index 2: getTimeInfo(value); answers the tempo * 1000, or -1 without time information
//   index 3: copies the call log into ptr (a buffer of at least kLogSize bytes)

#include "platform/vst/AudioEffectX.h"
#include "platform/vst/PluginEntry.h"
#include "platform/vst/VstText.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

namespace
{
constexpr std::size_t kLogSize = 1024;

class CDummyPlugin : public AudioEffectX
{
public:
    explicit CDummyPlugin(audioMasterCallback audioMaster) : AudioEffectX(audioMaster, 2, 1)
    {
        setNumInputs(2);
        setNumOutputs(2);
        setUniqueID(CCONST('D', 'm', 'P', 's'));
        canProcessReplacing();
        setInitialDelay(0);
    }

    void open() override { log("open"); }
    void suspend() override { log("suspend"); }
    void resume() override
    {
        log("resume");
        firstBlock = true;
    }
    void setSampleRate(float rate) override
    {
        AudioEffect::setSampleRate(rate);
        log("rate:" + std::to_string(static_cast<long>(rate)));
    }
    void setBlockSize(VstInt32 size) override
    {
        AudioEffect::setBlockSize(size);
        log("block:" + std::to_string(size));
    }
    void setProgram(VstInt32 program) override
    {
        AudioEffect::setProgram(program);
        log("program:" + std::to_string(program));
    }
    void getProgramName(char* name) override
    {
        vst_strncpy(name, getProgram() == 0 ? "First" : "Second", kVstMaxProgNameLen);
    }
    void setParameter(VstInt32 index, float value) override
    {
        if (index == 0)
        {
            gain = value;
            log("param");
        }
    }
    float getParameter(VstInt32 index) override { return index == 0 ? gain : 0.0f; }
    void getParameterName(VstInt32 index, char* text) override
    {
        vst_strncpy(text, index == 0 ? "Gain" : "", kVstMaxParamStrLen);
    }
    void getParameterLabel(VstInt32 index, char* text) override
    {
        vst_strncpy(text, index == 0 ? "dB" : "", kVstMaxParamStrLen);
    }
    void getParameterDisplay(VstInt32 index, char* text) override
    {
        dB2string(index == 0 ? gain : 0.0f, text, kVstMaxParamStrLen);
    }
    bool getEffectName(char* name) override
    {
        vst_strncpy(name, "Dummy Pass", kVstMaxEffectNameLen);
        return true;
    }
    bool getVendorString(char* text) override
    {
        vst_strncpy(text, "Duskmere Tests", kVstMaxVendorStrLen);
        return true;
    }
    bool getProductString(char* text) override
    {
        vst_strncpy(text, "Dummy", kVstMaxProductStrLen);
        return true;
    }
    VstInt32 getVendorVersion() override { return 7; }
    VstPlugCategory getPlugCategory() override { return kPlugCategEffect; }

    VstIntPtr vendorSpecific(VstInt32 index, VstIntPtr value, void* ptr, float opt) override
    {
        switch (index)
        {
        case 1:
            setParameterAutomated(0, opt);
            return 1;
        case 2:
        {
            const VstTimeInfo* time = getTimeInfo(static_cast<VstInt32>(value));
            return time ? static_cast<VstIntPtr>(std::lround(time->tempo * 1000.0)) : -1;
        }
        case 3:
            vst_strncpy(static_cast<char*>(ptr), callLog.c_str(), kLogSize - 1);
            return 1;
        default:
            return 0;
        }
    }

    void processReplacing(float** inputs, float** outputs, VstInt32 sampleFrames) override
    {
        if (firstBlock)
        {
            firstBlock = false;
            const VstTimeInfo* time = getTimeInfo(kVstTempoValid);
            char tempo[32];
            std::snprintf(tempo, sizeof tempo, "tempo:%g", time ? time->tempo : -1.0);
            log(std::string("process ") + tempo);
        }
        for (int c = 0; c < 2; ++c)
        {
            for (VstInt32 i = 0; i < sampleFrames; ++i)
            {
                outputs[c][i] = inputs[c][i] * gain;
            }
        }
    }

private:
    void log(const std::string& entry)
    {
        if (callLog.size() + entry.size() + 1 < kLogSize)
        {
            callLog += callLog.empty() ? entry : " " + entry;
        }
    }

    float gain = 1.0f;
    bool firstBlock = true;
    std::string callLog;
};
} // namespace

VST_EXPORT AEffect* VSTPluginMain(audioMasterCallback audioMaster)
{
    return createEffectInstance<CDummyPlugin>(audioMaster);
}
VST_MAIN_ALIAS
