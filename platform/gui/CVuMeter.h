#pragma once

// A level meter of nbLed LEDs. The lit part shows the "on" bitmap, the rest the "off" bitmap
// (or nothing without one): vertically the LEDs light from the bottom, horizontally from the
// left. round(value as a fraction of the range × nbLed) LEDs are lit. No input; no listener.
// Editor thread only.

#include "platform/gui/CControl.h"

enum CVuMeterStyle : int32_t
{
    kHorizontal = 1 << 0,
    kVertical = 1 << 1
};

class CVuMeter : public CControl
{
public:
    CVuMeter(const CRect& size, CBitmap* onBitmap, CBitmap* offBitmap, int32_t nbLed,
             int32_t style = kVertical);
    CVuMeter(const CVuMeter& other);
    ~CVuMeter() override;

    int32_t getNbLed() const { return nbLed; }
    void setNbLed(int32_t count);
    // LEDs the current value lights.
    int32_t getLitLeds() const;
    void setOnBitmap(CBitmap* bitmap) { setBackground(bitmap); }
    CBitmap* getOnBitmap() const { return getBackground(); }
    void setOffBitmap(CBitmap* bitmap);
    CBitmap* getOffBitmap() const { return offBitmap; }

    void draw(CDrawContext* context) override;

    bool isTypeOf(const char* name) const override;
    CView* newCopy() const override { return new CVuMeter(*this); }

private:
    CBitmap* offBitmap = nullptr;
    int32_t nbLed;
    int32_t style;
};
