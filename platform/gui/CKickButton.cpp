#include "platform/gui/CKickButton.h"

#include "platform/gui/CBitmap.h"

#include <cstring>

CKickButton::CKickButton(const CRect& size, CControlListener* listener, int32_t tag,
                         CBitmap* background, const CPoint& offset)
    : CKickButton(size, listener, tag, size.getHeight(), background, offset)
{
}

CKickButton::CKickButton(const CRect& size, CControlListener* listener, int32_t tag,
                         CCoord heightOfOneImage, CBitmap* background, const CPoint& offset)
    : CControl(size, listener, tag, background), offset(offset), heightOfOneImage(heightOfOneImage)
{
}

CKickButton::CKickButton(const CKickButton& other)
    : CControl(other), offset(other.offset), heightOfOneImage(other.heightOfOneImage)
{
}

void CKickButton::setPressed(bool pressed)
{
    const float newValue = pressed ? vmax : vmin;
    if (newValue == value)
        return;
    value = newValue;
    invalid();
    valueChanged();
}

CMouseEventResult CKickButton::onMouseDown(CPoint& where, const CButtonState& buttons)
{
    if (!buttons.isLeftButton())
        return kMouseEventNotHandled;
    tracking = true;
    const CKeepAlive keep(this);
    beginEdit();
    setPressed(hitTest(where));
    return kMouseEventHandled;
}

CMouseEventResult CKickButton::onMouseMoved(CPoint& where, const CButtonState& buttons)
{
    if (!tracking)
        return kMouseEventNotHandled;
    if (buttons.isLeftButton())
        setPressed(hitTest(where));
    return kMouseEventHandled;
}

CMouseEventResult CKickButton::onMouseUp(CPoint&, const CButtonState&)
{
    if (!tracking)
        return kMouseEventNotHandled;
    tracking = false;
    const CKeepAlive keep(this);
    value = vmin;
    invalid();
    valueChanged();
    endEdit();
    return kMouseEventHandled;
}

void CKickButton::draw(CDrawContext* context)
{
    if (CBitmap* bitmap = getBackground())
    {
        const CCoord frameOffset = value > vmin ? heightOfOneImage : 0;
        bitmap->draw(context, size, CPoint(offset.x, offset.y + frameOffset));
    }
    setDirty(false);
}

bool CKickButton::isTypeOf(const char* name) const
{
    return (name && std::strcmp(name, "CKickButton") == 0) || CControl::isTypeOf(name);
}
