#include "editor/CReverbCurve.h"

#include "platform/gui/CRecordingDrawContext.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>

namespace
{
// The curve's rectangle in the editor window: 292 x 110 pixels.
const CRect kCurveRect(348, 34, 640, 144);

// y where a tap line of gain 0.4 (ER-Level 1) ends.
constexpr double kTapTopAtErLevel1 = 74.42989349365234;

struct CurveFixture : ::testing::Test
{
    CurveFixture() : curve(new CReverbCurve(kCurveRect, nullptr, -1, nullptr))
    {
        // Left taps at 0 and 500 ms, right taps at 0 and 500 ms; tap 0 has gain 0.4, the
        // others 0 (a setting of 0 from tap 1 on). Tail: LR-PDLay 0.5 with LR-Sync off, level 1.
        const double seconds[kCurveTaps] = {0.0, 0.5, 0.0, 0.0, 0.0, 0.0};
        const float settings[kCurveTaps] = {1, 0, 1, 1, 1, 1};
        curve->setEarlyTaps(seconds, seconds, 1.0f, 1.0f, settings);
        curve->setTail(curveTailStartFromKnob(0.5f), 1.0f);
    }
    ~CurveFixture() override { curve->forget(); }

    std::vector<CDrawCall> draw()
    {
        CRecordingDrawContext context;
        curve->draw(&context);
        return context.getCalls();
    }

    CReverbCurve* curve;
};

TEST_F(CurveFixture, DrawsBlackLeftAndGreyRightTapLinesAtTheirTimesAndGains)
{
    const std::vector<CDrawCall> calls = draw();
    ASSERT_EQ(calls.size(), 13u);
    const CColor black(0, 0, 0, 255), grey(70, 70, 70, 255);
    struct Line
    {
        double x, topY;
        CColor color;
    } const expected[12] = {
        {350, kTapTopAtErLevel1, black},
        {349, kTapTopAtErLevel1, grey}, // tap 0 at 0 ms
        {642, 144, black},
        {641, 144, grey}, // tap 1 at 500 ms, gain 0: no length
        {642, 144, black},
        {641, 144, grey},
        {642, 144, black},
        {641, 144, grey},
        {642, 144, black},
        {641, 144, grey},
        {642, 144, black},
        {641, 144, grey},
    };
    for (int i = 0; i < 12; ++i)
    {
        const CDrawCall& call = calls[i];
        ASSERT_EQ(call.kind, CDrawCall::kLine) << i;
        EXPECT_EQ(call.points[0], CPoint(expected[i].x, 144)) << i;
        EXPECT_EQ(call.points[1], CPoint(expected[i].x, expected[i].topY)) << i;
        EXPECT_EQ(call.frameColor, expected[i].color) << i;
        EXPECT_EQ(call.lineWidth, 2) << i;
        EXPECT_EQ(call.drawMode, kAntiAliasing) << i;
    }
}

TEST_F(CurveFixture, DrawsTheTailAsAFilledAndFramedTriangleLast)
{
    const std::vector<CDrawCall> calls = draw();
    const CDrawCall& tail = calls.back();
    ASSERT_EQ(tail.kind, CDrawCall::kPolygon);
    const std::vector<CPoint> triangle = {CPoint(494, 144), CPoint(552, 89), CPoint(786, 144)};
    EXPECT_EQ(tail.points, triangle);
    EXPECT_EQ(tail.style, kDrawFilledAndStroked);
    EXPECT_EQ(tail.frameColor, CColor(255, 255, 255, 180));
    EXPECT_EQ(tail.fillColor, CColor(255, 255, 255, 120));
    EXPECT_EQ(tail.lineWidth, 2);
    EXPECT_FALSE(curve->isDirty());
}

TEST_F(CurveFixture, TailShowsForAnyPositiveLevelOnly)
{
    struct Case
    {
        float level;
        bool drawn;
    } const cases[] = {{0.0f, false}, {NAN, false}, {FLT_TRUE_MIN, true}, {1e-6f, true}};
    for (const Case& c : cases)
    {
        curve->setTail(250, c.level);
        const std::vector<CDrawCall> calls = draw();
        const bool drawn = calls.back().kind == CDrawCall::kPolygon;
        EXPECT_EQ(drawn, c.drawn) << c.level;
        if (drawn)
        {
            EXPECT_EQ(calls.back().points[1].y, 143) << c.level;
        }
    }
}

TEST_F(CurveFixture, BrokenGainsDrawLinesOfNoLength)
{
    const double seconds[kCurveTaps] = {};
    const float settings[kCurveTaps] = {1, -1, 1, 1, 1, 1};
    curve->setEarlyTaps(seconds, seconds, NAN, 1.0f, settings);
    for (const CDrawCall& call : draw())
    {
        if (call.kind == CDrawCall::kLine)
        {
            EXPECT_EQ(call.points[1].y, 144);
        }
    }
    curve->setEarlyTaps(seconds, seconds, 1.0f, 1.0f, settings); // tap 1 onwards negative
    const std::vector<CDrawCall> calls = draw();
    EXPECT_EQ(calls[2].points[1].y, 144);
}

TEST_F(CurveFixture, CopyHasTheSameRectangleAndFieldsAndDrawsTheSame)
{
    CView* copy = curve->newCopy();
    ASSERT_TRUE(copy->isTypeOf("CReverbCurve"));
    EXPECT_EQ(copy->getViewSize(), kCurveRect);
    CRecordingDrawContext original, copied;
    curve->draw(&original);
    copy->draw(&copied);
    ASSERT_EQ(copied.getCalls().size(), original.getCalls().size());
    for (size_t i = 0; i < original.getCalls().size(); ++i)
    {
        EXPECT_EQ(copied.getCalls()[i].points, original.getCalls()[i].points) << i;
        EXPECT_EQ(copied.getCalls()[i].frameColor, original.getCalls()[i].frameColor) << i;
    }
    copy->forget();
}

TEST(ReverbCurve, KnowsItsTypeNames)
{
    CReverbCurve* curve = new CReverbCurve(kCurveRect, nullptr, -1, nullptr);
    for (const char* name : {"CReverbCurve", "CControl", "CView", "CBaseObject"})
        EXPECT_TRUE(curve->isTypeOf(name)) << name;
    for (const char* name :
         {"CFFTGraph", "CViewContainer", "", "creverbcurve", static_cast<const char*>(nullptr)})
        EXPECT_FALSE(curve->isTypeOf(name)) << name;
    curve->forget();
}
} // namespace
