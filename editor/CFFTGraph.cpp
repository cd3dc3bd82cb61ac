#include "editor/CFFTGraph.h"

#include "platform/gui/CDrawContext.h"
#include "platform/gui/CGraphicsPath.h"

#include <algorithm>
#include <cstring>

namespace
{
// The analyser's span of decibels from the bottom of the view to its top.
constexpr double kRangeDb = 140.0;
constexpr uint8_t kCurveFrameAlpha = 160;
constexpr uint8_t kCurveFillAlpha = 70;
const CColor kGridColor(0, 0, 0, 255);

CColor withAlpha(CColor color, uint8_t alpha)
{
    color.alpha = alpha;
    return color;
}

CPoint scaled(const CPoint& p, double divisor)
{
    return CPoint(p.x / divisor, p.y / divisor);
}

template <typename T> std::unique_ptr<T[]> copyOf(const std::unique_ptr<T[]>& source, int n)
{
    std::unique_ptr<T[]> copy(new T[n]);
    std::copy(source.get(), source.get() + n, copy.get());
    return copy;
}
} // namespace

CFFTGraph::CFFTGraph(const CRect& size, CControlListener* listener, const CColor& color)
    : CControl(size, listener, -1, nullptr)
{
    setTransparency(true);
    analyser.reset(new CRealFFT(kRangeDb));
    curveColor = color;
    magnitudes.reset(new float[kSpectrumPoints]);
    samples.reset(new float[kFftSize]);
    freqs.reset(new double[kSpectrumPoints]);
    points.reset(new CPoint[kSpectrumPoints]);
    std::fill(samples.get(), samples.get() + kFftSize, 0.0f);
    for (int j = 0; j < kSpectrumGridColumns; ++j)
        gridX[j] = spectrumGridX(j, size.left, size.right);
    for (int i = 0; i < kSpectrumPoints; ++i)
    {
        freqs[i] = spectrumPointFrequency(i);
        points[i].x = spectrumAxisX(freqs[i] / 20.0, size.left, size.right);
        magnitudes[i] = 0.0f;
    }
    for (int i = 0; i < kSpectrumPoints; ++i)
        points[i].y = size.bottom - 1;
}

CFFTGraph::CFFTGraph(const CFFTGraph& other)
    : CControl(other), samples(copyOf(other.samples, kFftSize)), analyser(new CRealFFT(kRangeDb)),
      curveColor(other.curveColor), fftSize(other.fftSize),
      magnitudes(copyOf(other.magnitudes, kSpectrumPoints)),
      points(copyOf(other.points, kSpectrumPoints)), freqs(copyOf(other.freqs, kSpectrumPoints)),
      showGrid(other.showGrid)
{
    std::memcpy(gridX, other.gridX, sizeof gridX);
}

CFFTGraph::~CFFTGraph() = default;

bool CFFTGraph::isTypeOf(const char* name) const
{
    return (name && std::strcmp(name, "CFFTGraph") == 0) || CControl::isTypeOf(name);
}

CView* CFFTGraph::newCopy() const
{
    return new CFFTGraph(*this);
}

void CFFTGraph::setSamples(const float* source)
{
    std::copy(source, source + kFftSize, samples.get());
}

void CFFTGraph::draw(CDrawContext* context)
{
    const CRect& r = getViewSize();
    const double height = r.bottom - r.top;
    const int32_t n = static_cast<int32_t>(fftSize * 0.5);

    context->setDrawMode(kAntiAliasing);
    context->setFrameColor(withAlpha(curveColor, kCurveFrameAlpha));
    context->setFillColor(withAlpha(curveColor, kCurveFillAlpha));
    context->setLineWidth(1);

    analyser->getSpectrumDb(magnitudes.get(), samples.get());
    const int32_t fall = spectrumFall(height);
    for (int32_t i = 0; i < n; ++i)
        points[i].y = spectrumPointY(points[i].y, magnitudes[i], r.bottom, height, fall);

    if (CGraphicsPath* path = context->createGraphicsPath())
    {
        addCurve(path, r, n);
        context->drawGraphicsPath(path, CDrawContext::kPathFilled);
        context->drawGraphicsPath(path, CDrawContext::kPathStroked);
        path->forget();
    }

    if (showGrid)
    {
        context->setFrameColor(kGridColor);
        for (int i = 1; i <= kSpectrumGridRows; ++i)
        {
            const double y = spectrumGridY(i, r.top, r.bottom);
            context->moveTo(CPoint(r.left, y));
            context->lineTo(CPoint(r.right, y));
        }
        for (int32_t x : gridX)
        {
            context->moveTo(CPoint(x, r.top));
            context->lineTo(CPoint(x, r.bottom));
        }
    }

    setDirty(false);
}

// The smoothed curve as one closed outline that runs one pixel beyond each side and two below
// the bottom, so neither its fill nor its stroke shows an edge inside the view. Each segment
// is a cubic Bezier whose control points lie a third of the point's tangent (half the span to
// its neighbours) away; the last point has no tangent of its own, so the last segment's second
// control point lies half way between its first and the end.
void CFFTGraph::addCurve(CGraphicsPath* path, const CRect& r, int32_t n) const
{
    const CPoint* p = points.get();
    auto tangent = [p, n](int32_t i)
    {
        if (i == 0)
            return scaled(p[1] - p[0], 2);
        if (i == n - 2)
            return scaled(p[n - 1] - p[n - 2], 2);
        return scaled(p[i + 1] - p[i - 1], 2);
    };

    path->beginSubpath(CPoint(r.left - 1, r.bottom + 2));
    path->addLine(CPoint(r.left - 1, p[0].y));
    path->addLine(p[0]);
    CPoint t = tangent(0);
    for (int32_t i = 0; i < n - 1; ++i)
    {
        const CPoint c1 = p[i] + scaled(t, 3);
        CPoint c2;
        if (i < n - 2)
        {
            t = tangent(i + 1);
            c2 = p[i + 1] - scaled(t, 3);
        }
        else
            c2 = p[n - 1] - scaled(p[n - 1] - c1, 2);
        path->addBezierCurve(c1, c2, p[i + 1]);
    }
    path->addLine(CPoint(r.right + 1, p[n - 1].y));
    path->addLine(CPoint(r.right + 1, r.bottom + 2));
    path->closeSubpath();
}
