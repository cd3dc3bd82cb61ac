#pragma once

#include "editor/ReverbCurveGeometry.h"
#include "platform/gui/CControl.h"

#include <cstdint>

// The editor's picture of the reverb's time structure over 500 ms: the six early taps of each
// channel as vertical lines, sqrt(gain) of the view's height high (left channel black, right
// grey, one pixel to its left), and the late tail as a triangle that starts at the pre-delay,
// peaks 100 ms later at half the late level of the height and ends 500 ms after its start. It
// only draws: it takes no input and never calls its listener. Editor thread only.
class CReverbCurve : public CControl
{
public:
    // Allocates nothing beyond the view. The fields start at 0 (no taps at 0 ms with no height,
    // no tail) until the editor fills them.
    CReverbCurve(const CRect& size, CControlListener* listener, int32_t tag, CBitmap* background);
    CReverbCurve(const CReverbCurve& other);
    ~CReverbCurve() override;

    bool isTypeOf(const char* name) const override;
    // A new view with the same rectangle and fields (one reference, no parent). Allocates.
    CView* newCopy() const override;
    void draw(CDrawContext* context) override;

    // Both channels' taps from the times in seconds of their first six early lines, the ER
    // level, the room's tap gain and the per-tap gain settings (entry 0 not read); the two
    // channels share the gains. A gain that is negative or not a number is shown as 0.
    // Allocates nothing; does not redraw (the caller invalidates).
    void setEarlyTaps(const double (&leftSeconds)[kCurveTaps],
                      const double (&rightSeconds)[kCurveTaps], float erLevel, float typeGain,
                      const float (&gainSettings)[kCurveTaps]);
    // The tail's start (see curveTailStartFromKnob and curveTailStartFromLine) and the late
    // level, 0..1; a level that is not a number is shown as 0. Allocates nothing.
    void setTail(int32_t startMs, float level);

    // Side 0 is the left channel, side 1 the right.
    int32_t tapMs[2][kCurveTaps] = {};
    float tapGain[2][kCurveTaps] = {};
    int32_t tailStartMs = 0;
    float tailLevel = 0.0f;
};
