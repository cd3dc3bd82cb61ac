#pragma once

// A push button: pressed (left button) its value is the maximum, released the minimum, and the
// listener hears of both. While the button is held, leaving the button's rectangle releases it
// and coming back presses it again; the final release always reaches the listener, also when
// the pointer is outside. A bitmap holds two frames of heightOfOneImage (the button's height
// unless given): released above, pressed below. Without a bitmap the button draws nothing
// (the artwork under it shows it). Editor thread only.

#include "platform/gui/CControl.h"

class CKickButton : public CControl
{
public:
    CKickButton(const CRect& size, CControlListener* listener, int32_t tag, CBitmap* background,
                const CPoint& offset = CPoint(0, 0));
    // heightOfOneImage: the height of one of the two frames of the bitmap.
    CKickButton(const CRect& size, CControlListener* listener, int32_t tag, CCoord heightOfOneImage,
                CBitmap* background, const CPoint& offset = CPoint(0, 0));
    CKickButton(const CKickButton& other);

    void draw(CDrawContext* context) override;
    CMouseEventResult onMouseDown(CPoint& where, const CButtonState& buttons) override;
    CMouseEventResult onMouseUp(CPoint& where, const CButtonState& buttons) override;
    CMouseEventResult onMouseMoved(CPoint& where, const CButtonState& buttons) override;

    bool isTypeOf(const char* name) const override;
    CView* newCopy() const override { return new CKickButton(*this); }

private:
    void setPressed(bool pressed);

    CPoint offset;
    CCoord heightOfOneImage;
    bool tracking = false;
};
