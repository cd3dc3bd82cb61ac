// The window built while one of its bitmaps cannot be found: the kit is given a lookup that
// answers like the editor's own but hides one name.

#include "WindowFixture.h"

#include "editor/BitmapLookup.h"
#include "platform/gui/CPngLookup.h"

#include <string>

namespace
{
std::string missingBitmap;

CPngBytes findAllButMissing(const char* name)
{
    if (missingBitmap == name)
        return {};
    return findDuskmerePng(name);
}

void installEditorHidingMissing()
{
    installDuskmereEditor();
    setPngLookup(&findAllButMissing);
}

class MissingBitmap : public EditorWindow, public testing::WithParamInterface<const char*>
{
protected:
    void SetUp() override
    {
        missingBitmap = GetParam();
        EditorWindow::SetUp();
    }
    void installEditor() override { installEditorHidingMissing(); }
    void TearDown() override
    {
        EditorWindow::TearDown();
        missingBitmap.clear();
        installDuskmereBitmaps();
    }
};

TEST_P(MissingBitmap, OpenStillBuildsAndWiresEveryControl)
{
    open();
    EXPECT_TRUE(editor->opened);
    for (int32_t i = 0; i < kNumParams; ++i)
    {
        ASSERT_NE(editor->controls[i], nullptr) << "parameter " << i;
        EXPECT_EQ(editor->controls[i]->getListener(), editor) << "parameter " << i;
    }
    int fields = 0;
    for (CTextEdit* field : editor->valueEdits)
        fields += field != nullptr;
    EXPECT_EQ(fields, 17);
    for (CVuMeter* meter : editor->meters)
        EXPECT_NE(meter, nullptr);
    EXPECT_NE(editor->roomPicture, nullptr);
    EXPECT_NE(editor->reverbCurve, nullptr);
    EXPECT_NE(editor->earlyGraph, nullptr);
    EXPECT_NE(editor->lateGraph, nullptr);
    EXPECT_NE(editor->presetMenu, nullptr);
    EXPECT_EQ(labelText(), "Studio A");
    frame->renderOffscreen(); // draws what it has
    close();
}

INSTANTIATE_TEST_SUITE_P(EachBitmap, MissingBitmap,
                         testing::Values("ReverbBG.png", "ReverbCredits.png", "WorkshopCover.png",
                                         "MeterBack.png", "KnobWhiteGradLeft.png",
                                         "KnobWhiteGradRight.png", "KnobWhiteNoGradLeft.png",
                                         "KnobWhiteNoGradRight.png", "KnobWhiteTiny.png",
                                         "TinyRoundSwitch.png", "AnimCube.png"));

TEST(MissingBitmapEffects, WhatTakesItsSizeFromABitmapGetsNoExtentAndAKnobNoFrames)
{
    CVSTGUITimer::useManualClock(true);
    installEditorHidingMissing();
    for (const char* name :
         {"ReverbBG.png", "WorkshopCover.png", "MeterBack.png", "KnobWhiteTiny.png"})
    {
        missingBitmap = name;
        auto effect = std::make_unique<Duskmere>(windowTestHost);
        auto* editor = static_cast<DuskmereEditor*>(effect->getEditor());
        ASSERT_TRUE(editor->open(nullptr));
        const std::string missing = name;
        if (missing == "ReverbBG.png")
        {
            EXPECT_TRUE(editor->getFrame()->getViewSize().isEmpty());
            EXPECT_TRUE(editor->creditsPage->getViewSize().isEmpty());
            ERect* rect = nullptr;
            editor->getRect(&rect);
            EXPECT_EQ(rect->right, 0);
            EXPECT_EQ(rect->bottom, 0);
        }
        if (missing == "WorkshopCover.png")
        {
            EXPECT_TRUE(editor->workshopCover->getViewSize().isEmpty());
        }
        if (missing == "MeterBack.png")
        {
            EXPECT_TRUE(editor->meters[0]->getViewSize().isEmpty());
        }
        if (missing == "KnobWhiteTiny.png")
        {
            auto* knob = static_cast<CAnimKnob*>(editor->controls[kParamMono]);
            EXPECT_EQ(knob->getNumSubPixmaps(), 0);
            EXPECT_EQ(static_cast<CAnimKnob*>(editor->controls[kParamDecay])->getNumSubPixmaps(),
                      50);
        }
        editor->close();
        effect.reset();
    }
    missingBitmap.clear();
    installDuskmereBitmaps();
    CVSTGUITimer::useManualClock(false);
}

} // namespace
