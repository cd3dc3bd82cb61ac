#include "platform/gui/CMovieBitmap.h"

#include "platform/gui/CBitmap.h"
#include "platform/gui/StripFrame.h"

#include <cstring>

CMovieBitmap::CMovieBitmap(const CRect& size, CControlListener* listener, int32_t tag,
                           int32_t subPixmaps, CCoord heightOfOneImage, CBitmap* background,
                           const CPoint& offset)
    : CControl(size, listener, tag, background), offset(offset),
      numSubPixmaps(subPixmaps > 0 ? subPixmaps : 0), heightOfOneImage(heightOfOneImage)
{
}

CMovieBitmap::CMovieBitmap(const CMovieBitmap& other)
    : CControl(other), offset(other.offset), numSubPixmaps(other.numSubPixmaps),
      heightOfOneImage(other.heightOfOneImage)
{
}

void CMovieBitmap::setNumSubPixmaps(int32_t count)
{
    numSubPixmaps = count > 0 ? count : 0;
    setDirty(true);
}

void CMovieBitmap::setHeightOfOneImage(CCoord height)
{
    heightOfOneImage = height;
    setDirty(true);
}

int32_t CMovieBitmap::getFrameIndex() const
{
    return stripFrameIndex(getValueNormalized(), numSubPixmaps);
}

void CMovieBitmap::draw(CDrawContext* context)
{
    CBitmap* strip = getBackground();
    if (strip && numSubPixmaps > 0 && heightOfOneImage > 0)
        strip->draw(context, size, CPoint(offset.x, offset.y + getFrameIndex() * heightOfOneImage));
    setDirty(false);
}

bool CMovieBitmap::isTypeOf(const char* name) const
{
    return (name && std::strcmp(name, "CMovieBitmap") == 0) || CControl::isTypeOf(name);
}
