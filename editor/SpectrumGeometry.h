#pragma once

#include "dsp/CRealFFT.h"
#include "resources/WindowLayout.h"

#include <cstdint>

// The arithmetic of the spectrum view: its logarithmic frequency axis from 20 Hz at the left
// edge to 20 kHz at the right edge, the grid, and how a curve point follows its level (rising at
// once, sinking by a limited step per draw). Kept apart from the view so that each rounding step
// can be checked on its own. Editor thread (any thread would do); nothing here allocates.

// Points of the curve: the lower half of the transform.
constexpr int kSpectrumPoints = CRealFFT::kBins;
// Vertical grid lines, at 50, 100, 200, 500, 1000, 2000, 5000 and 10000 Hz.
constexpr int kSpectrumGridColumns = layout::kSpectrumGridColumns;
// Horizontal grid lines: the height in sevenths, the last one on the bottom edge.
constexpr int kSpectrumGridRows = 7;

// x of the frequency f = ratioTo20Hz * 20 Hz in a view from left to right:
// trunc(ln(ratio) / ln2 * (right - left) / span + left) in double, where ln2 is the
// single-precision ln 2 widened and span = ln 1000 / ln2.
int32_t spectrumAxisX(double ratioTo20Hz, double left, double right);

// Frequency in Hz that point i stands for at any sample rate: (i / 511, in single precision)
// * 19980 + 20, in double; 20 Hz at point 0 and 20 kHz at point 511.
double spectrumPointFrequency(int i);

// x of vertical grid line j (0..7).
int32_t spectrumGridX(int j, double left, double right);

// y of horizontal grid line i (1..7): trunc(height * i / 7 + top), in double.
int32_t spectrumGridY(int i, double top, double bottom);

// Pixels a point may sink per draw: a tenth of the height, truncated, at least 1; the product in
// double with 0.1 in single precision, then narrowed, the maximum in single precision.
int32_t spectrumFall(double height);

// New y of a point at previousY whose level (0 at the bottom, 1 at the top; negative levels
// count as 0) is now `level`: it rises to its level at once, sinks by at most `fall`, and never
// goes below bottom - 1. A level that is not a number counts as 0 (it can only come from
// samples that are not finite).
double spectrumPointY(double previousY, float level, double bottom, double height, int32_t fall);
