#include "KitTestSupport.h"

#include "platform/gui/CAnimKnob.h"
#include "platform/gui/CBitmap.h"
#include "platform/gui/CFrame.h"
#include "platform/gui/COptionMenu.h"
#include "platform/gui/CRecordingDrawContext.h"
#include "platform/gui/CTextEdit.h"
#include "platform/gui/CViewContainer.h"
#include "platform/gui/CVuMeter.h"

#include <gtest/gtest.h>

#include <map>

namespace
{
// Counts how often each view is destroyed.
std::map<int, int> destroyed;

template <class Base> struct CCounted : Base
{
    int id;
    template <class... Args> CCounted(int id, Args&&... args) : Base(args...), id(id) {}
    ~CCounted() override { ++destroyed[id]; }
};

// Fills its rectangle with one colour.
struct CSwatch : CView
{
    CColor color;
    int draws = 0;
    CSwatch(const CRect& size, const CColor& color) : CView(size), color(color) {}
    void draw(CDrawContext* context) override
    {
        ++draws;
        context->setFillColor(color);
        context->drawRect(getViewSize(), kDrawFilled);
        setDirty(false);
    }
};
} // namespace

TEST(ViewTree, ReleasingTheFrameReleasesEveryViewOnceWithItsBitmapsAndFonts)
{
    destroyed.clear();
    CBitmap* strip = makeStrip(4, 10, 50);
    CFontDesc* bold = new CFontDesc("Arial", 14, kBoldFace);
    const int fontReferences = kNormalFontSmall->getNbReference();
    {
        CFrame* frame = new CCounted<CFrame>(0, CRect(0, 0, 200, 200), nullptr, nullptr);
        auto* page = new CCounted<CViewContainer>(1, CRect(0, 0, 200, 200), strip);
        auto* cover = new CCounted<CViewContainer>(2, CRect(0, 100, 200, 200), strip);
        frame->addView(page);
        frame->addView(cover);
        for (int i = 0; i < 3; ++i)
            page->addView(
                new CCounted<CAnimKnob>(10 + i, CRect(0, 0, 4, 10), nullptr, i, 1000, 10, strip));
        auto* label = new CCounted<CTextEdit>(20, CRect(0, 0, 50, 10), nullptr, 5000, "x");
        label->setFont(kNormalFontSmall);
        page->addView(label);
        auto* menu = new CCounted<COptionMenu>(21, CRect(0, 0, 50, 10), nullptr, 2008);
        menu->setFont(bold);
        auto* submenu = new CCounted<COptionMenu>(22, CRect(0, 0, 50, 10), nullptr, 3000);
        submenu->addEntry("Studio A");
        menu->addEntry(submenu, "Classic Spaces");
        submenu->forget(); // the entry holds it now
        page->addView(menu);
        cover->addView(new CCounted<CVuMeter>(23, CRect(0, 0, 12, 98), strip, nullptr, 98));
        EXPECT_EQ(strip->getNbReference(), 1 + 2 + 3 + 1);
        frame->renderOffscreen();
        frame->forget();
    }
    const std::map<int, int> once = {{0, 1},  {1, 1},  {2, 1},  {10, 1}, {11, 1},
                                     {12, 1}, {20, 1}, {21, 1}, {22, 1}, {23, 1}};
    EXPECT_EQ(destroyed, once);
    EXPECT_EQ(strip->getNbReference(), 1);
    EXPECT_EQ(bold->getNbReference(), 1);
    EXPECT_EQ(kNormalFontSmall->getNbReference(), fontReferences);
    strip->forget();
    bold->forget();
}

TEST(ViewTree, LaterViewsDrawOverEarlierOnesAndHiddenOnesNotAtAll)
{
    CFrame* frame = new CFrame(CRect(0, 0, 100, 100), nullptr, nullptr);
    auto* below = new CSwatch(CRect(10, 10, 60, 60), kRedCColor);
    auto* above = new CSwatch(CRect(40, 40, 90, 90), kBlueCColor);
    frame->addView(below);
    frame->addView(above);
    frame->renderOffscreen();
    EXPECT_COLOR_NEAR(frame->getOffscreenPixel(20, 20), kRedCColor);
    EXPECT_COLOR_NEAR(frame->getOffscreenPixel(50, 50), kBlueCColor);

    above->setVisible(false);
    frame->idle();
    EXPECT_FALSE(above->isVisible());
    EXPECT_COLOR_NEAR(frame->getOffscreenPixel(50, 50), kRedCColor);
    EXPECT_COLOR_NEAR(frame->getOffscreenPixel(80, 80), kBlackCColor);

    // Alpha 0 hides a view just as well; a partial alpha blends it.
    above->setVisible(true);
    above->setAlphaValue(0.f);
    EXPECT_FALSE(above->isVisible());
    frame->idle();
    EXPECT_COLOR_NEAR(frame->getOffscreenPixel(50, 50), kRedCColor);
    above->setAlphaValue(0.5f);
    frame->idle();
    EXPECT_COLOR_NEAR(frame->getOffscreenPixel(80, 80), CColor(0, 0, 128, 255));
    frame->forget();
}

