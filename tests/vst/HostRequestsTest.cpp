#include "platform/vst/AudioEffectX.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// One host for the whole file: records every request and answers from its settings.
struct CFakeHost
{
    std::vector<std::string> log;
    VstIntPtr version = 2400;
    VstTimeInfo time{};
    bool hasTime = true;
    AEffect* lastEffect = nullptr;
    VstIntPtr lastValue = 0;
};
CFakeHost gHost;

VstIntPtr fakeHost(AEffect* effect, VstInt32 opcode, VstInt32 index, VstIntPtr value, void*,
                   float opt)
{
    gHost.lastEffect = effect;
    gHost.lastValue = value;
    gHost.log.push_back("host " + std::to_string(opcode) + " " + std::to_string(index) + " " +
                        std::to_string(opt));
    switch (opcode)
    {
    case audioMasterVersion:
        return gHost.version;
    case audioMasterGetTime:
        return gHost.hasTime ? reinterpret_cast<VstIntPtr>(&gHost.time) : 0;
    default:
        return 0;
    }
}

class CLoggingEffect : public AudioEffectX
{
public:
    CLoggingEffect(audioMasterCallback master = fakeHost) : AudioEffectX(master, 1, 4) {}
    void processReplacing(float**, float**, VstInt32) override {}
    void setParameter(VstInt32 index, float value) override
    {
        gHost.log.push_back("set " + std::to_string(index) + " " + std::to_string(value));
    }
};

class HostRequests : public ::testing::Test
{
protected:
    void SetUp() override { gHost = CFakeHost(); }
};
} // namespace

TEST_F(HostRequests, AutomatedSetterSetsFirstThenTellsTheHost)
{
    CLoggingEffect effect;
    effect.setParameterAutomated(3, 0.25f);
    const std::vector<std::string> expected = {"set 3 " + std::to_string(0.25f),
                                               "host 0 3 " + std::to_string(0.25f)};
    EXPECT_EQ(gHost.log, expected);
    EXPECT_EQ(gHost.lastEffect, effect.getAeffect());
}

TEST_F(HostRequests, TimeInfoCarriesTheFilterAndReturnsTheHostsRecord)
{
    CLoggingEffect effect;
    gHost.time.tempo = 97.5;
    gHost.time.flags = kVstTempoValid;
    VstTimeInfo* time = effect.getTimeInfo(0x2E01);
    EXPECT_EQ(gHost.lastValue, 0x2E01);
    ASSERT_EQ(time, &gHost.time);
    EXPECT_EQ(time->tempo, 97.5);

    gHost.hasTime = false;
    EXPECT_EQ(effect.getTimeInfo(kVstTempoValid), nullptr);

    CLoggingEffect hostless(nullptr);
    EXPECT_EQ(hostless.getTimeInfo(kVstTempoValid), nullptr);
    hostless.setParameterAutomated(0, 1.0f); // still sets, nobody to tell
    EXPECT_EQ(gHost.log.back(), "set 0 " + std::to_string(1.0f));
}

TEST_F(HostRequests, MasterVersionFallsBackToOneForSilentHosts)
{
    CLoggingEffect effect;
    EXPECT_EQ(effect.getMasterVersion(), 2400);
    gHost.version = 0;
    EXPECT_EQ(effect.getMasterVersion(), 1);
    CLoggingEffect hostless(nullptr);
    EXPECT_EQ(hostless.getMasterVersion(), 1);
}
