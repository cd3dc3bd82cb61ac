// Opening and closing the editor window: its pages, what every open builds and shows, and the
// two things a close keeps for the next open.

#include "WindowFixture.h"

#include "BuildInfo.h"
#include "editor/CFFTGraph.h"
#include "effect/ValueMapping.h"

#include <set>

namespace
{

TEST_F(EditorWindow, OpensOnTheCreditsPageAndAClickShowsTheMainPageCovered)
{
    open();
    EXPECT_TRUE(editor->opened);
    EXPECT_TRUE(editor->creditsShown);
    EXPECT_TRUE(editor->creditsPage->isVisible());
    EXPECT_FALSE(editor->mainPage->isVisible());
    EXPECT_TRUE(editor->workshopCover->isVisible());
    // Pages in the frame, bottom to top.
    ASSERT_EQ(frame->getNbViews(), 3);
    EXPECT_EQ(frame->getView(0), editor->mainPage);
    EXPECT_EQ(frame->getView(1), editor->workshopCover);
    EXPECT_EQ(frame->getView(2), editor->creditsPage);
    EXPECT_EQ(frame->getViewSize(), CRect(0, 0, 985, 504));
    EXPECT_EQ(editor->workshopCover->getViewSize(), CRect(0, 367, 984, 505));

    // The whole credits page is one button: a press on it, even over a knob beneath, takes
    // the page away and moves nothing.
    drag(knobCentre(kParamWarp), knobCentre(kParamWarp) + CPoint(0, -40));
    EXPECT_EQ(effect->getParameter(kParamWarp), factoryPresetValues[0][kParamWarp]);
    EXPECT_FALSE(editor->creditsShown);
    EXPECT_FALSE(editor->creditsPage->isVisible());
    EXPECT_TRUE(editor->mainPage->isVisible());
    EXPECT_TRUE(editor->workshopCover->isVisible());
    EXPECT_TRUE(hostAutomation().empty());
}

TEST_F(EditorWindow, LogoBringsTheCreditsBackEvenWhenTheMouseIsReleasedOutside)
{
    open();
    dismissCredits();
    send(CPlatformEvent::kMouseDown, kOnLogo);
    send(CPlatformEvent::kMouseMove, CPoint(500, 300));
    send(CPlatformEvent::kMouseUp, CPoint(500, 300));
    EXPECT_TRUE(editor->creditsShown);
    EXPECT_TRUE(editor->creditsPage->isVisible());
    EXPECT_FALSE(editor->mainPage->isVisible());
}

TEST_F(EditorWindow, StartsWithStudioAInBold)
{
    open();
    EXPECT_EQ(labelText(), "Studio A");
    EXPECT_TRUE(labelIsBold());
    EXPECT_EQ(editor->currentPreset, 0);
    EXPECT_TRUE(editor->presetLabelBold);
}

TEST_F(EditorWindow, ValuesThatMatchNoPresetShowUserDefined)
{
    effect->setParameter(kParamDecay, 0.123f);
    open();
    EXPECT_EQ(labelText(), "User Defined");
    EXPECT_TRUE(labelIsNormal());
    EXPECT_EQ(editor->currentPreset, -1);
    EXPECT_FALSE(editor->presetLabelBold);
}

TEST_F(EditorWindow, CoverStateSurvivesCloseAndOpen)
{
    open();
    dismissCredits();
    click(kOnCover);
    EXPECT_FALSE(editor->workshopCover->isVisible());
    close();
    EXPECT_FALSE(editor->coverVisible);

    open();
    EXPECT_TRUE(editor->creditsShown) << "every open starts on the credits page";
    dismissCredits();
    EXPECT_FALSE(editor->workshopCover->isVisible()) << "still uncovered";

    click(kOnHideTab);
    EXPECT_TRUE(editor->workshopCover->isVisible());
    close();
    open();
    dismissCredits();
    EXPECT_TRUE(editor->workshopCover->isVisible());
}

TEST_F(EditorWindow, ModifiedLabelSurvivesCloseAndOpenAndTurnsBoldOnlyOnAMatch)
{
    open();
    dismissCredits();
    drag(knobCentre(kParamWarp), knobCentre(kParamWarp) + CPoint(0, -40));
    EXPECT_EQ(labelText(), "Studio A");
    EXPECT_TRUE(labelIsNormal());
    close();
    EXPECT_STREQ(editor->savedPresetLabel, "Studio A");

    open();
    EXPECT_EQ(labelText(), "Studio A") << "the saved text wins over the failed match";
    EXPECT_TRUE(labelIsNormal());
    EXPECT_EQ(editor->currentPreset, -1);
    close();

    // Back on the preset's value, the next open matches again and shows the name in bold.
    effect->setParameter(kParamWarp, factoryPresetValues[0][kParamWarp]);
    open();
    EXPECT_EQ(labelText(), "Studio A");
    EXPECT_TRUE(labelIsBold());
    EXPECT_EQ(editor->currentPreset, 0);
}

TEST_F(EditorWindow, ValueFieldsExistForSeventeenParametersAndShowTextAndUnit)
{
    open();
    const std::set<int32_t> withField = {15, 16, 17, 18, 19, 20, 21, 22, 23,
                                         25, 26, 28, 29, 30, 31, 32, 33};
    for (int32_t i = 0; i < kNumParams; ++i)
    {
        EXPECT_EQ(editor->valueEdits[i] != nullptr, withField.count(i) == 1) << "parameter " << i;
        if (!editor->valueEdits[i])
            continue;
        EXPECT_EQ(editor->valueEdits[i]->getTag(), kTagValueEdit + i);
        char display[64] = {}, label[64] = {};
        effect->getParameterDisplay(i, display);
        effect->getParameterLabel(i, label);
        std::string expected = display;
        if (i != kParamInGain && i != kParamOutGain)
            expected += label;
        EXPECT_EQ(editor->valueEdits[i]->getText(), expected.substr(0, 8)) << "parameter " << i;
    }
    // Studio A as the fields show it.
    const struct
    {
        int32_t index;
        const char* text;
    } shown[] = {{kParamDecay, "100%"},  {kParamLrPreDelay, "20ms"}, {kParamErLevel, "0.00dB"},
                 {kParamInGain, "0.00"}, {kParamOutGain, "0.00"},    {kParamErLeak, "20%"}};
    for (const auto& s : shown)
        EXPECT_STREQ(editor->valueEdits[s.index]->getText(), s.text) << "parameter " << s.index;
}

TEST_F(EditorWindow, ValueTextsAreCutToEightCharacters)
{
    open();
    dismissCredits();
    // A host may send any float: 100000 shows as 10000000 percent, and the "%" is cut off.
    effect->setParameter(kParamComplex, 100000.0f);
    tick();
    EXPECT_STREQ(editor->valueEdits[kParamComplex]->getText(), "10000000");
}

TEST_F(EditorWindow, MenusHoldItemIndexesAndKnobsTheParameterValues)
{
    effect->setParameter(kParamLrSync, syncIndexToValue(7)); // "1/8D"
    open();
    CControl* type = editor->controls[kParamType];
    CControl* sync = editor->controls[kParamLrSync];
    ASSERT_TRUE(type->isTypeOf("COptionMenu"));
    ASSERT_TRUE(sync->isTypeOf("COptionMenu"));
    EXPECT_EQ(type->getValue(), 4.0f) << "L";
    EXPECT_EQ(type->getDefaultValue(), 4.0f);
    EXPECT_EQ(sync->getValue(), 7.0f);
    EXPECT_EQ(sync->getDefaultValue(), 7.0f);
    EXPECT_EQ(static_cast<COptionMenu*>(type)->getNbEntries(), 9);
    EXPECT_EQ(static_cast<COptionMenu*>(sync)->getNbEntries(), 16);
    for (int32_t i = 0; i < kNumParams; ++i)
    {
        ASSERT_NE(editor->controls[i], nullptr) << "parameter " << i;
        EXPECT_EQ(editor->controls[i]->getTag(), i);
        if (i == kParamType || i == kParamLrSync)
            continue;
        EXPECT_TRUE(editor->controls[i]->isTypeOf("CAnimKnob")) << "parameter " << i;
        EXPECT_EQ(editor->controls[i]->getValue(), effect->getParameter(i)) << "parameter " << i;
        EXPECT_EQ(editor->controls[i]->getDefaultValue(), effect->getParameter(i));
    }
}

TEST_F(EditorWindow, RoomPictureShowsItsMiddleFrameUntilTheFirstTickOnTheMainPage)
{
    effect->setParameter(kParamType, sizeIndexToValue(8)); // XTREM, the last frame
    open();
    EXPECT_EQ(editor->roomPicture->getValue(), 0.5f);
    tick();
    EXPECT_EQ(editor->roomPicture->getValue(), 0.5f) << "the credits page still shows";
    dismissCredits();
    tick();
    EXPECT_EQ(editor->roomPicture->getValue(), 1.0f);
}

TEST_F(EditorWindow, LateSpectrumIsDrawnOverTheEarlyOneInTheSameRectangle)
{
    open();
    EXPECT_EQ(editor->earlyGraph->getViewSize(), CRect(503, 395, 894, 490));
    EXPECT_EQ(editor->lateGraph->getViewSize(), editor->earlyGraph->getViewSize());
    int32_t early = -1, late = -1;
    for (int32_t i = 0; i < editor->mainPage->getNbViews(); ++i)
    {
        if (editor->mainPage->getView(i) == editor->earlyGraph)
            early = i;
        if (editor->mainPage->getView(i) == editor->lateGraph)
            late = i;
    }
    EXPECT_GE(early, 0);
    EXPECT_GT(late, early);
}

TEST_F(EditorWindow, EveryBuildShowsItsOwnVersion)
{
    open();
    const char* expected = kBuildIsX32 ? "1.1.7 (x32)" : "1.1.7 (x64)";
    CView* last = editor->mainPage->getView(editor->mainPage->getNbViews() - 1);
    ASSERT_TRUE(last->isTypeOf("CTextLabel"));
    EXPECT_STREQ(static_cast<CTextLabel*>(last)->getText(), expected);
    bool onCredits = false;
    for (int32_t i = 0; i < editor->creditsPage->getNbViews(); ++i)
        if (CView* v = editor->creditsPage->getView(i); v->isTypeOf("CTextLabel"))
            onCredits = std::strcmp(static_cast<CTextLabel*>(v)->getText(), expected) == 0;
    EXPECT_TRUE(onCredits);
}

TEST_F(EditorWindow, CloseTwiceOrWithoutOpenOnlyClearsOpened)
{
    close();
    EXPECT_FALSE(editor->opened);
    EXPECT_STREQ(editor->savedPresetLabel, "");
    EXPECT_TRUE(editor->coverVisible);

    open();
    dismissCredits();
    click(kOnCover);
    close();
    close();
    EXPECT_FALSE(editor->opened);
    EXPECT_EQ(editor->getFrame(), nullptr);
    EXPECT_STREQ(editor->savedPresetLabel, "Studio A");
    EXPECT_FALSE(editor->coverVisible);
    // The timer goes on; a tick with the window gone touches nothing of it.
    tick();
    open();
    EXPECT_TRUE(editor->opened);
}

} // namespace
