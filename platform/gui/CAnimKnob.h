#pragma once

// A knob drawn as one frame of a vertical strip bitmap: the top frame at the minimum, the
// bottom one at the maximum, the frame nearest the value in between. The number of frames is
// the strip's height divided by the frame height (truncated); a strip that is empty or smaller
// than one frame has none, and the knob then draws nothing but still takes the mouse.
// Editor thread only.

#include "platform/gui/CKnob.h"

class CAnimKnob : public CKnob
{
public:
    // subPixmaps is not used: the count always comes from the strip.
    CAnimKnob(const CRect& size, CControlListener* listener, int32_t tag, int32_t subPixmaps,
              CCoord heightOfOneImage, CBitmap* background, const CPoint& offset = CPoint(0, 0));
    CAnimKnob(const CAnimKnob& other);

    int32_t getNumSubPixmaps() const { return numSubPixmaps; }
    CCoord getHeightOfOneImage() const { return heightOfOneImage; }
    void setHeightOfOneImage(CCoord height);
    void setBackground(CBitmap* background) override;
    // The frame the value shows, 0 without frames.
    int32_t getFrameIndex() const;

    void draw(CDrawContext* context) override;

    bool isTypeOf(const char* name) const override;
    CView* newCopy() const override { return new CAnimKnob(*this); }

private:
    void countFrames();

    CCoord heightOfOneImage;
    int32_t numSubPixmaps = 0;
};
