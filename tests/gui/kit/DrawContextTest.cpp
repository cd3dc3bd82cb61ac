#include "KitTestSupport.h"

#include "platform/gui/CBitmap.h"
#include "platform/gui/CCairoDrawContext.h"
#include "platform/gui/CFrame.h"
#include "platform/gui/CGraphicsPath.h"
#include "platform/gui/COffscreenContext.h"
#include "platform/gui/CRecordingDrawContext.h"
#include "platform/gui/CViewContainer.h"

#include <cairo.h>
#include <gtest/gtest.h>

namespace
{
constexpr CColor kClear(0, 0, 0, 0);
constexpr CColor kFill(200, 40, 10, 255);
constexpr CColor kStroke(0, 90, 250, 255);

// A view that draws what a test hands it.
struct CProbeView : CView
{
    std::function<void(CDrawContext*, const CRect&)> paint;
    explicit CProbeView(const CRect& size, std::function<void(CDrawContext*, const CRect&)> paint)
        : CView(size), paint(std::move(paint))
    {
    }
    void draw(CDrawContext* context) override { paint(context, getViewSize()); }
};
} // namespace

TEST(OffscreenDrawing, FilledAndStrokedPolygon)
{
    COffscreenContext context(60, 60);
    const CPoint triangle[] = {CPoint(10, 50), CPoint(30, 10), CPoint(50, 50)};
    context.setFillColor(kFill);
    context.setFrameColor(kStroke);
    context.setLineWidth(2);
    context.drawPolygon(triangle, 3, kDrawFilledAndStroked);

    EXPECT_COLOR_NEAR(context.getPixel(30, 35), kFill);   // inside
    EXPECT_COLOR_NEAR(context.getPixel(30, 49), kStroke); // on the base line (49..51)
    EXPECT_COLOR_NEAR(context.getPixel(5, 30), kClear);   // outside, left
    EXPECT_COLOR_NEAR(context.getPixel(30, 5), kClear);   // above the apex
    EXPECT_COLOR_NEAR(context.getPixel(30, 55), kClear);  // below the base

    COffscreenContext filledOnly(60, 60);
    filledOnly.setFillColor(kFill);
    filledOnly.drawPolygon(triangle, 3, kDrawFilled);
    EXPECT_COLOR_NEAR(filledOnly.getPixel(30, 35), kFill);
    EXPECT_COLOR_NEAR(filledOnly.getPixel(30, 50), kClear); // no outline below the base
}

TEST(OffscreenDrawing, GraphicsPathFillAndStroke)
{
    COffscreenContext context(100, 100);
    CGraphicsPath* path = context.createGraphicsPath();
    ASSERT_NE(path, nullptr);
    // A hump: a Bezier arch over a flat base from x 10 to 90, apex near y 25.
    path->beginSubpath(CPoint(10, 80));
    path->addBezierCurve(CPoint(30, 0), CPoint(70, 0), CPoint(90, 80));
    path->closeSubpath();
    context.setFillColor(kFill);
    context.drawGraphicsPath(path, CDrawContext::kPathFilled);
    EXPECT_COLOR_NEAR(context.getPixel(50, 50), kFill);
    EXPECT_COLOR_NEAR(context.getPixel(50, 15), kClear); // above the curve's top (y = 20)
    EXPECT_COLOR_NEAR(context.getPixel(15, 40), kClear); // outside the left flank

    context.clear();
    context.setFrameColor(kStroke);
    context.setLineWidth(4);
    context.drawGraphicsPath(path, CDrawContext::kPathStroked);
    EXPECT_COLOR_NEAR(context.getPixel(50, 50), kClear);  // stroked: the inside stays empty
    EXPECT_COLOR_NEAR(context.getPixel(50, 80), kStroke); // the closing base line
    EXPECT_COLOR_NEAR(context.getPixel(50, 20), kStroke); // the apex of the curve
    path->forget();
}

TEST(OffscreenDrawing, BitmapFrameOfAStripAtAnOffset)
{
    CBitmap* strip = makeStrip(10, 8, 5);
    COffscreenContext context(40, 40);
    // Frame 3 of the strip into (20, 20, 30, 28).
    strip->draw(&context, CRect(20, 20, 30, 28), CPoint(0, 3 * 8));
    EXPECT_COLOR_NEAR(context.getPixel(20, 20), stripColor(3));
    EXPECT_COLOR_NEAR(context.getPixel(29, 27), stripColor(3));
    EXPECT_COLOR_NEAR(context.getPixel(25, 28), kClear); // nothing of frame 4 below the rect
    EXPECT_COLOR_NEAR(context.getPixel(19, 24), kClear);
    strip->forget();
}

