// The dummy plug-in library, loaded as a host loads it: through dlopen and its exported entry.

#include "platform/vst/VstOpcodes.h"
#include "tests/ExportedSymbols.h"
#include "tools/PluginHost.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <set>
#include <sstream>
#include <string>

namespace
{
class VstLayerEntry : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(library.load(DUMMY_PLUGIN_PATH)) << library.error(); }

    CPluginLibrary library;
};

} // namespace

TEST_F(VstLayerEntry, ExportsExactlyTheTwoEntryNamesForOneFunction)
{
    const std::set<std::string> expected = {"VSTPluginMain", "main"};
    EXPECT_EQ(exportedSymbols(DUMMY_PLUGIN_PATH), expected);
    EXPECT_NE(library.symbol("VSTPluginMain"), nullptr);
    EXPECT_EQ(library.symbol("main"), library.symbol("VSTPluginMain"));
}

TEST_F(VstLayerEntry, HostVersionZeroYieldsNoEffect)
{
    CPluginInstance refused(library.entry());
    refused.versionAnswer = 0;
    EXPECT_FALSE(refused.create());
    EXPECT_EQ(refused.effect(), nullptr);
    EXPECT_EQ(refused.callCount(audioMasterVersion), 1);

    CPluginInstance accepted(library.entry());
    ASSERT_TRUE(accepted.create());
    EXPECT_EQ(accepted.effect()->magic, kEffectMagic);
    EXPECT_EQ(accepted.effectName(), "Dummy Pass");
    EXPECT_EQ(fourCharacterText(accepted.effect()->uniqueID), "DmPs");
}

TEST_F(VstLayerEntry, TwoInstancesAnswerTheirOwnHosts)
{
    CPluginInstance first(library.entry());
    CPluginInstance second(library.entry());
    ASSERT_TRUE(first.create());
    ASSERT_TRUE(second.create());
    first.setTempo(90.0);
    second.setTempo(140.25);

    EXPECT_EQ(first.dispatch(effVendorSpecific, 2, kVstTempoValid), 90000);
    EXPECT_EQ(second.dispatch(effVendorSpecific, 2, 0x2E01), 140250);
    EXPECT_EQ(first.lastTimeFilter(), kVstTempoValid);
    EXPECT_EQ(second.lastTimeFilter(), 0x2E01);
    second.timeInfoAvailable = false;
    EXPECT_EQ(second.dispatch(effVendorSpecific, 2, kVstTempoValid), -1);

    second.dispatch(effVendorSpecific, 1, 0, nullptr, 0.75f); // setParameterAutomated(0, 0.75)
    const std::vector<CAutomationEvent> events = second.automationEvents();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].index, 0);
    EXPECT_EQ(events[0].value, 0.75f);
    EXPECT_EQ(second.getParameter(0), 0.75f);
    EXPECT_TRUE(first.automationEvents().empty());
}

TEST_F(VstLayerEntry, CloseHandsTheEffectBack)
{
    CPluginInstance plugin(library.entry());
    ASSERT_TRUE(plugin.create());
    plugin.close();
    EXPECT_EQ(plugin.effect(), nullptr);
    EXPECT_EQ(plugin.dispatch(effGetVstVersion), 0);
    ASSERT_TRUE(plugin.create()); // a fresh instance from the same library
    EXPECT_EQ(plugin.dispatch(effGetVstVersion), 2400);
}
