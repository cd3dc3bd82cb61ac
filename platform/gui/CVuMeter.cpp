#include "platform/gui/CVuMeter.h"

#include "platform/gui/CBitmap.h"

#include <cmath>
#include <cstring>

CVuMeter::CVuMeter(const CRect& size, CBitmap* onBitmap, CBitmap* offBitmap, int32_t nbLed,
                   int32_t style)
    : CControl(size, nullptr, 0, onBitmap), nbLed(nbLed > 0 ? nbLed : 0), style(style)
{
    setOffBitmap(offBitmap);
}

CVuMeter::CVuMeter(const CVuMeter& other) : CControl(other), nbLed(other.nbLed), style(other.style)
{
    setOffBitmap(other.offBitmap);
}

CVuMeter::~CVuMeter()
{
    if (offBitmap)
        offBitmap->forget();
}

void CVuMeter::setNbLed(int32_t count)
{
    nbLed = count > 0 ? count : 0;
    setDirty(true);
}

void CVuMeter::setOffBitmap(CBitmap* bitmap)
{
    if (bitmap == offBitmap)
        return;
    if (bitmap)
        bitmap->remember();
    if (offBitmap)
        offBitmap->forget();
    offBitmap = bitmap;
    setDirty(true);
}

int32_t CVuMeter::getLitLeds() const
{
    const int32_t lit = static_cast<int32_t>(std::floor(getValueNormalized() * nbLed + 0.5f));
    return lit < 0 ? 0 : (lit > nbLed ? nbLed : lit);
}

void CVuMeter::draw(CDrawContext* context)
{
    if (offBitmap)
        offBitmap->draw(context, size);
    CBitmap* onBitmap = getBackground();
    if (onBitmap && nbLed > 0)
    {
        const int32_t lit = getLitLeds();
        CRect litRect = size;
        if (style & kHorizontal)
        {
            litRect.right = size.left + std::round(size.getWidth() * lit / nbLed);
            if (!litRect.isEmpty())
                onBitmap->draw(context, litRect);
        }
        else
        {
            litRect.top = size.bottom - std::round(size.getHeight() * lit / nbLed);
            if (!litRect.isEmpty())
                onBitmap->draw(context, litRect, CPoint(0, litRect.top - size.top));
        }
    }
    setDirty(false);
}

bool CVuMeter::isTypeOf(const char* name) const
{
    return (name && std::strcmp(name, "CVuMeter") == 0) || CControl::isTypeOf(name);
}
