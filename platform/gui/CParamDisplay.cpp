#include "platform/gui/CParamDisplay.h"

#include "platform/gui/CBitmap.h"

#include <cstdio>
#include <cstring>

CParamDisplay::CParamDisplay(const CRect& size, CBitmap* background, int32_t style)
    : CParamDisplay(size, nullptr, -1, background, style)
{
}

CParamDisplay::CParamDisplay(const CRect& size, CControlListener* listener, int32_t tag,
                             CBitmap* background, int32_t style)
    : CControl(size, listener, tag, background), font(kNormalFont), style(style)
{
    font->remember();
}

CParamDisplay::CParamDisplay(const CParamDisplay& other)
    : CControl(other), font(other.font), fontColor(other.fontColor), backColor(other.backColor),
      frameColor(other.frameColor), horiAlign(other.horiAlign), style(other.style),
      antialias(other.antialias)
{
    font->remember();
}

CParamDisplay::~CParamDisplay()
{
    font->forget();
}

void CParamDisplay::setFont(CFontRef newFont)
{
    if (!newFont || newFont == font)
        return;
    newFont->remember();
    font->forget();
    font = newFont;
    setDirty(true);
}

void CParamDisplay::setFontColor(const CColor& color)
{
    fontColor = color;
    setDirty(true);
}

void CParamDisplay::setBackColor(const CColor& color)
{
    backColor = color;
    setDirty(true);
}

void CParamDisplay::setFrameColor(const CColor& color)
{
    frameColor = color;
    setDirty(true);
}

void CParamDisplay::setHoriAlign(CHoriTxtAlign align)
{
    horiAlign = align;
    setDirty(true);
}

void CParamDisplay::setAntialias(bool state)
{
    antialias = state;
    setDirty(true);
}

void CParamDisplay::setStyle(int32_t newStyle)
{
    style = newStyle;
    setDirty(true);
}

std::string CParamDisplay::getDisplayText() const
{
    char text[32];
    std::snprintf(text, sizeof(text), "%.2f", static_cast<double>(value));
    return text;
}

void CParamDisplay::draw(CDrawContext* context)
{
    if (!(style & kNoDrawStyle))
    {
        drawBack(context);
        if (!(style & kNoTextStyle))
            drawText(context, getDisplayText().c_str());
    }
    setDirty(false);
}

void CParamDisplay::drawBack(CDrawContext* context)
{
    if (CBitmap* bitmap = getBackground())
    {
        bitmap->draw(context, size);
        return;
    }
    if (getTransparency())
        return;
    context->setDrawMode(kAliasing);
    context->setFillColor(backColor);
    context->drawRect(size, kDrawFilled);
    if (!(style & kNoFrame))
    {
        context->setFrameColor(frameColor);
        context->setLineWidth(1);
        context->drawRect(size, kDrawStroked);
    }
}

void CParamDisplay::drawText(CDrawContext* context, const char* text)
{
    if (!text || !*text)
        return;
    context->setFont(font);
    context->setFontColor(fontColor);
    context->drawString(text, size, horiAlign, antialias);
}

bool CParamDisplay::isTypeOf(const char* name) const
{
    return (name && std::strcmp(name, "CParamDisplay") == 0) || CControl::isTypeOf(name);
}
