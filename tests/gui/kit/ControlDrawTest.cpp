#include "KitTestSupport.h"

#include "platform/gui/CAnimKnob.h"
#include "platform/gui/CBitmap.h"
#include "platform/gui/CFrame.h"
#include "platform/gui/CKickButton.h"
#include "platform/gui/CMovieBitmap.h"
#include "platform/gui/COnOffButton.h"
#include "platform/gui/COptionMenu.h"
#include "platform/gui/CRecordingDrawContext.h"
#include "platform/gui/CTextEdit.h"
#include "platform/gui/CTextLabel.h"
#include "platform/gui/CVuMeter.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
constexpr double kPi = 3.14159265358979323846;

// The one bitmap call a control made, checked to be there.
CDrawCall onlyBitmapCall(CView* view)
{
    CRecordingDrawContext recorder;
    view->draw(&recorder);
    const std::vector<CDrawCall> calls = recorder.callsOf(CDrawCall::kBitmap);
    EXPECT_EQ(calls.size(), 1u);
    return calls.empty() ? CDrawCall{} : calls.front();
}
} // namespace

TEST(AnimKnob, FrameCountComesFromTheStripAndValueSelectsTheNearestFrame)
{
    CBitmap* strip = makeStrip(4, 77, 50); // 50 frames of 77, as the big knobs
    // The count given (1000) is provisional; the strip's height decides.
    auto* knob = new CAnimKnob(CRect(336, 272, 416, 349), nullptr, 21, 1000, 77, strip);
    EXPECT_EQ(knob->getNumSubPixmaps(), 50);

    const struct
    {
        float value;
        int frame;
    } cases[] = {{0.f, 0},    {1.f, 49},   {0.5f, 25}, {0.01f, 0},
                 {0.011f, 1}, {0.99f, 49}, {-3.f, 0},  {7.f, 49}};
    for (const auto& c : cases)
    {
        knob->setValue(c.value);
        const CDrawCall call = onlyBitmapCall(knob);
        EXPECT_EQ(call.bitmapOffset, CPoint(0, 77.0 * c.frame)) << "value " << c.value;
        EXPECT_EQ(call.rect, CRect(336, 272, 416, 349));
    }
    // A strip that is not a whole number of frames long keeps only its whole frames.
    auto* partial = new CAnimKnob(CRect(0, 0, 4, 10), nullptr, 0, 1000, 10, makeStrip(4, 1, 25));
    EXPECT_EQ(partial->getNumSubPixmaps(), 2);
    partial->getBackground()->forget();
    partial->forget();
    knob->forget();
    strip->forget();
}

TEST(MovieBitmap, ShowsTheFrameOfItsValue)
{
    CBitmap* strip = makeStrip(90, 66, 9);
    auto* picture = new CMovieBitmap(CRect(450, 267, 540, 333), nullptr, 2006, 9, 66, strip);
    for (int size = 0; size < 9; ++size)
    {
        picture->setValue(size * 0.125f);
        EXPECT_EQ(onlyBitmapCall(picture).bitmapOffset, CPoint(0, 66.0 * size)) << size;
    }
    picture->setValue(0.5f);
    EXPECT_EQ(picture->getFrameIndex(), 4); // the middle frame
    picture->forget();
    strip->forget();
}

TEST(VuMeter, LightsLedsFromTheBottomByValue)
{
    // A 12 x 98 meter of 98 LEDs: one pixel row each, as the editor's meters.
    CBitmap* lit = makeBitmap(12, 98, [](int, int y) { return CColor(0, 255, 0, 255 - y); });
    auto* meter = new CVuMeter(CRect(292, 33, 304, 131), lit, nullptr, 98, kVertical);
    const struct
    {
        float value;
        int leds;
    } cases[] = {{0.f, 0}, {1.f, 98}, {0.5f, 49}, {0.8f, 78}, {0.005f, 0}, {0.006f, 1}};
    for (const auto& c : cases)
    {
        meter->setValue(c.value);
        EXPECT_EQ(meter->getLitLeds(), c.leds) << c.value;
        CRecordingDrawContext recorder;
        meter->draw(&recorder);
        const std::vector<CDrawCall> calls = recorder.callsOf(CDrawCall::kBitmap);
        if (c.leds == 0)
        {
            EXPECT_TRUE(calls.empty());
            continue;
        }
        ASSERT_EQ(calls.size(), 1u);
        // The lit rows are the bottom ones of the meter and of the bitmap alike.
        EXPECT_EQ(calls[0].rect, CRect(292, 131 - c.leds, 304, 131)) << c.value;
        EXPECT_EQ(calls[0].bitmapOffset, CPoint(0, 98 - c.leds)) << c.value;
    }
    meter->setValue(-0.3f); // the meter's range keeps it at 0
    EXPECT_EQ(meter->getValue(), 0.f);
    meter->forget();
    lit->forget();
}

TEST(Buttons, ShowTheFrameOfTheirState)
{
    CBitmap* switchBitmap = makeStrip(33, 34, 2);
    auto* lock = new COnOffButton(CRect(532, 177, 565, 211), nullptr, 2007, switchBitmap);
    EXPECT_EQ(onlyBitmapCall(lock).bitmapOffset, CPoint(0, 0)); // off: upper frame
    lock->setValue(1.f);
    EXPECT_EQ(onlyBitmapCall(lock).bitmapOffset, CPoint(0, 34)); // on: lower frame

    auto* kick = new CKickButton(CRect(808, 16, 945, 49), nullptr, 2000, nullptr);
    CRecordingDrawContext recorder;
    kick->draw(&recorder);
    EXPECT_TRUE(recorder.getCalls().empty()); // no bitmap: the artwork below shows it
    lock->forget();
    kick->forget();
    switchBitmap->forget();
}

