// Duskmere.so as a host sees it: loaded with dlopen, created through VSTPluginMain with a host
// callback, and asked through its dispatcher and AEffect callbacks.

#include "tests/ExportedSymbols.h"
#include "tools/PluginHost.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <set>
#include <sstream>
#include <string>

namespace
{

class Plugin : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(library.load(DUSKMERE_PLUGIN_PATH)) << library.error();
        instance = std::make_unique<CPluginInstance>(library.entry());
        ASSERT_TRUE(instance->create());
        instance->open();
    }
    void TearDown() override { instance.reset(); }

    // A text request into a field of 0x55 bytes; checks that exactly bound + 1 bytes were
    // written (the text, NULs up to the bound, a NUL at the bound) and returns the text.
    std::string boundedText(VstInt32 opcode, VstInt32 index, int bound)
    {
        char field[128];
        std::memset(field, 0x55, sizeof(field));
        instance->dispatch(opcode, index, 0, field);
        const size_t length = strnlen(field, bound);
        for (int i = static_cast<int>(length); i <= bound; ++i)
            EXPECT_EQ(field[i], '\0') << "opcode " << opcode << ", byte " << i;
        for (size_t i = bound + 1; i < sizeof(field); ++i)
            EXPECT_EQ(field[i], 0x55) << "opcode " << opcode << " wrote byte " << i;
        return std::string(field, length);
    }

    CPluginLibrary library;
    std::unique_ptr<CPluginInstance> instance;
};

} // namespace

TEST(DuskmereEntry, ExportsOnlyTheEntryUnderItsTwoNames)
{
    EXPECT_EQ(exportedSymbols(DUSKMERE_PLUGIN_PATH),
              (std::set<std::string>{"VSTPluginMain", "main"}));
}

TEST(DuskmereEntry, VersionZeroGetsNoEffect)
{
    CPluginLibrary library;
    ASSERT_TRUE(library.load(DUSKMERE_PLUGIN_PATH)) << library.error();
    EXPECT_EQ(library.symbol("main"), library.symbol("VSTPluginMain"));

    CPluginInstance refused(library.entry());
    refused.versionAnswer = 0;
    EXPECT_FALSE(refused.create());
    EXPECT_EQ(refused.callCount(audioMasterVersion), 1);

    CPluginInstance accepted(library.entry());
    accepted.versionAnswer = 2400;
    EXPECT_TRUE(accepted.create());
}

TEST_F(Plugin, DeclaresItsIdentity)
{
    const AEffect& e = *instance->effect();
    EXPECT_EQ(e.numPrograms, 16);
    EXPECT_EQ(e.numParams, 35);
    EXPECT_EQ(e.numInputs, 2);
    EXPECT_EQ(e.numOutputs, 2);
    EXPECT_EQ(fourCharacterText(e.uniqueID), "Qmzt");
    EXPECT_EQ(e.uniqueID, 0x516d7a74);
    EXPECT_EQ(e.initialDelay, 12);
    EXPECT_EQ(e.version, 1);
    // Replacing processing only: no chunks, no double precision, not a synthesizer. The
    // editor flag belongs to the editor object.
    EXPECT_EQ(e.flags & ~effFlagsHasEditor, effFlagsCanReplacing);

    EXPECT_EQ(instance->category(), kPlugCategRoomFx);
    EXPECT_EQ(instance->vendorVersion(), 1000);
    EXPECT_EQ(instance->dispatch(effGetVstVersion), 2400);
}

TEST_F(Plugin, IdentityTextsFillTheirBoundedFields)
{
    EXPECT_EQ(boundedText(effGetEffectName, 0, kVstMaxEffectNameLen), "Duskmere");
    EXPECT_EQ(boundedText(effGetProductString, 0, kVstMaxProductStrLen), "Duskmere");
    EXPECT_EQ(boundedText(effGetVendorString, 0, kVstMaxVendorStrLen), "Tolvarin");
    EXPECT_EQ(boundedText(effGetProgramName, 0, kVstMaxProgNameLen), "User Preset 1");
    EXPECT_EQ(boundedText(effGetParamName, 15, kVstMaxParamStrLen), "Complex");
    EXPECT_EQ(boundedText(effGetParamName, 35, kVstMaxParamStrLen), "");
    EXPECT_EQ(boundedText(effGetParamLabel, 17, kVstMaxParamStrLen), "ms");
    EXPECT_EQ(boundedText(effGetParamDisplay, 24, kVstMaxParamStrLen), "L");
}

TEST_F(Plugin, KeepsTheBaseAnswersForWhatItDoesNotOffer)
{
    void* chunk = nullptr;
    EXPECT_EQ(instance->dispatch(effGetChunk, 0, 0, &chunk), 0);
    EXPECT_EQ(instance->dispatch(effSetChunk, 0, 0, nullptr), 0);
    char name[64] = {};
    EXPECT_EQ(instance->dispatch(effGetProgramNameIndexed, 1, 0, name), 0);
    EXPECT_EQ(instance->dispatch(effCanBeAutomated, 33), 1);
    char text[] = "0.5";
    EXPECT_EQ(instance->dispatch(effString2Parameter, 3, 0, text), 0);
    char capability[] = "receiveVstMidiEvent";
    EXPECT_EQ(instance->dispatch(effCanDo, 0, 0, capability), 0);
    EXPECT_EQ(instance->dispatch(effGetTailSize), 0);
    EXPECT_EQ(instance->dispatch(effSetBypass, 0, 1), 0);
}

TEST_F(Plugin, ProgramsThroughTheDispatcher)
{
    instance->setProgram(6);
    EXPECT_EQ(instance->program(), 6);
    EXPECT_EQ(instance->programName(), "User Preset 7");
    for (VstInt32 p : {16, -1, 1000})
    {
        instance->setProgram(p);
        EXPECT_EQ(instance->program(), 6) << p;
    }
    char name[] = "Drum Bus";
    instance->dispatch(effSetProgramName, 0, 0, name);
    instance->setProgram(2);
    EXPECT_EQ(instance->programName(), "User Preset 3");
    instance->setProgram(6);
    EXPECT_EQ(instance->programName(), "Drum Bus");
}

TEST_F(Plugin, ParametersThroughTheCallbacks)
{
    EXPECT_EQ(instance->getParameter(0), 0.5f); // "Studio A"
    instance->setParameter(23, 0.25f);
    EXPECT_EQ(instance->getParameter(23), 0.25f);
    EXPECT_EQ(instance->parameterDisplay(23), "25");
    EXPECT_EQ(instance->parameterName(23), "Decay");

    instance->setParameter(35, 0.7f);
    EXPECT_EQ(instance->getParameter(35), 0.0f);
    EXPECT_EQ(instance->getParameter(-1), 0.0f);
    EXPECT_EQ(instance->parameterDisplay(35), "0.000000");
    EXPECT_EQ(instance->parameterLabel(-1), "");
}
