#pragma once

// A rotary control. A left-button drag changes the value in the frame's knob mode: linear
// (up and right raise it; kKnobRange pixels of travel cover the whole range), circular (the
// value follows the pointer's angle, 270 degrees from lower left to lower right) or relative
// circular. With kZoomModifier held a linear drag is zoomFactor times finer. A wheel notch moves
// wheelInc of the range (finer by the zoom factor with the modifier); a click with
// kDefaultValueModifier or a double click resets the value to the default. Every change
// reaches the listener at once, within one begin/end edit per drag. Editor thread only.

#include "platform/gui/CControl.h"
#include "platform/gui/CKnobMode.h"

// Pixels of straight travel for the whole range in linear mode, without zoom.
constexpr CCoord kKnobRange = 200.0;

class CKnob : public CControl
{
public:
    CKnob(const CRect& size, CControlListener* listener, int32_t tag, CBitmap* background,
          const CPoint& offset = CPoint(0, 0));
    CKnob(const CKnob& other);

    // How much finer a drag with kZoomModifier is (default 1.5); values below 1 count as 1.
    virtual void setZoomFactor(float factor);
    float getZoomFactor() const { return zoomFactor; }

    // The background at the offset, and a line from the centre at the value's angle.
    void draw(CDrawContext* context) override;

    CMouseEventResult onMouseDown(CPoint& where, const CButtonState& buttons) override;
    CMouseEventResult onMouseUp(CPoint& where, const CButtonState& buttons) override;
    CMouseEventResult onMouseMoved(CPoint& where, const CButtonState& buttons) override;
    bool onWheel(const CPoint& where, const float& distance, const CButtonState& buttons) override;

    bool isTypeOf(const char* name) const override;
    CView* newCopy() const override { return new CKnob(*this); }

protected:
    // The pointer's position as a fraction of the knob's 270 degrees, 0 at lower left and 1 at
    // lower right; positions in the gap below the centre run on to 4/3.
    double angleValue(const CPoint& where) const;
    // Sets the value and tells the listener when it changed.
    void changeValue(float newValue);

    CPoint offset;

private:
    float zoomFactor = 1.5f;
    int32_t dragMode = kCircularMode;
    bool dragging = false;
    bool dragFine = false;
    CPoint dragStart;
    float dragStartValue = 0.f;
    double lastAngleValue = 0.0;
};
