#include "KitTestSupport.h"

#include "platform/gui/AEffGUIEditor.h"
#include "platform/gui/CAnimKnob.h"
#include "platform/gui/CFrame.h"
#include "platform/vst/AudioEffectX.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{
struct CSilentEffect : AudioEffectX
{
    CSilentEffect() : AudioEffectX(nullptr, 1, 1) {}
    void processReplacing(float**, float**, VstInt32) override {}
};

// An editor as a plug-in writes one: open builds a headless frame, the knob mode is linear.
struct CTestGuiEditor : AEffGUIEditor
{
    explicit CTestGuiEditor(AudioEffect* effect) : AEffGUIEditor(effect)
    {
        rect = {0, 0, 200, 120}; // top, left, bottom, right
    }
    bool open(void* ptr) override
    {
        AEffGUIEditor::open(ptr);
        frame = new CFrame(CRect(0, 0, rect.right, rect.bottom), ptr, this);
        setKnobMode(kLinearMode);
        return true;
    }
};

// Calls an idle from inside its draw, as a host reached from a listener might.
struct CReentrant : CView
{
    std::function<void()> reenter;
    int draws = 0;
    CReentrant(const CRect& size, std::function<void()> reenter)
        : CView(size), reenter(std::move(reenter))
    {
    }
    void draw(CDrawContext*) override
    {
        ++draws;
        reenter();
        invalid(); // would redraw without end if the nested idle ran
    }
};
} // namespace

TEST(EditorBinding, RegistersWithTheEffectAndAnswersTheHostsEditorRequests)
{
    CSilentEffect effect;
    auto* editor = new CTestGuiEditor(&effect);
    EXPECT_EQ(effect.getEditor(), editor);
    EXPECT_TRUE(effect.getAeffect()->flags & effFlagsHasEditor);
    EXPECT_EQ(editor->getEffect(), &effect);

    ERect* rect = nullptr;
    EXPECT_EQ(effect.dispatcher(effEditGetRect, 0, 0, &rect, 0), 1);
    ASSERT_NE(rect, nullptr);
    EXPECT_EQ(rect->right, 120);
    EXPECT_EQ(rect->bottom, 200);

    // A host that scans headless opens with no parent: a frame without window.
    EXPECT_EQ(effect.dispatcher(effEditOpen, 0, 0, nullptr, 0), 1);
    CFrame* frame = editor->getFrame();
    ASSERT_NE(frame, nullptr);
    EXPECT_FALSE(frame->hasPlatformWindow());
    EXPECT_EQ(frame->getEditor(), editor);
    EXPECT_EQ(frame->getKnobMode(), kLinearMode);

    // The knobs follow the editor's knob mode: 50 pixels up move a quarter of the range.
    CListenerLog log;
    auto* knob = new CAnimKnob(CRect(10, 10, 50, 49), &log, 3, 1000, 39, nullptr);
    frame->addView(knob);
    frame->onPlatformEvent(mouseDown(30, 30));
    frame->onPlatformEvent(mouseMove(30, -20));
    frame->onPlatformEvent(mouseUp(30, -20));
    EXPECT_FLOAT_EQ(knob->getValue(), 0.25f);

    effect.dispatcher(effEditIdle, 0, 0, nullptr, 0);
    effect.dispatcher(effEditClose, 0, 0, nullptr, 0);
    EXPECT_EQ(editor->getFrame(), nullptr);
    effect.dispatcher(effEditIdle, 0, 0, nullptr, 0); // no frame: nothing
}

TEST(EditorBinding, IdleDoesNotReenterItself)
{
    CSilentEffect effect;
    auto* editor = new CTestGuiEditor(&effect);
    editor->open(nullptr);
    CFrame* frame = editor->getFrame();
    auto* throughEditor = new CReentrant(CRect(0, 0, 10, 10), [editor] { editor->idle(); });
    // The frame guards itself too, for editors that call its idle directly.
    auto* throughFrame = new CReentrant(CRect(20, 0, 30, 10), [frame] { frame->idle(); });
    frame->addView(throughEditor);
    frame->addView(throughFrame);
    editor->idle();
    EXPECT_EQ(throughEditor->draws, 1);
    EXPECT_EQ(throughFrame->draws, 1);
    frame->idle(); // the views invalidated themselves while drawing: drawn once more
    EXPECT_EQ(throughEditor->draws, 2);
    EXPECT_EQ(throughFrame->draws, 2);
    editor->close();
}

TEST(EditorBinding, DeletingTheEffectReleasesAFrameLeftOpen)
{
    auto* effect = new CSilentEffect;
    auto* editor = new CTestGuiEditor(effect);
    editor->open(nullptr);
    CFrame* frame = editor->getFrame();
    frame->remember();
    delete effect; // deletes the editor, which lets go of the frame
    EXPECT_EQ(frame->getNbReference(), 1);
    frame->forget();
}
