#include "platform/gui/CControl.h"

#include "platform/gui/CControlListener.h"
#include "platform/gui/CFrame.h"

#include <cmath>
#include <cstring>

CControl::CControl(const CRect& size, CControlListener* listener, int32_t tag, CBitmap* background)
    : CView(size), listener(listener), tag(tag)
{
    setBackground(background);
}

CControl::CControl(const CControl& other)
    : CView(other), value(other.value), oldValue(other.oldValue), defaultValue(other.defaultValue),
      vmin(other.vmin), vmax(other.vmax), wheelInc(other.wheelInc), listener(other.listener),
      tag(other.tag)
{
}

void CControl::setValue(float newValue)
{
    if (std::isnan(newValue))
        newValue = vmin;
    if (newValue < vmin)
        newValue = vmin;
    else if (newValue > vmax)
        newValue = vmax;
    value = newValue;
}

void CControl::setValueNormalized(float normalized)
{
    if (std::isnan(normalized))
        normalized = 0.f;
    normalized = normalized < 0.f ? 0.f : (normalized > 1.f ? 1.f : normalized);
    setValue(vmin + normalized * getRange());
}

float CControl::getValueNormalized() const
{
    const float range = getRange();
    if (!(range > 0.f))
        return 0.f;
    const float normalized = (value - vmin) / range;
    return normalized < 0.f ? 0.f : (normalized > 1.f ? 1.f : normalized);
}

void CControl::setTag(int32_t newTag)
{
    if (listener)
        listener->controlTagWillChange(this);
    tag = newTag;
    if (listener)
        listener->controlTagDidChange(this);
}

void CControl::beginEdit()
{
    if (editCount++ > 0)
        return;
    if (listener)
        listener->controlBeginEdit(this);
    if (CFrame* frame = getFrame())
        frame->beginEdit(tag);
}

void CControl::endEdit()
{
    if (editCount == 0 || --editCount > 0)
        return;
    if (CFrame* frame = getFrame())
        frame->endEdit(tag);
    if (listener)
        listener->controlEndEdit(this);
}

void CControl::valueChanged()
{
    if (listener)
        listener->valueChanged(this);
}

void CControl::bounceValue()
{
    setValue(value);
}

bool CControl::checkDefaultValue(const CButtonState& buttons)
{
    const bool modifierClick =
        buttons.isLeftButton() && buttons.getModifierState() == kDefaultValueModifier;
    const bool doubleClick = buttons.isLeftButton() && buttons.isDoubleClick();
    if (!modifierClick && !doubleClick)
        return false;
    const CKeepAlive keep(this);
    beginEdit();
    setValue(defaultValue);
    invalid();
    valueChanged();
    endEdit();
    return true;
}

bool CControl::isDirty() const
{
    return value != oldValue || CView::isDirty();
}

void CControl::setDirty(bool state)
{
    CView::setDirty(state);
    if (!state)
        oldValue = value;
}

bool CControl::isTypeOf(const char* name) const
{
    return (name && std::strcmp(name, "CControl") == 0) || CView::isTypeOf(name);
}