TEST(OffscreenDrawing, OneAndTwoPixelLinesCoverWholePixels)
{
    COffscreenContext context(30, 30);
    context.setFrameColor(kStroke);
    context.moveTo(CPoint(10, 5));
    context.lineTo(CPoint(10, 25)); // width 1: exactly column 10
    context.setLineWidth(2);
    context.drawLine(CPoint(20, 5), CPoint(20, 25)); // width 2: columns 19 and 20
    for (int x : {10, 19, 20})
        EXPECT_COLOR_NEAR(context.getPixel(x, 15), kStroke) << "column " << x;
    for (int x : {9, 11, 18, 21})
        EXPECT_COLOR_NEAR(context.getPixel(x, 15), kClear) << "column " << x;
}

TEST(OffscreenDrawing, StringsAreDrawnInsideTheirRectangleAsAligned)
{
    auto inkColumns = [](COffscreenContext& context, int top, int bottom)
    {
        std::vector<int> columns;
        for (int x = 0; x < context.getWidth(); ++x)
            for (int y = top; y < bottom; ++y)
                if (context.getPixel(x, y).alpha > 128)
                {
                    columns.push_back(x);
                    break;
                }
        return columns;
    };
    COffscreenContext context(200, 40);
    context.setFont(kNormalFontSmall);
    context.setFontColor(kBlackCColor);
    context.drawString("Left", CRect(10, 0, 190, 20), kLeftText);
    context.drawString("Right", CRect(10, 20, 190, 40), kRightText);
    const std::vector<int> left = inkColumns(context, 0, 20);
    const std::vector<int> right = inkColumns(context, 20, 40);
    ASSERT_FALSE(left.empty());
    ASSERT_FALSE(right.empty());
    EXPECT_GE(left.front(), 10);
    EXPECT_LE(left.front(), 12);
    EXPECT_LT(left.back(), 40);
    EXPECT_LE(right.back(), 189);
    EXPECT_GE(right.back(), 186);
    // "Right" in Arial 11 is about 25 pixels wide, as the font metrics say.
    const CCoord width = context.getStringWidth("Right");
    EXPECT_GT(width, 18);
    EXPECT_LT(width, 35);
}

// A view's coordinates are its parent's; the context offsets them to the container's place
// and clips each view to its rectangle.
TEST(OffscreenDrawing, ContainersOffsetAndClipTheirChildren)
{
    CFrame* frame = new CFrame(CRect(0, 0, 100, 100), nullptr, nullptr);
    auto* page = new CViewContainer(CRect(40, 30, 90, 90));
    page->setBackgroundColor(kWhiteCColor);
    page->addView(new CProbeView(CRect(5, 5, 15, 15),
                                 [](CDrawContext* context, const CRect&)
                                 {
                                     context->setFillColor(kFill);
                                     context->drawRect(CRect(0, 0, 100, 100),
                                                       kDrawFilled); // far beyond the view
                                 }));
    frame->addView(page);
    frame->renderOffscreen();
    EXPECT_COLOR_NEAR(frame->getOffscreenPixel(45, 35), kFill);
    EXPECT_COLOR_NEAR(frame->getOffscreenPixel(54, 44), kFill);
    EXPECT_COLOR_NEAR(frame->getOffscreenPixel(55, 45), kWhiteCColor); // clipped to the view
    EXPECT_COLOR_NEAR(frame->getOffscreenPixel(44, 34), kWhiteCColor);
    EXPECT_COLOR_NEAR(frame->getOffscreenPixel(20, 20), kBlackCColor); // the frame itself

    CRecordingDrawContext recorder(CRect(0, 0, 100, 100));
    frame->draw(&recorder);
    const std::vector<CDrawCall> rects = recorder.callsOf(CDrawCall::kRect);
    ASSERT_FALSE(rects.empty());
    EXPECT_EQ(rects.back().rect, CRect(0, 0, 100, 100)); // as the view passed it
    EXPECT_EQ(rects.back().offset, CPoint(40, 30));      // placed at the page's corner
    EXPECT_EQ(rects.back().fillColor, kFill);
    frame->forget();
}

