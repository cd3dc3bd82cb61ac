#pragma once

// A picture that shows one frame of a vertical strip for its value, like CAnimKnob but with the
// frame count given, and no input. Frames outside the strip draw nothing. Editor thread only.

#include "platform/gui/CControl.h"

class CMovieBitmap : public CControl
{
public:
    CMovieBitmap(const CRect& size, CControlListener* listener, int32_t tag, int32_t subPixmaps,
                 CCoord heightOfOneImage, CBitmap* background, const CPoint& offset = CPoint(0, 0));
    CMovieBitmap(const CMovieBitmap& other);

    int32_t getNumSubPixmaps() const { return numSubPixmaps; }
    void setNumSubPixmaps(int32_t count);
    CCoord getHeightOfOneImage() const { return heightOfOneImage; }
    void setHeightOfOneImage(CCoord height);
    // The frame the value shows, 0 without frames.
    int32_t getFrameIndex() const;

    void draw(CDrawContext* context) override;

    bool isTypeOf(const char* name) const override;
    CView* newCopy() const override { return new CMovieBitmap(*this); }

private:
    CPoint offset;
    int32_t numSubPixmaps;
    CCoord heightOfOneImage;
};
