#include "editor/CFFTGraph.h"

#include "platform/gui/CGraphicsPath.h"
#include "platform/gui/CRecordingDrawContext.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

namespace
{
// Both spectrum views' rectangle on the workshop strip: 391 x 95 pixels.
const CRect kGraphRect(503, 395, 894, 490);
const CColor kRed(255, 0, 0, 255);

// A cosine of amplitude 1 with `cycles` whole cycles in the block: all its energy in one bin,
// whose level is about 0.6896 (y 423 in the editor's view).
std::vector<float> cosine(int cycles)
{
    std::vector<float> block(CFFTGraph::kFftSize);
    for (int t = 0; t < CFFTGraph::kFftSize; ++t)
        block[t] = static_cast<float>(std::cos(2.0 * M_PI * cycles * t / CFFTGraph::kFftSize));
    return block;
}

struct GraphFixture : ::testing::Test
{
    explicit GraphFixture(const CRect& rect = kGraphRect)
        : graph(new CFFTGraph(rect, nullptr, kRed))
    {
    }
    ~GraphFixture() override { graph->forget(); }

    std::vector<CDrawCall> draw(bool withPaths = true)
    {
        CRecordingDrawContext context;
        context.setGraphicsPathSupport(withPaths);
        graph->draw(&context);
        return context.getCalls();
    }

