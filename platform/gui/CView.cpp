#include "platform/gui/CView.h"

#include "platform/gui/CBitmap.h"
#include "platform/gui/CFrame.h"
#include "platform/gui/CViewContainer.h"

#include <cstring>

CView::CView(const CRect& size) : size(size) {}

CView::CView(const CView& other)
    : CBaseObject(other), size(other.size), background(other.background),
      alphaValue(other.alphaValue), visible(other.visible), mouseEnabled(other.mouseEnabled),
      transparent(other.transparent)
{
    if (background)
        background->remember();
}

CView::~CView()
{
    if (background)
        background->forget();
}

void CView::draw(CDrawContext* context)
{
    if (background)
        background->draw(context, size);
    setDirty(false);
}

void CView::drawRect(CDrawContext* context, const CRect&)
{
    draw(context);
}

void CView::invalid()
{
    invalidRect(size);
}

void CView::invalidRect(const CRect& rect)
{
    if (parent && isVisible())
        parent->invalidRect(rect);
}

CMouseEventResult CView::onMouseDown(CPoint&, const CButtonState&)
{
    return kMouseEventNotImplemented;
}

CMouseEventResult CView::onMouseUp(CPoint&, const CButtonState&)
{
    return kMouseEventNotImplemented;
}

CMouseEventResult CView::onMouseMoved(CPoint&, const CButtonState&)
{
    return kMouseEventNotImplemented;
}

bool CView::onWheel(const CPoint&, const float&, const CButtonState&)
{
    return false;
}

int32_t CView::onKeyDown(VstKeyCode&)
{
    return -1;
}

bool CView::hitTest(const CPoint& where, const CButtonState&)
{
    return size.pointInside(where);
}

void CView::setVisible(bool state)
{
    if (state == visible)
        return;
    if (state)
    {
        visible = true;
        invalid();
    }
    else
    {
        invalid();
        visible = false;
        if (CFrame* frame = getFrame())
            frame->onViewHidden(this);
    }
}

void CView::setAlphaValue(float alpha)
{
    const float clamped = alpha > 1.f ? 1.f : (alpha > 0.f ? alpha : 0.f);
    if (clamped == alphaValue)
        return;
    if (clamped > 0.f)
    {
        alphaValue = clamped;
        invalid();
    }
    else
    {
        invalid();
        alphaValue = clamped;
        if (CFrame* frame = getFrame())
            frame->onViewHidden(this);
    }
}

void CView::setViewSize(const CRect& rect, bool invalidate)
{
    if (invalidate)
        invalid();
    size = rect;
    if (invalidate)
        invalid();
}

void CView::setBackground(CBitmap* newBackground)
{
    if (newBackground == background)
        return;
    if (newBackground)
        newBackground->remember();
    if (background)
        background->forget();
    background = newBackground;
    setDirty(true);
}

CFrame* CView::getFrame() const
{
    const CView* view = this;
    while (view->parent)
        view = view->parent;
    return const_cast<CFrame*>(dynamic_cast<const CFrame*>(view));
}

CPoint& CView::localToFrame(CPoint& point) const
{
    for (const CViewContainer* container = parent; container && container->getParentView();
         container = container->getParentView())
        point.offset(container->getViewSize().left, container->getViewSize().top);
    return point;
}

CPoint& CView::frameToLocal(CPoint& point) const
{
    for (const CViewContainer* container = parent; container && container->getParentView();
         container = container->getParentView())
        point.offset(-container->getViewSize().left, -container->getViewSize().top);
    return point;
}

CRect CView::getFrameRect() const
{
    CPoint topLeft = size.getTopLeft();
    localToFrame(topLeft);
    return CRect(topLeft, size.getSize());
}

bool CView::isTypeOf(const char* name) const
{
    return name && (std::strcmp(name, "CView") == 0 || std::strcmp(name, "CBaseObject") == 0);
}

CView* CView::newCopy() const
{
    return new CView(*this);
}