// One frame with every control kind, drawn offscreen and saved for a look.
TEST(OffscreenRender, EveryControlKindInOneFrame)
{
    CFrame* frame = new CFrame(CRect(0, 0, 420, 160), nullptr, nullptr);
    CBitmap* background = makeBitmap(
        420, 160,
        [](int x, int y)
        { return CColor(static_cast<uint8_t>(60 + x / 6), static_cast<uint8_t>(60 + y / 4), 90); });
    CBitmap* knobStrip =
        makeBitmap(40, 39 * 50,
                   [](int x, int y)
                   {
                       // A dial whose white pointer turns with the frame.
                       const int frameIndex = y / 39;
                       const double cx = 19.5, cy = 19.5, dx = x - cx, dy = (y % 39) - cy;
                       const double r = std::sqrt(dx * dx + dy * dy);
                       if (r > 18)
                           return CColor(0, 0, 0, 0);
                       const double angle = 1.25 * kPi - frameIndex / 49.0 * 1.5 * kPi;
                       const double along = dx * std::cos(angle) - dy * std::sin(angle);
                       const double across = dx * std::sin(angle) + dy * std::cos(angle);
                       if (along > 2 && std::fabs(across) < 2)
                           return CColor(255, 255, 255, 255);
                       return CColor(40, 40, 40, 255);
                   });
    CBitmap* meterBitmap = makeBitmap(
        12, 98,
        [](int, int y)
        { return CColor(static_cast<uint8_t>(255 - y * 2), static_cast<uint8_t>(y * 2 + 60), 0); });
    CBitmap* switchBitmap = makeBitmap(
        33, 68,
        [](int, int y) { return y < 34 ? CColor(90, 90, 90, 255) : CColor(250, 200, 0, 255); });
    CBitmap* cube = makeStrip(60, 40, 9);

    auto* page = new CViewContainer(CRect(0, 0, 420, 160), background);
    frame->addView(page);
    for (int i = 0; i < 5; ++i)
    {
        auto* knob =
            new CAnimKnob(CRect(10 + 45 * i, 10, 50 + 45 * i, 49), nullptr, i, 1000, 39, knobStrip);
        knob->setValue(i * 0.25f);
        page->addView(knob);
    }
    auto* meter = new CVuMeter(CRect(240, 10, 252, 108), meterBitmap, nullptr, 98);
    meter->setValue(0.6f);
    page->addView(meter);
    auto* lock = new COnOffButton(CRect(270, 10, 303, 44), nullptr, 2007, switchBitmap);
    lock->setValue(1.f);
    page->addView(lock);
    auto* picture = new CMovieBitmap(CRect(320, 10, 380, 50), nullptr, 2006, 9, 40, cube);
    picture->setValue(0.5f);
    page->addView(picture);
    page->addView(new CKickButton(CRect(320, 60, 380, 80), nullptr, 2000, nullptr));
    auto* label = new CTextLabel(CRect(10, 60, 220, 80), "User Defined");
    label->setFontColor(CColor(0, 0, 0, 150));
    label->setFont(kNormalFontSmall);
    label->setTransparency(true);
    page->addView(label);
    auto* field = new CTextEdit(CRect(10, 90, 70, 101), nullptr, 5021, "-6.02dB");
    field->setFont(kNormalFontSmall);
    field->setFontColor(CColor(255, 255, 255, 200));
    field->setTransparency(true);
    page->addView(field);
    auto* version = new CTextLabel(CRect(10, 110, 70, 123), "1.1.7 (x64)");
    version->setFont(kNormalFontSmaller);
    version->setFontColor(kBlackCColor);
    version->setHoriAlign(kLeftText);
    version->setTransparency(true);
    page->addView(version);
    auto* menu = new COptionMenu(CRect(100, 110, 132, 122), nullptr, 27);
    for (const char* entry : {"KNOB", "1/16", "1/8"})
        menu->addEntry(entry);
    menu->setValue(2);
    menu->setFont(kNormalFontVerySmall);
    menu->setFontColor(CColor(0, 0, 0, 230));
    menu->setTransparency(true);
    page->addView(menu);
    auto* opaqueMenu = new COptionMenu(CRect(140, 105, 220, 125), nullptr, 24);
    for (const char* entry : {"XXS", "L", "XTREM"})
        opaqueMenu->addEntry(entry);
    opaqueMenu->setValue(1);
    page->addView(opaqueMenu);

    const std::string path = std::string(DUSKMERE_KIT_RENDER_DIR) + "/kit-controls.png";
    ASSERT_TRUE(frame->saveOffscreenPng(path.c_str()));
    // Spot checks: the lit meter's bottom, its dark top, the switch's on frame, the picture's
    // middle frame and the first knob's pointer at lower left.
    EXPECT_COLOR_NEAR(frame->getOffscreenPixel(245, 105), CColor(65, 250, 0, 255));
    EXPECT_COLOR_NEAR(frame->getOffscreenPixel(245, 12), CColor(100, 63, 90, 255));
    EXPECT_COLOR_NEAR(frame->getOffscreenPixel(285, 40), CColor(250, 200, 0, 255));
    EXPECT_COLOR_NEAR(frame->getOffscreenPixel(350, 30), stripColor(4));
    EXPECT_COLOR_NEAR(frame->getOffscreenPixel(20, 39), kWhiteCColor);
    frame->forget();
    for (CBitmap* bitmap : {background, knobStrip, meterBitmap, switchBitmap, cube})
        bitmap->forget();
}
