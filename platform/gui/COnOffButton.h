#pragma once

// A switch: each left click toggles the value between the minimum (off) and the maximum (on)
// and tells the listener. The bitmap holds two frames of half its height: off above, on
// below. kPreListenerUpdate (the default) redraws before the listener hears of the change,
// kPostListenerUpdate after. Editor thread only.

#include "platform/gui/CControl.h"

enum COnOffButtonStyle : int32_t
{
    kPreListenerUpdate = 1 << 0,
    kPostListenerUpdate = 1 << 1
};

class COnOffButton : public CControl
{
public:
    COnOffButton(const CRect& size, CControlListener* listener, int32_t tag, CBitmap* background,
                 int32_t style = kPreListenerUpdate);
    COnOffButton(const COnOffButton& other);

    int32_t getStyle() const { return style; }
    void setStyle(int32_t newStyle) { style = newStyle; }

    void draw(CDrawContext* context) override;
    CMouseEventResult onMouseDown(CPoint& where, const CButtonState& buttons) override;

    bool isTypeOf(const char* name) const override;
    CView* newCopy() const override { return new COnOffButton(*this); }

private:
    int32_t style;
};
