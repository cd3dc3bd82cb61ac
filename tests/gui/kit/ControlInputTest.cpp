#include "KitTestSupport.h"

#include "platform/gui/CAnimKnob.h"
#include "platform/gui/CBitmap.h"
#include "platform/gui/CFrame.h"
#include "platform/gui/CKickButton.h"
#include "platform/gui/COnOffButton.h"
#include "platform/gui/CViewContainer.h"

#include <gtest/gtest.h>

// Mouse input goes in as the X11 window delivers it, through the frame's input path, to
// controls on a page that does not start at the frame's origin.
class ControlInput : public ::testing::Test
{
protected:
    void SetUp() override
    {
        frame = new CFrame(CRect(0, 0, 300, 200), nullptr, &editor);
        page = new CViewContainer(CRect(20, 10, 300, 200));
        frame->addView(page);
        strip = makeStrip(4, 39, 50);
        // Frame coordinates (120..160, 60..99), centre (140, 80).
        knob = new CAnimKnob(CRect(100, 50, 140, 89), &log, 5, 1000, 39, strip);
        knob->setValue(0.2f);
        knob->setDefaultValue(0.75f);
        knob->setZoomFactor(5.f);
        knob->setWheelInc(0.1f);
        page->addView(knob);
    }
    void TearDown() override
    {
        frame->forget();
        strip->forget();
    }
    void drag(int fromX, int fromY, int toX, int toY, int32_t modifiers = 0)
    {
        frame->onPlatformEvent(mouseDown(fromX, fromY, kLButton, modifiers));
        frame->onPlatformEvent(
            mouseMove((fromX + toX) / 2, (fromY + toY) / 2, kLButton, modifiers));
        frame->onPlatformEvent(mouseMove(toX, toY, kLButton, modifiers));
        frame->onPlatformEvent(mouseUp(toX, toY, kLButton, modifiers));
    }

    CTestEditor editor;
    CListenerLog log;
    CFrame* frame = nullptr;
    CViewContainer* page = nullptr;
    CBitmap* strip = nullptr;
    CAnimKnob* knob = nullptr;
};

TEST_F(ControlInput, LinearDragCoversTheRangeInTwoHundredPixels)
{
    const struct
    {
        int dx, dy;
        float expected;
    } cases[] = {
        {0, -100, 0.7f}, // up raises
        {0, 20, 0.1f},   // down lowers
        {30, 0, 0.35f},  // right raises too
        {0, -400, 1.f},  // held at the maximum
        {-10, 200, 0.f}, // and at the minimum
    };
    for (const auto& c : cases)
    {
        knob->setValue(0.2f);
        log.changes.clear();
        drag(140, 80, 140 + c.dx, 80 + c.dy);
        EXPECT_FLOAT_EQ(knob->getValue(), c.expected) << c.dx << ", " << c.dy;
        ASSERT_FALSE(log.changes.empty());
        EXPECT_EQ(log.changes.back().tag, 5);
        EXPECT_FLOAT_EQ(log.changes.back().value, c.expected);
    }
    // One gesture per drag.
    EXPECT_EQ(log.beginEdits, 5);
    EXPECT_EQ(log.endEdits, 5);
}

TEST_F(ControlInput, FineModifierSlowsTheDragByTheZoomFactor)
{
    drag(140, 80, 140, -20, kShift); // 100 pixels up, five times finer
    EXPECT_FLOAT_EQ(knob->getValue(), 0.3f);

    // Pressing the modifier mid-drag carries on from where the value is, without a jump.
    knob->setValue(0.2f);
    frame->onPlatformEvent(mouseDown(140, 80));
    frame->onPlatformEvent(mouseMove(140, 40)); // 40 up: 0.4
    frame->onPlatformEvent(mouseMove(140, 40, kLButton, kShift));
    EXPECT_FLOAT_EQ(knob->getValue(), 0.4f);
    frame->onPlatformEvent(mouseMove(140, -10, kLButton, kShift)); // 50 up, fine: +0.05
    frame->onPlatformEvent(mouseUp(140, -10, kLButton, kShift));
    EXPECT_FLOAT_EQ(knob->getValue(), 0.45f);
}

TEST_F(ControlInput, WheelStepsByTheIncrement)
{
    frame->onPlatformEvent(mouseWheel(130, 70, 1.f));
    EXPECT_FLOAT_EQ(knob->getValue(), 0.3f);
    frame->onPlatformEvent(mouseWheel(130, 70, -1.f));
    frame->onPlatformEvent(mouseWheel(130, 70, -1.f));
    EXPECT_FLOAT_EQ(knob->getValue(), 0.1f);
    frame->onPlatformEvent(mouseWheel(130, 70, 1.f, kShift)); // 0.1 / 5
    EXPECT_FLOAT_EQ(knob->getValue(), 0.12f);
    EXPECT_EQ(log.changes.size(), 4u);
    // Outside the knob the wheel does nothing.
    frame->onPlatformEvent(mouseWheel(10, 10, 1.f));
    EXPECT_FLOAT_EQ(knob->getValue(), 0.12f);
    // At the maximum a notch up changes nothing and tells nobody.
    knob->setValue(1.f);
    log.changes.clear();
    frame->onPlatformEvent(mouseWheel(130, 70, 1.f));
    EXPECT_TRUE(log.changes.empty());
}

