// What the user's knobs, menus, fields, switch and preset menu do, played through the frame's
// input path.

#include "WindowFixture.h"

#include "effect/ValueMapping.h"

#include <locale>

namespace
{

bool hostHeard(int32_t index)
{
    for (const auto& e : hostAutomation())
        if (e.first == index)
            return true;
    return false;
}

using ControlHandling = MainPageWindow;

TEST_F(ControlHandling, KnobDragSetsTheParameterTellsTheHostAndMarksThePresetModified)
{
    const float before = effect->getParameter(kParamWarp);
    drag(knobCentre(kParamWarp), knobCentre(kParamWarp) + CPoint(0, -40));
    const float after = effect->getParameter(kParamWarp);
    // Straight travel: 200 pixels cover the whole range.
    EXPECT_NEAR(after, before + 0.2f, 1e-5f);
    EXPECT_EQ(editor->controls[kParamWarp]->getValue(), after);
    ASSERT_FALSE(hostAutomation().empty());
    EXPECT_EQ(hostAutomation().back(), std::make_pair(int32_t(kParamWarp), after));
    EXPECT_STREQ(editor->valueEdits[kParamWarp]->getText(), "42%");
    EXPECT_EQ(labelText(), "Studio A");
    EXPECT_TRUE(labelIsNormal());
    EXPECT_EQ(editor->currentPreset, -1);
}

TEST_F(ControlHandling, DragWithTheFineModifierIsFiveTimesSlower)
{
    const float before = effect->getParameter(kParamWarp);
    drag(knobCentre(kParamWarp), knobCentre(kParamWarp) + CPoint(0, -40), kShift);
    EXPECT_NEAR(effect->getParameter(kParamWarp), before + 0.2f / 5.0f, 1e-5f);
}

TEST_F(ControlHandling, WheelMovesATenthOfTheRangePerNotch)
{
    const float before = effect->getParameter(kParamBncRate);
    wheel(knobCentre(kParamBncRate), 1.0f);
    EXPECT_EQ(effect->getParameter(kParamBncRate), before + 0.1f);
    EXPECT_TRUE(hostHeard(kParamBncRate));
}

TEST_F(ControlHandling, GainsAndMixNeverMarkThePresetModified)
{
    for (int32_t i : {kParamInGain, kParamOutGain, kParamDryWet})
    {
        const float before = effect->getParameter(i);
        wheel(knobCentre(i), -1.0f);
        EXPECT_NE(effect->getParameter(i), before) << "parameter " << i;
        tick();
    }
    EXPECT_TRUE(labelIsBold());
    EXPECT_EQ(editor->currentPreset, 0);
}

struct TypedCase
{
    int32_t index;
    const char* typed;
    float value;       // the parameter afterwards
    const char* shown; // the field afterwards
};

TEST_F(ControlHandling, TypedNumbersSetTheInverseOfTheDisplay)
{
    const TypedCase cases[] = {
        {kParamWidth, "25", 0.255f, "25%"},
        {kParamLrPreDelay, "250", 0.501f, "250ms"},
        {kParamErLeak, "40", 0.50625f, "40%"},
        {kParamComplex, "100", 1.0f, "100%"},     // 1.005, limited
        {kParamBncDepth, "-5", 0.0f, "0%"},       // -0.045, limited
        {kParamWarp, "-", 0.005f, "0%"},          // no number: as if 0 was typed
        {kParamInGain, "0", 0.50028789f, "0.00"}, // 0.005 dB above unity
        {kParamErLevel, "-120", 0.0f, "-oodB"},
        {kParamDecay, "1-2", 0.015f, "1%"},            // reading stops at the second minus
        {kParamBncRate, "1.2.3", 1.7f / 100.0f, "1%"}, // and at the second point
        // Too large for a float: read as 0.
        {kParamComplex, "1000000000000000000000000000000000000000", 0.005f, "0%"},
    };
    for (const TypedCase& c : cases)
    {
        typeInto(c.index, c.typed);
        EXPECT_EQ(effect->getParameter(c.index), c.value) << "typed " << c.typed;
        EXPECT_STREQ(editor->valueEdits[c.index]->getText(), c.shown) << "typed " << c.typed;
        EXPECT_TRUE(hostHeard(c.index)) << "typed " << c.typed;
    }
}

TEST_F(ControlHandling, TypedTextWithOtherCharactersChangesNothingAndRestoresTheText)
{
    const float width = effect->getParameter(kParamWidth);
    for (const char* typed : {"2a", "25%", "1e2", "+5"})
    {
        typeInto(kParamWidth, typed);
        EXPECT_EQ(effect->getParameter(kParamWidth), width) << "typed " << typed;
        EXPECT_STREQ(editor->valueEdits[kParamWidth]->getText(), "100%") << "typed " << typed;
    }
    EXPECT_TRUE(hostAutomation().empty());
    EXPECT_TRUE(labelIsBold());
}

TEST_F(ControlHandling, TypedNumbersReadTheSameInAHostWithAnotherLocale)
{
    // A host running in a locale whose decimal mark is a comma.
    struct CommaDecimal : std::numpunct<char>
    {
        char do_decimal_point() const override { return ','; }
    };
    const std::locale previous =
        std::locale::global(std::locale(std::locale::classic(), new CommaDecimal));
    typeInto(kParamDecay, "2.5");
    std::locale::global(previous);
    EXPECT_EQ(effect->getParameter(kParamDecay), 3.0f / 100.0f);
}

TEST_F(ControlHandling, RetypingTheShownNumberChangesOnlyWhatItDoesNotHit)
{
    // Decay shows 100%: 100.5 % is limited to the value it has; nothing changes.
    typeInto(kParamDecay, "100");
    EXPECT_TRUE(hostAutomation().empty());
    EXPECT_TRUE(labelIsBold());
    // Warp 0.22875 shows 22%: 22.5 % is another value, and the preset is modified.
    typeInto(kParamWarp, "22");
    EXPECT_EQ(effect->getParameter(kParamWarp), 0.225f);
    EXPECT_TRUE(labelIsNormal());
    EXPECT_EQ(editor->currentPreset, -1);
}

TEST_F(ControlHandling, LockKeepsTheMixAndTheKnobFromTheMouse)
{
    CControl* lock = mainPageControl(kTagMixLock);
    ASSERT_NE(lock, nullptr);
    EXPECT_EQ(lock->getValue(), 0.0f);
    click(kOnLock);
    EXPECT_EQ(lock->getValue(), 1.0f);
    EXPECT_TRUE(effect->mixLocked.load());

    const float mix = effect->getParameter(kParamDryWet);
    drag(knobCentre(kParamDryWet), knobCentre(kParamDryWet) + CPoint(0, 40));
    EXPECT_EQ(effect->getParameter(kParamDryWet), mix);
    typeInto(kParamDryWet, "50");
    EXPECT_EQ(effect->getParameter(kParamDryWet), mix) << "the live mix stays";
    EXPECT_STREQ(editor->valueEdits[kParamDryWet]->getText(), "100%");

    // Shown as left at the next open.
    close();
    open();
    lock = mainPageControl(kTagMixLock);
    EXPECT_EQ(lock->getValue(), 1.0f);
    EXPECT_FALSE(editor->controls[kParamDryWet]->getMouseEnabled());

    dismissCredits();
    click(kOnLock);
    EXPECT_FALSE(effect->mixLocked.load());
    EXPECT_TRUE(editor->controls[kParamDryWet]->getMouseEnabled());
    drag(knobCentre(kParamDryWet), knobCentre(kParamDryWet) + CPoint(0, 40));
    EXPECT_LT(effect->getParameter(kParamDryWet), mix);
}

TEST_F(ControlHandling, TypeMenuTakesTheChosenRoomSizeAndKeepsBoldForThePresetsOwnSize)
{
    chooseFromMenu(kOnRoomPicture, 4); // L, Studio A's own size
    EXPECT_EQ(effect->getParameter(kParamType), sizeIndexToValue(4));
    EXPECT_EQ(editor->controls[kParamType]->getValue(), 4.0f);
    EXPECT_EQ(editor->roomPicture->getValue(), 0.5f);
    tick();
    EXPECT_TRUE(labelIsBold()) << "the same room size again";
    EXPECT_EQ(editor->currentPreset, 0);

    chooseFromMenu(kOnRoomPicture, 8); // XTREM
    EXPECT_EQ(effect->getParameter(kParamType), sizeIndexToValue(8));
    EXPECT_EQ(editor->roomPicture->getValue(), 1.0f);
    EXPECT_TRUE(labelIsNormal());
    EXPECT_TRUE(hostHeard(kParamType));
}

TEST_F(ControlHandling, SyncMenuTakesTheChosenNoteLength)
{
    const CPoint onSync = editor->controls[kParamLrSync]->getViewSize().getCenter();
    chooseFromMenu(onSync, 7); // 1/8D
    EXPECT_EQ(effect->getParameter(kParamLrSync), syncIndexToValue(7));
    EXPECT_EQ(editor->controls[kParamLrSync]->getValue(), 7.0f);
    EXPECT_TRUE(hostHeard(kParamLrSync));
}

TEST_F(ControlHandling, PresetLoadIsNeverHeardByTheHostAndBecomesTheReference)
{
    choosePreset(12);
    EXPECT_EQ(labelText(), "Ac.Guitar Room");
    EXPECT_TRUE(labelIsBold());
    EXPECT_EQ(editor->currentPreset, 12);
    for (int32_t i = 0; i < kNumParams; ++i)
        EXPECT_EQ(effect->getParameter(i), factoryPresetValues[12][i]) << "parameter " << i;
    EXPECT_TRUE(hostAutomation().empty());
    EXPECT_FALSE(effect->programLoading.load());
    char name[32] = {};
    effect->getProgramName(name);
    EXPECT_STREQ(name, "User Preset 1");
    EXPECT_EQ(editor->controls[kParamType]->getDefaultValue(),
              static_cast<float>(valueToSizeIndex(factoryPresetValues[12][kParamType])));
    EXPECT_EQ(editor->controls[kParamDecay]->getDefaultValue(),
              factoryPresetValues[12][kParamDecay]);

    // The controls follow on the tick and the preset stays bold.
    tick();
    EXPECT_EQ(editor->controls[kParamDecay]->getValue(), factoryPresetValues[12][kParamDecay]);
    EXPECT_TRUE(labelIsBold());

    // Moving a knob off the preset's value modifies it.
    wheel(knobCentre(kParamDecay), -1.0f);
    EXPECT_EQ(labelText(), "Ac.Guitar Room");
    EXPECT_TRUE(labelIsNormal());
}

TEST_F(ControlHandling, EveryFactoryPresetIsMatchedAfterItWasLoaded)
{
    for (int32_t p = 0; p < kNumFactoryPresets; ++p)
    {
        choosePreset(p);
        ASSERT_EQ(editor->currentPreset, p);
        // Off the preset (the host automates Decay) and back; then the host switches to the
        // program, which now holds the preset: the tick matches it again.
        const float decay = factoryPresetValues[p][kParamDecay];
        effect->setParameter(kParamDecay, decay > 0.5f ? decay - 0.25f : decay + 0.25f);
        tick();
        ASSERT_EQ(editor->currentPreset, -1) << "preset " << p;
        effect->setParameter(kParamDecay, factoryPresetValues[p][kParamDecay]);
        effect->setProgram(0);
        tick();
        EXPECT_EQ(editor->currentPreset, p);
        EXPECT_EQ(labelText(), factoryPresetNames[p]);
        EXPECT_TRUE(labelIsBold()) << "preset " << p;
    }
}

} // namespace