TEST(ViewTree, IdleRedrawsOnlyWhatIsDirtyOrInvalidated)
{
    CFrame* frame = new CFrame(CRect(0, 0, 300, 100), nullptr, nullptr);
    auto* left = new CSwatch(CRect(0, 0, 100, 100), kRedCColor);
    auto* right = new CSwatch(CRect(200, 0, 300, 100), kGreenCColor);
    frame->addView(left);
    frame->addView(right);
    frame->idle();
    EXPECT_EQ(left->draws, 1);
    EXPECT_EQ(right->draws, 1);

    frame->idle(); // nothing changed
    EXPECT_EQ(left->draws, 1);

    right->color = kBlueCColor;
    right->invalid();
    frame->idle();
    EXPECT_EQ(left->draws, 1);
    EXPECT_EQ(right->draws, 2);
    EXPECT_COLOR_NEAR(frame->getOffscreenPixel(250, 50), kBlueCColor);

    left->color = kWhiteCColor;
    left->setDirty();
    frame->idle();
    EXPECT_EQ(left->draws, 2);
    EXPECT_EQ(right->draws, 2);
    EXPECT_COLOR_NEAR(frame->getOffscreenPixel(50, 50), kWhiteCColor);
    frame->forget();
}

TEST(ViewTree, ControlsAreDirtyWhileTheirValueDiffersFromTheDrawnOne)
{
    CFrame* frame = new CFrame(CRect(0, 0, 100, 100), nullptr, nullptr);
    CBitmap* strip = makeStrip(40, 39, 50);
    auto* knob = new CAnimKnob(CRect(10, 10, 50, 49), nullptr, 0, 1000, 39, strip);
    frame->addView(knob);
    frame->idle();
    EXPECT_FALSE(knob->isDirty());
    knob->setValue(1.f); // no invalid(): the frame still notices
    EXPECT_TRUE(knob->isDirty());
    frame->idle();
    EXPECT_FALSE(knob->isDirty());
    EXPECT_COLOR_NEAR(frame->getOffscreenPixel(30, 30), stripColor(49));
    frame->forget();
    strip->forget();
}

TEST(ViewTree, TypesAndCopies)
{
    CBitmap* strip = makeStrip(4, 39, 50);
    CListenerLog log;
    auto* knob = new CAnimKnob(CRect(1, 2, 3, 4), &log, 17, 1000, 39, strip);
    knob->setValue(0.25f);
    for (const char* name : {"CAnimKnob", "CKnob", "CControl", "CView", "CBaseObject"})
        EXPECT_TRUE(knob->isTypeOf(name)) << name;
    EXPECT_FALSE(knob->isTypeOf("CViewContainer"));

    CView* copy = knob->newCopy();
    auto* knobCopy = dynamic_cast<CAnimKnob*>(copy);
    ASSERT_NE(knobCopy, nullptr);
    EXPECT_EQ(knobCopy->getTag(), 17);
    EXPECT_EQ(knobCopy->getValue(), 0.25f);
    EXPECT_EQ(knobCopy->getNumSubPixmaps(), 50);
    EXPECT_EQ(knobCopy->getNbReference(), 1);
    EXPECT_EQ(strip->getNbReference(), 3); // the test, the knob and its copy
    copy->forget();
    knob->forget();
    EXPECT_EQ(strip->getNbReference(), 1);
    strip->forget();
}

TEST(ViewTree, AViewHasOneParent)
{
    auto* first = new CViewContainer(CRect(0, 0, 10, 10));
    auto* second = new CViewContainer(CRect(0, 0, 10, 10));
    auto* view = new CView(CRect(0, 0, 5, 5));
    EXPECT_TRUE(first->addView(view));
    EXPECT_FALSE(second->addView(view));
    EXPECT_FALSE(first->addView(first));
    EXPECT_FALSE(first->addView(nullptr));
    EXPECT_EQ(first->getNbViews(), 1);
    view->remember();
    EXPECT_TRUE(first->removeView(view));
    EXPECT_EQ(view->getParentView(), nullptr);
    EXPECT_EQ(view->getNbReference(), 1);
    EXPECT_TRUE(second->addView(view));
    first->forget();
    second->forget();
}
