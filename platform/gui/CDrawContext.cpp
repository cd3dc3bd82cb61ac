#include "platform/gui/CDrawContext.h"

#include "platform/gui/CGraphicsPath.h"

CDrawContext::CDrawContext(const CRect& surfaceRect)
    : surfaceRect(surfaceRect), deviceClip(surfaceRect), font(kNormalFont)
{
    font->remember();
}

CDrawContext::~CDrawContext()
{
    font->forget();
}

void CDrawContext::setFont(CFontRef newFont)
{
    if (!newFont || newFont == font)
        return;
    newFont->remember();
    font->forget();
    font = newFont;
}

void CDrawContext::setGlobalAlpha(float alpha)
{
    globalAlpha = alpha > 1.f ? 1.f : (alpha > 0.f ? alpha : 0.f);
}

void CDrawContext::setClipRect(const CRect& clip)
{
    deviceClip = clip;
    deviceClip.offset(offset);
    deviceClip.bound(surfaceRect);
}

CRect& CDrawContext::getClipRect(CRect& clip) const
{
    clip = deviceClip;
    clip.offset(-offset.x, -offset.y);
    return clip;
}

void CDrawContext::resetClipRect()
{
    deviceClip = surfaceRect;
}

void CDrawContext::drawLine(const CPoint& start, const CPoint& end)
{
    moveTo(start);
    lineTo(end);
}

void CDrawContext::drawRect(const CRect&, CDrawStyle) {}

void CDrawContext::drawPolygon(const CPoint*, int32_t, CDrawStyle) {}

void CDrawContext::drawString(const char*, const CRect&, CHoriTxtAlign, bool) {}

CCoord CDrawContext::getStringWidth(const char* string)
{
    return font->getStringWidth(string);
}

void CDrawContext::drawBitmap(CBitmap*, const CRect&, const CPoint&, float) {}

CGraphicsPath* CDrawContext::createGraphicsPath()
{
    return pathsSupported ? new CGraphicsPath : nullptr;
}

void CDrawContext::drawGraphicsPath(CGraphicsPath*, PathDrawMode) {}
