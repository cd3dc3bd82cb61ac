#include "EffectTestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

std::string programName(Duskmere& effect)
{
    char text[64] = {};
    effect.getProgramName(text);
    return text;
}

bool anyFlagRaised(const Duskmere& effect)
{
    for (const auto& flag : effect.parameterChanged)
        if (flag.load())
            return true;
    return effect.programChanged.load() || effect.earlyTimesDirty.load() ||
           effect.preDelayDirty.load();
}

} // namespace

TEST(Programs, StartAsUserPresetsOfTheFirstFactoryRows)
{
    auto effect = makeEffect();
    EXPECT_EQ(effect->getProgram(), 0);
    for (int p = 0; p < kNumPrograms; ++p)
    {
        effect->setProgram(p);
        EXPECT_EQ(programName(*effect), "User Preset " + std::to_string(p + 1));
    }
    effect->setProgram(3); // "Large Hall"
    for (int i = 0; i < kNumParams; ++i)
        EXPECT_EQ(effect->getParameter(i), factoryPresetValues[3][i]) << i;
    EXPECT_EQ(effect->requestedSizeIndex.load(), 6);
}

TEST(Programs, NumbersOutsideTheBankAreIgnored)
{
    auto effect = makeEffect();
    effect->setProgram(2);
    lowerFlags(*effect);
    for (VstInt32 p : {16, -1, 1000})
    {
        effect->setProgram(p);
        EXPECT_EQ(effect->getProgram(), 2);
        EXPECT_FALSE(anyFlagRaised(*effect)) << p;
    }
}

TEST(Programs, TheCurrentProgramAppliesAgain)
{
    auto effect = makeEffect();
    effect->setProgram(4);
    lowerFlags(*effect);
    effect->setProgram(4);
    for (int i = 0; i < kNumParams; ++i)
        EXPECT_TRUE(effect->parameterChanged[i].load()) << i;
    EXPECT_TRUE(effect->programChanged.load());
    EXPECT_TRUE(effect->earlyTimesDirty.load());
    EXPECT_FALSE(effect->programLoading.load());
}

TEST(Programs, ChangesStayInTheirOwnProgram)
{
    auto effect = makeEffect();
    effect->setProgram(5);
    for (int i = 0; i < kNumParams; ++i)
        effect->setParameter(i, 0.25f);
    for (int p = 0; p < kNumPrograms; ++p)
        for (int i = 0; i < kNumParams; ++i)
            ASSERT_EQ(load(effect->programBank[p][i]), p == 5 ? 0.25f : factoryPresetValues[p][i])
                << "program " << p << ", parameter " << i;

    effect->setProgram(6);
    EXPECT_EQ(effect->getParameter(kParamDecay), factoryPresetValues[6][kParamDecay]);
    effect->setProgram(5);
    for (int i = 0; i < kNumParams; ++i)
        EXPECT_EQ(effect->getParameter(i), 0.25f) << i;
}

TEST(Programs, TheMixLockHoldsAcrossProgramChanges)
{
    auto effect = makeEffect();
    effect->setProgram(2);
    effect->setParameter(kParamDryWet, 0.3f);
    effect->setProgram(0);
    ASSERT_EQ(effect->getParameter(kParamDryWet), 1.0f);

    effect->mixLocked.store(true);
    effect->setProgram(2);
    EXPECT_EQ(effect->getParameter(kParamDryWet), 1.0f);
    EXPECT_EQ(load(effect->programBank[2][kParamDryWet]), 0.3f);
    EXPECT_EQ(load(effect->programBank[0][kParamDryWet]), 1.0f);
    EXPECT_TRUE(effect->parameterChanged[kParamDryWet].load());
}

TEST(Programs, NamesAreCutTo24Characters)
{
    auto effect = makeEffect();
    effect->setProgram(7);
    char name[] = "A name of thirty characters!!!";
    effect->setProgramName(name);
    EXPECT_EQ(programName(*effect), "A name of thirty charact");

    // The host's field receives 25 bytes: the name, NULs, and a NUL at the bound.
    char field[32];
    std::fill(std::begin(field), std::end(field), 'x');
    char shortName[] = "Mine";
    effect->setProgramName(shortName);
    effect->getProgramName(field);
    EXPECT_STREQ(field, "Mine");
    for (int i = 4; i <= 24; ++i)
        EXPECT_EQ(field[i], '\0') << i;
    EXPECT_EQ(field[25], 'x');

    effect->setProgram(8);
    EXPECT_EQ(programName(*effect), "User Preset 9");
    effect->setProgram(7);
    EXPECT_EQ(programName(*effect), "Mine");
}
