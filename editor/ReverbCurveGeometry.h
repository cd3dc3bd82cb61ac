#pragma once

#include <cstdint>

// The arithmetic of the reverb curve: where a tap line or the tail triangle lands in a view, and
// how the tap and tail fields come from the effect's times and levels. Kept apart from the view
// so that every rounding step can be checked on its own. The curve's time axis spans 500 ms over
// the view's width. Editor thread (any thread would do); nothing here allocates.

// Number of early taps shown per channel.
constexpr int kCurveTaps = 6;

// x of a tap line at `tapMs`: trunc(width * tapMs / 500 + left + shift), in double. The left
// channel is drawn with shift 2, the right with shift 1, so equal times stand side by side.
int32_t curveTapX(double left, double width, int32_t tapMs, int shift);

// Distance of a tap line's top from the view's top for a view `h` pixels high: h - sqrt(gain) * h,
// every step in single precision, so the line is sqrt(gain) of the height.
float curveTapTop(int32_t h, float gain);

// The late tail: a triangle from its start on the bottom edge, up to its apex 100 ms later and
// down again 500 ms after its start, its apex at tailLevel * 0.5 of the view's height.
struct CurveTail
{
    bool visible; // false when the apex would lie on the bottom edge (level 0)
    int32_t startX;
    int32_t apexX;
    int32_t apexY;
    double endX; // startX + width, not truncated
};
CurveTail curveTail(double left, double top, double right, double bottom, int32_t tailStartMs,
                    float tailLevel);

// One channel's taps from the times in seconds of its first six early lines: each tap's time is
// the running sum of trunc(seconds * 1000) (in double) over the lines up to it, and its gain the
// running product that starts at erLevel * 0.4 and takes (typeGain * gainSettings[k]) at each
// further tap, in single precision. gainSettings[0] is not read (the first tap has no gain
// setting of its own), so the effect's per-tap array can be passed as it stands.
void curveTaps(const double (&lineSeconds)[kCurveTaps], float erLevel, float typeGain,
               const float (&gainSettings)[kCurveTaps], int32_t (&tapMs)[kCurveTaps],
               float (&tapGain)[kCurveTaps]);

// Start of the tail when the pre-delay follows its knob: trunc(value * 500), in single precision
// (the knob's 0..1 covers 0..500 ms).
int32_t curveTailStartFromKnob(float preDelayValue);

// Start of the tail when the pre-delay follows the tempo: the pre-delay line's time narrowed to
// single precision, trunc(t * 1000) in single precision.
int32_t curveTailStartFromLine(double preDelaySeconds);
