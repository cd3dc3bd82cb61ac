#include "platform/gui/CViewContainer.h"

#include "platform/gui/CBitmap.h"
#include "platform/gui/CControl.h"
#include "platform/gui/CControlListener.h"
#include "platform/gui/CDrawContext.h"
#include "platform/gui/CFrame.h"

#include <algorithm>
#include <cstring>

CViewContainer::CViewContainer(const CRect& size, CBitmap* background) : CView(size)
{
    setBackground(background);
}

CViewContainer::CViewContainer(const CViewContainer& other)
    : CView(other), backgroundColor(other.backgroundColor), backgroundOffset(other.backgroundOffset)
{
    for (const CView* child : other.children)
        if (CView* copy = child->newCopy())
            addView(copy);
}

CViewContainer::~CViewContainer()
{
    removeAll(true);
}

bool CViewContainer::addView(CView* view)
{
    return addView(view, nullptr);
}

bool CViewContainer::addView(CView* view, CView* before)
{
    if (!view || view == this || view->getParentView())
        return false;
    auto position = std::find(children.begin(), children.end(), before);
    try
    {
        children.insert(position, view);
    }
    catch (...)
    {
        view->forget(); // it was handed over: a caller that runs out of memory keeps nothing
        throw;
    }
    view->setParentView(this);
    view->setDirty(true);
    view->invalid();
    return true;
}

bool CViewContainer::removeView(CView* view, bool withForget)
{
    auto position = std::find(children.begin(), children.end(), view);
    if (position == children.end())
        return false;
    view->invalid();
    if (CFrame* frame = getFrame())
        frame->onViewRemoved(view);
    if (mouseDownView == view)
        mouseDownView = nullptr;
    children.erase(position);
    view->setParentView(nullptr);
    if (withForget)
        view->forget();
    return true;
}

bool CViewContainer::removeAll(bool withForget)
{
    CFrame* frame = getFrame();
    mouseDownView = nullptr;
    while (!children.empty())
    {
        CView* view = children.back();
        if (frame)
            frame->onViewRemoved(view);
        children.pop_back();
        view->setParentView(nullptr);
        if (withForget)
            view->forget();
    }
    return true;
}

bool CViewContainer::isChild(const CView* view) const
{
    return std::find(children.begin(), children.end(), view) != children.end();
}

CView* CViewContainer::getView(int32_t index) const
{
    if (index < 0 || index >= getNbViews())
        return nullptr;
    return children[static_cast<std::size_t>(index)];
}

void CViewContainer::setBackgroundColor(const CColor& color)
{
    backgroundColor = color;
    setDirty(true);
}

void CViewContainer::draw(CDrawContext* context)
{
    drawRect(context, size);
}

void CViewContainer::drawBackgroundRect(CDrawContext* context, const CRect&)
{
    if (CBitmap* bitmap = getBackground())
        bitmap->draw(context, size, backgroundOffset);
    else if (!getTransparency())
    {
        context->setFillColor(backgroundColor);
        context->drawRect(size, kDrawFilled);
    }
}

void CViewContainer::drawRect(CDrawContext* context, const CRect& updateRect)
{
    CRect oldClip;
    context->getClipRect(oldClip);
    CRect area = updateRect;
    area.bound(size).bound(oldClip);
    if (area.isEmpty())
        return;
    context->setClipRect(area);
    drawBackgroundRect(context, area);

    // The frame's children are in frame coordinates; every other container moves the origin
    // to its own corner.
    const CPoint shift = getParentView() ? size.getTopLeft() : CPoint();
    const CPoint oldOffset = context->getOffset();
    const float oldAlpha = context->getGlobalAlpha();
    context->setOffset(oldOffset + shift);
    CRect localArea = area;
    localArea.offset(-shift.x, -shift.y);
    for (CView* child : children)
    {
        if (!child->isVisible())
            continue;
        CRect childArea = localArea;
        childArea.bound(child->getViewSize());
        if (childArea.isEmpty())
            continue;
        context->setClipRect(childArea);
        context->setGlobalAlpha(oldAlpha * child->getAlphaValue());
        child->drawRect(context, childArea);
        context->setGlobalAlpha(oldAlpha);
        child->setDirty(false);
    }
    context->setOffset(oldOffset);
    context->setClipRect(oldClip);
    setDirty(false);
}

void CViewContainer::invalid()
{
    if (getParentView() && isVisible())
        getParentView()->invalidRect(size);
}

