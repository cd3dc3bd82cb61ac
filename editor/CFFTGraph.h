#pragma once

#include "dsp/CRealFFT.h"
#include "editor/SpectrumGeometry.h"
#include "platform/gui/CColor.h"
#include "platform/gui/CControl.h"

#include <cstdint>
#include <memory>

class CGraphicsPath;

// The magnitude spectrum of the last 1024 samples handed to the view: a filled, smoothed curve
// over a logarithmic axis from 20 Hz at the left edge to 20 kHz at the right edge, with a grid
// on top. Every draw analyses the current samples with the view's own analyser and moves each
// point toward its level: up at once, down by at most a tenth of the height per draw, so a
// spectrum that fades sinks smoothly. It only draws: it takes no input and never calls its
// listener. Editor thread only.
class CFFTGraph : public CControl
{
public:
    // Samples per analysis; the curve has half as many points.
    static constexpr int32_t kFftSize = CRealFFT::kPoints;

    // Allocates the analyser and the arrays, and computes the axis and the grid from `size`
    // once. The view is transparent, every sample 0 and every point on the line bottom - 1.
    CFFTGraph(const CRect& size, CControlListener* listener, const CColor& color);
    // The copy gets arrays and an analyser of its own, with the same contents. Allocates.
    CFFTGraph(const CFFTGraph& other);
    ~CFFTGraph() override;

    bool isTypeOf(const char* name) const override;
    // A new view made by the copy constructor (one reference, no parent). Allocates.
    CView* newCopy() const override;
    // Analyses the samples, moves the points and draws the curve and the grid. Allocates only
    // the path that the context makes (the context may make none: then only the grid shows).
    void draw(CDrawContext* context) override;

    // Copies kFftSize samples for the next draws. Allocates nothing; does not redraw (the
    // caller invalidates).
    void setSamples(const float* source);

    std::unique_ptr<float[]> samples;   // kFftSize time samples to analyse
    std::unique_ptr<CRealFFT> analyser; // 140 dB range
    CColor curveColor;                  // its alpha is not used
    int32_t fftSize = kFftSize;
    std::unique_ptr<float[]> magnitudes; // the analyser's levels, one per point
    std::unique_ptr<CPoint[]> points;    // x fixed by the axis, y following the levels
    std::unique_ptr<double[]> freqs;     // Hz that each point stands for
    int32_t gridX[kSpectrumGridColumns] = {};
    bool showGrid = true;

private:
    void addCurve(CGraphicsPath* path, const CRect& r, int32_t n) const;
};
