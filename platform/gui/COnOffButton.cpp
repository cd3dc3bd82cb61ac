#include "platform/gui/COnOffButton.h"

#include "platform/gui/CBitmap.h"

#include <cstring>

COnOffButton::COnOffButton(const CRect& size, CControlListener* listener, int32_t tag,
                           CBitmap* background, int32_t style)
    : CControl(size, listener, tag, background), style(style)
{
}

COnOffButton::COnOffButton(const COnOffButton& other) : CControl(other), style(other.style) {}

CMouseEventResult COnOffButton::onMouseDown(CPoint&, const CButtonState& buttons)
{
    if (!buttons.isLeftButton())
        return kMouseEventNotHandled;
    const CKeepAlive keep(this);
    beginEdit();
    value = value > vmin ? vmin : vmax;
    if (style & kPostListenerUpdate)
    {
        valueChanged();
        invalid();
    }
    else
    {
        invalid();
        valueChanged();
    }
    endEdit();
    return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
}

void COnOffButton::draw(CDrawContext* context)
{
    if (CBitmap* bitmap = getBackground())
    {
        const CCoord frameHeight = bitmap->getHeight() / 2;
        bitmap->draw(context, size, CPoint(0, value > vmin ? frameHeight : 0));
    }
    setDirty(false);
}

bool COnOffButton::isTypeOf(const char* name) const
{
    return (name && std::strcmp(name, "COnOffButton") == 0) || CControl::isTypeOf(name);
}
