#include "platform/gui/CAnimKnob.h"

#include "platform/gui/CBitmap.h"
#include "platform/gui/StripFrame.h"

#include <cstring>

CAnimKnob::CAnimKnob(const CRect& size, CControlListener* listener, int32_t tag, int32_t,
                     CCoord heightOfOneImage, CBitmap* background, const CPoint& offset)
    : CKnob(size, listener, tag, background, offset), heightOfOneImage(heightOfOneImage)
{
    countFrames();
}

CAnimKnob::CAnimKnob(const CAnimKnob& other)
    : CKnob(other), heightOfOneImage(other.heightOfOneImage), numSubPixmaps(other.numSubPixmaps)
{
}

void CAnimKnob::countFrames()
{
    const CBitmap* strip = getBackground();
    numSubPixmaps = strip && heightOfOneImage > 0
                        ? static_cast<int32_t>(strip->getHeight() / heightOfOneImage)
                        : 0;
}

void CAnimKnob::setHeightOfOneImage(CCoord height)
{
    heightOfOneImage = height;
    countFrames();
    setDirty(true);
}

void CAnimKnob::setBackground(CBitmap* background)
{
    CKnob::setBackground(background);
    countFrames();
}

int32_t CAnimKnob::getFrameIndex() const
{
    return stripFrameIndex(getValueNormalized(), numSubPixmaps);
}

void CAnimKnob::draw(CDrawContext* context)
{
    CBitmap* strip = getBackground();
    if (strip && numSubPixmaps > 0)
        strip->draw(context, size, CPoint(offset.x, offset.y + getFrameIndex() * heightOfOneImage));
    setDirty(false);
}

bool CAnimKnob::isTypeOf(const char* name) const
{
    return (name && std::strcmp(name, "CAnimKnob") == 0) || CKnob::isTypeOf(name);
}
