#include "platform/gui/CKnob.h"

#include "platform/gui/CBitmap.h"
#include "platform/gui/CDrawContext.h"
#include "platform/gui/CFrame.h"

#include <cmath>
#include <cstring>

namespace
{
constexpr double kPi = 3.14159265358979323846;
// Angle of the minimum (lower left) and the sweep up to the maximum (lower right), clockwise.
constexpr double kStartAngle = 1.25 * kPi;
constexpr double kSweep = 1.5 * kPi;
} // namespace

CKnob::CKnob(const CRect& size, CControlListener* listener, int32_t tag, CBitmap* background,
             const CPoint& offset)
    : CControl(size, listener, tag, background), offset(offset)
{
}

CKnob::CKnob(const CKnob& other)
    : CControl(other), offset(other.offset), zoomFactor(other.zoomFactor)
{
}

void CKnob::setZoomFactor(float factor)
{
    zoomFactor = factor >= 1.f ? factor : 1.f;
}

double CKnob::angleValue(const CPoint& where) const
{
    const CPoint centre = size.getCenter();
    double angle = std::atan2(centre.y - where.y, where.x - centre.x);
    while (angle > kStartAngle)
        angle -= 2 * kPi;
    while (angle <= kStartAngle - 2 * kPi)
        angle += 2 * kPi;
    return (kStartAngle - angle) / kSweep;
}

void CKnob::changeValue(float newValue)
{
    const float before = value;
    setValue(newValue);
    if (value != before)
    {
        invalid();
        valueChanged();
    }
}

CMouseEventResult CKnob::onMouseDown(CPoint& where, const CButtonState& buttons)
{
    if (!buttons.isLeftButton())
        return kMouseEventNotHandled;
    if (checkDefaultValue(buttons))
        return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
    CFrame* frame = getFrame();
    dragMode = frame ? frame->getKnobMode() : kCircularMode;
    dragging = true;
    dragFine = (buttons & kZoomModifier) != 0;
    dragStart = where;
    dragStartValue = value;
    lastAngleValue = angleValue(where);
    beginEdit();
    if (dragMode == kCircularMode)
        onMouseMoved(where, buttons);
    return kMouseEventHandled;
}

CMouseEventResult CKnob::onMouseMoved(CPoint& where, const CButtonState& buttons)
{
    if (!dragging)
        return kMouseEventNotHandled;
    if (!buttons.isLeftButton())
        return kMouseEventHandled;
    if (dragMode == kLinearMode)
    {
        const bool fine = (buttons & kZoomModifier) != 0;
        if (fine != dragFine)
        {
            // Carry on from here at the new speed, so the value does not jump.
            dragFine = fine;
            dragStart = where;
            dragStartValue = value;
        }
        const CCoord travel = (dragStart.y - where.y) + (where.x - dragStart.x);
        const CCoord range = kKnobRange * (fine ? zoomFactor : 1.0);
        changeValue(static_cast<float>(dragStartValue + travel * getRange() / range));
    }
    else
    {
        double position = angleValue(where);
        if (dragMode == kRelativCircularMode)
        {
            double delta = position - lastAngleValue;
            // Crossing the gap below the centre wraps the angle by a full turn (4/3).
            if (delta > 2.0 / 3.0)
                delta -= 4.0 / 3.0;
            else if (delta < -2.0 / 3.0)
                delta += 4.0 / 3.0;
            lastAngleValue = position;
            changeValue(static_cast<float>(value + delta * getRange()));
        }
        else
        {
            // In the gap the nearer end wins.
            if (position > 1.0)
                position = position > 7.0 / 6.0 ? 0.0 : 1.0;
            changeValue(static_cast<float>(vmin + position * getRange()));
        }
    }
    return kMouseEventHandled;
}

CMouseEventResult CKnob::onMouseUp(CPoint&, const CButtonState&)
{
    if (!dragging)
        return kMouseEventNotHandled;
    dragging = false;
    endEdit();
    return kMouseEventHandled;
}

bool CKnob::onWheel(const CPoint&, const float& distance, const CButtonState& buttons)
{
    float step = distance * wheelInc * getRange();
    if (buttons & kZoomModifier)
        step /= zoomFactor;
    const float before = value;
    setValue(value + step);
    if (value != before)
    {
        beginEdit();
        invalid();
        valueChanged();
        endEdit();
    }
    return true;
}

void CKnob::draw(CDrawContext* context)
{
    if (CBitmap* bitmap = getBackground())
        bitmap->draw(context, size, offset);
    const CPoint centre = size.getCenter();
    const double radius = std::min(size.getWidth(), size.getHeight()) / 2 - 2;
    if (radius > 0)
    {
        const double angle = kStartAngle - getValueNormalized() * kSweep;
        context->setDrawMode(kAntiAliasing);
        context->setLineWidth(2);
        context->setFrameColor(kWhiteCColor);
        context->drawLine(centre, CPoint(centre.x + std::cos(angle) * radius,
                                         centre.y - std::sin(angle) * radius));
    }
    setDirty(false);
}

bool CKnob::isTypeOf(const char* name) const
{
    return (name && std::strcmp(name, "CKnob") == 0) || CControl::isTypeOf(name);
}