    CFFTGraph* graph;
};

TEST_F(GraphFixture, StartsFlatOnALogarithmicAxisWithItsGrid)
{
    EXPECT_EQ(graph->points[0].x, 503);
    EXPECT_EQ(graph->points[511].x, 894);
    std::set<double> columns;
    for (int i = 0; i < kSpectrumPoints; ++i)
    {
        columns.insert(graph->points[i].x);
        EXPECT_EQ(graph->points[i].y, 489) << i;
        EXPECT_EQ(graph->freqs[i], spectrumPointFrequency(i)) << i;
    }
    EXPECT_EQ(columns.size(), 182u);
    const int32_t gridX[kSpectrumGridColumns] = {554, 594, 633, 685, 724, 763, 815, 854};
    for (int j = 0; j < kSpectrumGridColumns; ++j)
        EXPECT_EQ(graph->gridX[j], gridX[j]) << j;
    for (int t = 0; t < CFFTGraph::kFftSize; ++t)
        ASSERT_EQ(graph->samples[t], 0.0f) << t;
    EXPECT_TRUE(graph->showGrid);
    EXPECT_TRUE(graph->getTransparency());
    EXPECT_EQ(graph->getTag(), -1);
}

TEST_F(GraphFixture, DrawsAClosedOutlineBeyondTheEdgesFilledThenStrokedThenTheGrid)
{
    const std::vector<CDrawCall> calls = draw(); // zero samples: every point at 489
    ASSERT_EQ(calls.size(), 2u + 7u + 8u);
    for (int i = 0; i < 2; ++i)
    {
        ASSERT_EQ(calls[i].kind, CDrawCall::kPath);
        EXPECT_EQ(calls[i].fillColor, CColor(255, 0, 0, 70));
        EXPECT_EQ(calls[i].frameColor, CColor(255, 0, 0, 160));
        EXPECT_EQ(calls[i].lineWidth, 1);
        EXPECT_EQ(calls[i].drawMode, kAntiAliasing);
    }
    EXPECT_EQ(calls[0].style, CDrawContext::kPathFilled);
    EXPECT_EQ(calls[1].style, CDrawContext::kPathStroked);

    const std::vector<CGraphicsPath::Element>& path = calls[0].path;
    ASSERT_EQ(path.size(), 3u + 511u + 3u);
    using E = CGraphicsPath::Element;
    EXPECT_EQ(path[0].type, E::kBeginSubpath);
    EXPECT_EQ(path[0].points[0], CPoint(502, 492));
    EXPECT_EQ(path[1].type, E::kLine);
    EXPECT_EQ(path[1].points[0], CPoint(502, 489));
    EXPECT_EQ(path[2].points[0], CPoint(503, 489));
    for (int i = 1; i < kSpectrumPoints; ++i)
    {
        ASSERT_EQ(path[2 + i].type, E::kBezierCurve) << i;
        EXPECT_EQ(path[2 + i].points[2], graph->points[i]) << i;
    }
    EXPECT_EQ(path[514].type, E::kLine);
    EXPECT_EQ(path[514].points[0], CPoint(895, 489));
    EXPECT_EQ(path[515].points[0], CPoint(895, 492));
    EXPECT_EQ(path[516].type, E::kCloseSubpath);
    EXPECT_EQ(calls[1].path.size(), path.size());

    const double rows[7] = {408, 422, 435, 449, 462, 476, 490};
    for (int i = 0; i < 7; ++i)
    {
        const CDrawCall& line = calls[2 + i];
        ASSERT_EQ(line.kind, CDrawCall::kLine);
        EXPECT_EQ(line.points[0], CPoint(503, rows[i]));
        EXPECT_EQ(line.points[1], CPoint(894, rows[i]));
        EXPECT_EQ(line.frameColor, CColor(0, 0, 0, 255));
    }
    for (int j = 0; j < 8; ++j)
    {
        const CDrawCall& line = calls[9 + j];
        ASSERT_EQ(line.kind, CDrawCall::kLine);
        EXPECT_EQ(line.points[0], CPoint(graph->gridX[j], 395));
        EXPECT_EQ(line.points[1], CPoint(graph->gridX[j], 490));
    }
    EXPECT_FALSE(graph->isDirty());
}

TEST_F(GraphFixture, SegmentsUseTheNeighboursTangentsAndTheLastOneItsOwnRule)
{
    // A zigzag 80 px above the bottom: with zero samples every point sinks by the fall of 9.
    for (int i = 0; i < kSpectrumPoints; ++i)
        graph->points[i].y = 400 + 10 * (i % 3);
    const std::vector<CGraphicsPath::Element> path = draw()[0].path;
    const CPoint* p = graph->points.get();
    EXPECT_EQ(p[0].y, 409);
    EXPECT_EQ(p[4].y, 419);

    auto near = [](const CPoint& a, const CPoint& b)
    { return std::fabs(a.x - b.x) < 1e-9 && std::fabs(a.y - b.y) < 1e-9; };
    auto tangent = [p](int prev, int next)
    { return CPoint((p[next].x - p[prev].x) / 2, (p[next].y - p[prev].y) / 2); };
    auto plus = [](const CPoint& a, const CPoint& t)
    { return CPoint(a.x + t.x / 3, a.y + t.y / 3); };
    auto minus = [](const CPoint& a, const CPoint& t)
    { return CPoint(a.x - t.x / 3, a.y - t.y / 3); };
    const int n = kSpectrumPoints;
    struct Segment
    {
        int i;
        CPoint c1, c2;
    } const segments[] = {
        {0, plus(p[0], tangent(0, 1)), minus(p[1], tangent(0, 2))},
        {200, plus(p[200], tangent(199, 201)), minus(p[201], tangent(200, 202))},
        {n - 3, plus(p[n - 3], tangent(n - 4, n - 2)), minus(p[n - 2], tangent(n - 2, n - 1))},
    };
    for (const Segment& s : segments)
    {
        const CGraphicsPath::Element& e = path[3 + s.i];
        EXPECT_TRUE(near(e.points[0], s.c1)) << "segment " << s.i;
        EXPECT_TRUE(near(e.points[1], s.c2)) << "segment " << s.i;
    }
    // The last segment: the second control point half way from the first to the end.
    const CGraphicsPath::Element& last = path[3 + n - 2];
    const CPoint c1 = plus(p[n - 2], tangent(n - 2, n - 1));
    EXPECT_TRUE(near(last.points[0], c1));
    EXPECT_TRUE(near(last.points[1], CPoint((c1.x + p[n - 1].x) / 2, (c1.y + p[n - 1].y) / 2)));
}

TEST_F(GraphFixture, APeakRisesAtOnceAndSinksByNinePixelsPerDraw)
{
    const std::vector<float> peak = cosine(100);
    graph->setSamples(peak.data());
    draw();
    EXPECT_EQ(graph->points[100].y, 423);
    EXPECT_EQ(graph->points[99].y, 489);
    EXPECT_EQ(graph->points[101].y, 489);

    const std::vector<float> silence(CFFTGraph::kFftSize, 0.0f);
    graph->setSamples(silence.data());
    for (double y : {432, 441, 450, 459, 468, 477, 486, 489, 489})
    {
        draw();
        EXPECT_EQ(graph->points[100].y, y);
    }
    // Repeated draws of the same samples keep the level.
    graph->setSamples(peak.data());
    draw();
    draw();
    EXPECT_EQ(graph->points[100].y, 423);
}

TEST_F(GraphFixture, WithoutPathsOnlyTheGridIsDrawnAndThePointsStillMove)
{
    const std::vector<float> peak = cosine(37);
    graph->setSamples(peak.data());
    const std::vector<CDrawCall> calls = draw(false);
    ASSERT_EQ(calls.size(), 15u);
    for (const CDrawCall& call : calls)
        EXPECT_EQ(call.kind, CDrawCall::kLine);
    EXPECT_EQ(graph->points[37].y, 423);
}

struct SmallGraphFixture : GraphFixture
{
    SmallGraphFixture() : GraphFixture(CRect(0, 0, 100, 5)) {}
};

TEST_F(SmallGraphFixture, AFivePixelViewSinksOnePixelPerDraw)
{
    EXPECT_EQ(graph->points[10].y, 4);
    const std::vector<float> peak = cosine(10);
    graph->setSamples(peak.data());
    draw();
    EXPECT_EQ(graph->points[10].y, 0); // 5 - 0.6896 * 5 - 1, truncated
    const std::vector<float> silence(CFFTGraph::kFftSize, 0.0f);
    graph->setSamples(silence.data());
    for (double y : {1, 2, 3, 4, 4})
    {
        draw();
        EXPECT_EQ(graph->points[10].y, y);
    }
}

TEST(FFTGraph, CopyOwnsItsStorageAndOutlivesItsSource)
{
    CFFTGraph* source = new CFFTGraph(kGraphRect, nullptr, CColor(0, 0, 183, 255));
    const std::vector<float> peak = cosine(64);
    source->setSamples(peak.data());
    CRecordingDrawContext context;
    source->draw(&context);

    CView* view = source->newCopy();
    ASSERT_TRUE(view->isTypeOf("CFFTGraph"));
    CFFTGraph* copy = static_cast<CFFTGraph*>(view);
    EXPECT_NE(copy->samples.get(), source->samples.get());
    EXPECT_NE(copy->magnitudes.get(), source->magnitudes.get());
    EXPECT_NE(copy->points.get(), source->points.get());
    EXPECT_NE(copy->freqs.get(), source->freqs.get());
    EXPECT_NE(copy->analyser.get(), source->analyser.get());
    EXPECT_EQ(copy->samples[5], source->samples[5]);
    EXPECT_EQ(copy->points[64], source->points[64]);
    EXPECT_EQ(copy->magnitudes[64], source->magnitudes[64]);
    EXPECT_EQ(copy->freqs[300], source->freqs[300]);
    EXPECT_EQ(copy->curveColor, CColor(0, 0, 183, 255));
    EXPECT_EQ(copy->getViewSize(), kGraphRect);
    for (int j = 0; j < kSpectrumGridColumns; ++j)
        EXPECT_EQ(copy->gridX[j], source->gridX[j]);

    // Silence in the source leaves the copy's samples and curve alone.
    const std::vector<float> silence(CFFTGraph::kFftSize, 0.0f);
    source->setSamples(silence.data());
    source->draw(&context);
    EXPECT_EQ(source->points[64].y, 432);
    EXPECT_EQ(copy->samples[0], 1.0f);
    EXPECT_EQ(copy->points[64].y, 423);

    // Each frees only its own: the copy still draws after the source is gone.
    source->forget();
    copy->draw(&context);
    EXPECT_EQ(copy->points[64].y, 423);
    copy->forget();
}

TEST(FFTGraph, KnowsItsTypeNames)
{
    CFFTGraph* graph = new CFFTGraph(kGraphRect, nullptr, kRed);
    for (const char* name : {"CFFTGraph", "CControl", "CView", "CBaseObject"})
        EXPECT_TRUE(graph->isTypeOf(name)) << name;
    for (const char* name : {"CReverbCurve", "CKnob", ""})
        EXPECT_FALSE(graph->isTypeOf(name)) << name;
    graph->forget();
}
} // namespace