TEST(RecordingDrawContext, RecordsExactCoordinatesAndState)
{
    CRecordingDrawContext recorder;
    recorder.setDrawMode(kAntiAliasing);
    recorder.setFrameColor(CColor(1, 2, 3, 4));
    recorder.setLineWidth(2);
    recorder.moveTo(CPoint(350, 144));
    recorder.lineTo(CPoint(350, 74.429893));
    const CPoint tail[] = {CPoint(494, 144), CPoint(552, 89), CPoint(786, 144)};
    recorder.drawPolygon(tail, 3, kDrawFilledAndStroked);
    CGraphicsPath* path = recorder.createGraphicsPath();
    path->beginSubpath(CPoint(1, 2));
    path->addBezierCurve(CPoint(3, 4), CPoint(5, 6), CPoint(7, 8));
    recorder.drawGraphicsPath(path, CDrawContext::kPathStroked);
    path->forget();

    const std::vector<CDrawCall>& calls = recorder.getCalls();
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0].kind, CDrawCall::kLine);
    EXPECT_EQ(calls[0].points, (std::vector<CPoint>{CPoint(350, 144), CPoint(350, 74.429893)}));
    EXPECT_EQ(calls[0].frameColor, CColor(1, 2, 3, 4));
    EXPECT_EQ(calls[0].lineWidth, 2);
    EXPECT_EQ(calls[0].drawMode, kAntiAliasing);
    EXPECT_EQ(calls[1].kind, CDrawCall::kPolygon);
    EXPECT_EQ(calls[1].points, std::vector<CPoint>(tail, tail + 3));
    EXPECT_EQ(calls[1].style, kDrawFilledAndStroked);
    EXPECT_EQ(calls[2].kind, CDrawCall::kPath);
    ASSERT_EQ(calls[2].path.size(), 2u);
    EXPECT_EQ(calls[2].path[1].type, CGraphicsPath::Element::kBezierCurve);
    EXPECT_EQ(calls[2].path[1].points[2], CPoint(7, 8));
    EXPECT_EQ(calls[2].style, CDrawContext::kPathStroked);
}

TEST(DrawContext, WithoutPathSupportCreatesNoPath)
{
    CRecordingDrawContext recorder;
    recorder.setGraphicsPathSupport(false);
    EXPECT_EQ(recorder.createGraphicsPath(), nullptr);
    COffscreenContext offscreen(4, 4);
    offscreen.setGraphicsPathSupport(false);
    EXPECT_EQ(offscreen.createGraphicsPath(), nullptr);
    offscreen.drawGraphicsPath(nullptr); // ignored
}

// A cairo context in its error state (what memory running out inside cairo leaves; a scale by
// zero gives the same here) draws nothing until it is given a fresh one. The
// frame does that before every redraw, so a window that met one failure draws again after it.
void breakContext(cairo_t* cr)
{
    cairo_scale(cr, 0.0, 0.0);
}

class CContextBreaker : public CView
{
public:
    CContextBreaker() : CView(CRect(0, 0, 1, 1)) {}
    void draw(CDrawContext* context) override
    {
        if (breaksLeft-- > 0)
            breakContext(static_cast<CCairoDrawContext*>(context)->getCairo());
    }
    int breaksLeft = 1;
};

TEST(OffscreenDrawing, AContextInItsErrorStateDrawsAgainOnceRecovered)
{
    COffscreenContext context(10, 10);
    breakContext(context.getCairo());
    ASSERT_NE(cairo_status(context.getCairo()), CAIRO_STATUS_SUCCESS);
    context.setFillColor(kRedCColor);
    context.drawRect(CRect(0, 0, 10, 10), kDrawFilled);
    EXPECT_EQ(context.getPixel(5, 5).alpha, 0);
    EXPECT_TRUE(context.recover());
    context.drawRect(CRect(0, 0, 10, 10), kDrawFilled);
    EXPECT_COLOR_NEAR(context.getPixel(5, 5), kRedCColor);

    CFrame* frame = new CFrame(CRect(0, 0, 20, 20), nullptr, nullptr);
    frame->addView(new CContextBreaker);
    CBitmap* red = makeBitmap(20, 20, [](int, int) { return kRedCColor; });
    auto* page = new CViewContainer(CRect(0, 0, 20, 20), red);
    red->forget();
    frame->addView(page);
    frame->renderOffscreen(); // broken before the page is drawn
    EXPECT_NE(frame->getOffscreenPixel(10, 10), kRedCColor);
    frame->renderOffscreen();
    EXPECT_COLOR_NEAR(frame->getOffscreenPixel(10, 10), kRedCColor);
    frame->forget();
}