void CViewContainer::invalidRect(const CRect& rect)
{
    if (!isVisible())
        return;
    CRect inParent = rect;
    if (getParentView())
        inParent.offset(size.left, size.top);
    inParent.bound(size);
    if (getParentView())
        getParentView()->invalidRect(inParent);
}

CPoint CViewContainer::toChildCoordinates(const CPoint& where) const
{
    CPoint local = where;
    if (getParentView())
        local.offset(-size.left, -size.top);
    return local;
}

CMouseEventResult CViewContainer::onMouseDown(CPoint& where, const CButtonState& buttons)
{
    CPoint local = toChildCoordinates(where);
    for (auto it = children.rbegin(); it != children.rend(); ++it)
    {
        CView* child = *it;
        if (!child->isVisible() || !child->getMouseEnabled() || !child->hitTest(local, buttons))
            continue;
        if (CControl* control = dynamic_cast<CControl*>(child))
        {
            CControlListener* listener = control->getListener();
            if (listener && buttons.getModifierState() != 0 &&
                listener->controlModifierClicked(control, buttons) != 0)
                return kMouseEventHandled;
        }
        CMouseEventResult result;
        bool stillHere;
        {
            const CKeepAlive keep(child);
            CPoint childWhere = local;
            result = child->onMouseDown(childWhere, buttons);
            stillHere = isChild(child);
        }
        if (result != kMouseEventNotHandled && result != kMouseEventNotImplemented)
        {
            if (result == kMouseEventHandled && stillHere)
                mouseDownView = child;
            return result;
        }
        if (!stillHere || !child->getTransparency())
            return result;
    }
    return kMouseEventNotHandled;
}

CMouseEventResult CViewContainer::onMouseUp(CPoint& where, const CButtonState& buttons)
{
    CView* view = mouseDownView;
    mouseDownView = nullptr;
    if (!view)
        return kMouseEventNotHandled;
    CPoint local = toChildCoordinates(where);
    const CKeepAlive keep(view);
    return view->onMouseUp(local, buttons);
}

CMouseEventResult CViewContainer::onMouseMoved(CPoint& where, const CButtonState& buttons)
{
    CView* view = mouseDownView;
    if (!view)
        return kMouseEventNotHandled;
    CPoint local = toChildCoordinates(where);
    const CKeepAlive keep(view);
    return view->onMouseMoved(local, buttons);
}

bool CViewContainer::onWheel(const CPoint& where, const float& distance,
                             const CButtonState& buttons)
{
    CPoint local = toChildCoordinates(where);
    for (auto it = children.rbegin(); it != children.rend(); ++it)
    {
        CView* child = *it;
        if (!child->isVisible() || !child->getMouseEnabled() || !child->hitTest(local, buttons))
            continue;
        const CKeepAlive keep(child);
        const bool taken = child->onWheel(local, distance, buttons);
        if (taken || !child->getTransparency())
            return taken;
    }
    return false;
}

CView* CViewContainer::getViewAt(const CPoint& where, bool deep) const
{
    CPoint local = toChildCoordinates(where);
    for (auto it = children.rbegin(); it != children.rend(); ++it)
    {
        CView* child = *it;
        if (!child->isVisible() || !child->getMouseEnabled() || !child->hitTest(local))
            continue;
        if (deep)
            if (const CViewContainer* container = dynamic_cast<const CViewContainer*>(child))
                if (CView* inner = container->getViewAt(local, true))
                    return inner;
        return child;
    }
    return nullptr;
}

bool CViewContainer::isTypeOf(const char* name) const
{
    return (name && std::strcmp(name, "CViewContainer") == 0) || CView::isTypeOf(name);
}

CView* CViewContainer::newCopy() const
{
    return new CViewContainer(*this);
}

void CViewContainer::collectDirtyRects(std::vector<CRect>& rects) const
{
    if (!isVisible())
        return;
    if (isDirty())
        rects.push_back(getParentView() ? getFrameRect() : size);
    for (const CView* child : children)
    {
        if (!child->isVisible())
            continue;
        if (const CViewContainer* container = dynamic_cast<const CViewContainer*>(child))
            container->collectDirtyRects(rects);
        else if (child->isDirty())
            rects.push_back(child->getFrameRect());
    }
}

void CViewContainer::clearDirtyFlags()
{
    setDirty(false);
    for (CView* child : children)
    {
        if (CViewContainer* container = dynamic_cast<CViewContainer*>(child))
            container->clearDirtyFlags();
        else
            child->setDirty(false);
    }
}