TEST_F(ControlInput, ModifierClickOrDoubleClickResetsToTheDefault)
{
    click(frame, 140, 80, kControl);
    EXPECT_FLOAT_EQ(knob->getValue(), 0.75f);
    ASSERT_EQ(log.changes.size(), 1u);
    EXPECT_FLOAT_EQ(log.changes[0].value, 0.75f);

    knob->setValue(0.2f);
    click(frame, 140, 80);
    EXPECT_FLOAT_EQ(knob->getValue(), 0.2f); // a single click in linear mode moves nothing
    click(frame, 140, 80, 0, 2);
    EXPECT_FLOAT_EQ(knob->getValue(), 0.75f);
}

TEST_F(ControlInput, CircularModeFollowsThePointersAngle)
{
    editor.knobMode = kCircularMode;
    const struct
    {
        int x, y;
        float expected;
    } cases[] = {
        {140, 40, 0.5f},    // straight up: the middle
        {100, 80, 1.f / 6}, // left
        {180, 80, 5.f / 6}, // right
        {137, 140, 0.f},    // in the gap below the centre, nearer the start
        {143, 140, 1.f},    // and nearer the end
    };
    // The knob's centre is (140, 79.5): a pixel of rounding moves a value by under 0.005.
    for (const auto& c : cases)
    {
        knob->setValue(0.2f);
        drag(141, 79, c.x, c.y);
        EXPECT_NEAR(knob->getValue(), c.expected, 0.005) << c.x << ", " << c.y;
    }
}

TEST_F(ControlInput, DisabledOrHiddenControlsLetTheMouseThrough)
{
    auto* under = new CKickButton(CRect(90, 40, 150, 100), &log, 77, nullptr);
    page->addView(under, knob); // below the knob
    click(frame, 140, 80);
    EXPECT_TRUE(log.changes.empty() || log.changes.back().tag == 5); // the knob took it

    knob->setMouseEnabled(false);
    click(frame, 140, 80);
    ASSERT_FALSE(log.changes.empty());
    EXPECT_EQ(log.changes.back().tag, 77);
    frame->onPlatformEvent(mouseWheel(140, 80, 1.f));
    EXPECT_FLOAT_EQ(knob->getValue(), 0.2f);

    log.changes.clear();
    knob->setMouseEnabled(true);
    knob->setVisible(false);
    click(frame, 140, 80);
    ASSERT_FALSE(log.changes.empty());
    EXPECT_EQ(log.changes.back().tag, 77);
}

TEST_F(ControlInput, KickButtonNotifiesOnPressAndOnReleaseAlsoOutside)
{
    auto* kick = new CKickButton(CRect(0, 120, 60, 150), &log, 2000, nullptr); // frame 20..80
    page->addView(kick);

    frame->onPlatformEvent(mouseDown(50, 140));
    ASSERT_EQ(log.changes.size(), 1u);
    EXPECT_EQ(log.changes[0].tag, 2000);
    EXPECT_EQ(log.changes[0].value, 1.f);
    frame->onPlatformEvent(mouseMove(250, 190));
    frame->onPlatformEvent(mouseUp(250, 190));
    ASSERT_GE(log.changes.size(), 2u);
    EXPECT_EQ(log.changes.back().tag, 2000);
    EXPECT_EQ(log.changes.back().value, 0.f);
    EXPECT_EQ(kick->getValue(), 0.f);

    log.changes.clear();
    click(frame, 50, 140);
    ASSERT_EQ(log.changes.size(), 2u);
    EXPECT_EQ(log.changes[0].value, 1.f);
    EXPECT_EQ(log.changes[1].value, 0.f);
}

TEST_F(ControlInput, OnOffButtonTogglesOnEachClick)
{
    CBitmap* switchBitmap = makeStrip(33, 34, 2);
    auto* lock = new COnOffButton(CRect(200, 100, 233, 134), &log, 2007, switchBitmap);
    page->addView(lock);
    const float expected[] = {1.f, 0.f, 1.f};
    for (float value : expected)
    {
        click(frame, 230, 120);
        EXPECT_EQ(lock->getValue(), value);
        ASSERT_FALSE(log.changes.empty());
        EXPECT_EQ(log.changes.back().tag, 2007);
        EXPECT_EQ(log.changes.back().value, value);
    }
    EXPECT_EQ(log.changes.size(), 3u);
    // The right button does not toggle it.
    frame->onPlatformEvent(mouseDown(230, 120, kRButton));
    frame->onPlatformEvent(mouseUp(230, 120, kRButton));
    EXPECT_EQ(lock->getValue(), 1.f);
    switchBitmap->forget();
}
