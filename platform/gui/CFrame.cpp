#include "platform/gui/CFrame.h"

#include "platform/gui/CMenuPopup.h"
#include "platform/gui/COffscreenContext.h"
#include "platform/gui/COptionMenu.h"
#include "platform/gui/CPlatformEvent.h"
#include "platform/gui/CX11Window.h"
#include "platform/gui/VSTGUIEditorInterface.h"

#include <cairo.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <new>

namespace
{
// Beyond this many separate areas one redraw of their union is cheaper than many small ones.
constexpr std::size_t kMaxRedrawAreas = 16;

bool isInside(const CView* view, const CView* ancestor)
{
    for (const CView* v = view; v; v = v->getParentView())
        if (v == ancestor)
            return true;
    return false;
}

CRect integralArea(const CRect& rect, const CRect& bounds)
{
    CRect area(std::floor(rect.left), std::floor(rect.top), std::ceil(rect.right),
               std::ceil(rect.bottom));
    return area.bound(bounds);
}

// The first code point of a UTF-8 text, 0 for an empty or malformed one.
int32_t firstCodePoint(const char* text)
{
    const unsigned char* s = reinterpret_cast<const unsigned char*>(text);
    if (s[0] < 0x80)
        return s[0];
    int length = s[0] >= 0xf0 ? 4 : s[0] >= 0xe0 ? 3 : s[0] >= 0xc0 ? 2 : 0;
    if (length == 0)
        return 0;
    int32_t code = s[0] & (0x7f >> length);
    for (int i = 1; i < length; ++i)
    {
        if ((s[i] & 0xc0) != 0x80)
            return 0;
        code = (code << 6) | (s[i] & 0x3f);
    }
    return code;
}

// Hands an event to a view that may close or remove itself while it handles it: the view
// stays alive until its handler has returned.
template <typename Handler> auto callKeptAlive(CView* view, Handler handler)
{
    const CKeepAlive keep(view);
    return handler(view);
}
} // namespace

CFrame::CFrame(const CRect& frameSize, void* systemWindow, VSTGUIEditorInterface* editor)
    : CViewContainer(
          CRect(0, 0, std::max(0.0, frameSize.getWidth()), std::max(0.0, frameSize.getHeight()))),
      editor(editor)
{
    const int width = static_cast<int>(size.getWidth());
    const int height = static_cast<int>(size.getHeight());
    offscreen = std::make_unique<COffscreenContext>(width, height);
    if (systemWindow)
        window = CX11Window::create(
            static_cast<unsigned long>(reinterpret_cast<std::uintptr_t>(systemWindow)), width,
            height);
    invalidRect(size);
}

CFrame::~CFrame()
{
    releasing = true;
    setModalView(nullptr);
    focusView = nullptr;
    removeAll(true);
    releaseWindow();
}

int32_t CFrame::getKnobMode() const
{
    return editor ? editor->getKnobMode() : kCircularMode;
}

void CFrame::beginEdit(int32_t index)
{
    if (editor)
        editor->beginEdit(index);
}

void CFrame::endEdit(int32_t index)
{
    if (editor)
        editor->endEdit(index);
}

void CFrame::releaseWindow()
{
    delete window;
    window = nullptr;
}

unsigned long CFrame::getPlatformWindowId() const
{
    return window ? window->getWindowId() : 0;
}

void CFrame::idle()
{
    if (inIdle)
        return;
    inIdle = true;
    const CKeepAlive keep(this);
    try
    {
        if (window)
        {
            const bool alive =
                window->pumpEvents([this](const CPlatformEvent& event) { onPlatformEvent(event); });
            if (!alive)
                releaseWindow();
        }
        updateOffscreen();
    }
    catch (const std::bad_alloc&)
    {
        // Memory ran out handling an event or redrawing: that much is lost. What was to be
        // redrawn is drawn again whole at the next idle.
        invalidAreas.clear();
        invalidAreas.shrink_to_fit();
        wholeFrameDirty = true;
    }
    inIdle = false;
}

void CFrame::updateOffscreen()
{
    std::vector<CRect> areas;
    if (wholeFrameDirty)
    {
        wholeFrameDirty = false;
        areas.push_back(size);
    }
    areas.insert(areas.end(), invalidAreas.begin(), invalidAreas.end());
    invalidAreas.clear();
    collectDirtyRects(areas);
    if (modalView && modalView->isVisible() && modalView->isDirty())
        areas.push_back(modalView->getViewSize());
    redrawAreas(std::move(areas));
}

void CFrame::renderOffscreen()
{
    invalidRect(size);
    updateOffscreen();
}

void CFrame::redrawAreas(std::vector<CRect> areas)
{
    std::vector<CRect> merged;
    for (const CRect& rect : areas)
    {
        CRect area = integralArea(rect, size);
        if (area.isEmpty())
            continue;
        // Fold every area it touches into it, until it touches none.
        for (std::size_t i = 0; i < merged.size();)
        {
            if (merged[i].rectOverlap(area))
            {
                area.unite(merged[i]);
                merged.erase(merged.begin() + static_cast<std::ptrdiff_t>(i));
                i = 0;
            }
            else
                ++i;
        }
        merged.push_back(area);
    }
    if (merged.size() > kMaxRedrawAreas)
    {
        CRect all;
        for (const CRect& area : merged)
            all.unite(area);
        merged.assign(1, all);
    }
    for (const CRect& area : merged)
    {
        // A redraw that ran out of memory inside cairo left the context unable to draw.
        offscreen->recover();
        offscreen->setOffset(CPoint());
        offscreen->resetClipRect();
        drawRect(offscreen.get(), area);
        present(area);
    }
    if (!merged.empty())
    {
        clearDirtyFlags();
        if (modalView)
            modalView->setDirty(false);
    }
}

void CFrame::present(const CRect& area)
{
    if (!window)
        return;
    cairo_surface_flush(offscreen->getSurface());
    window->present(offscreen->getSurface(), static_cast<int>(area.left),
                    static_cast<int>(area.top), static_cast<int>(area.getWidth()),
                    static_cast<int>(area.getHeight()));
}

bool CFrame::hasImage() const
{
    // A frame of no extent has an image without pixels, and that is all it needs.
    cairo_surface_t* image = offscreen->getSurface();
    return cairo_surface_status(image) == CAIRO_STATUS_SUCCESS &&
           (cairo_image_surface_get_data(image) != nullptr || size.isEmpty());
}

cairo_surface_t* CFrame::getOffscreenSurface() const
{
    return offscreen->getSurface();
}

CColor CFrame::getOffscreenPixel(int x, int y) const
{
    return offscreen->getPixel(x, y);
}

bool CFrame::saveOffscreenPng(const char* path)
{
    updateOffscreen();
    return offscreen->writePng(path);
}

void CFrame::drawRect(CDrawContext* context, const CRect& updateRect)
{
    CViewContainer::drawRect(context, updateRect);
    if (!modalView || !modalView->isVisible())
        return;
    CRect area = updateRect;
    area.bound(modalView->getViewSize());
    if (area.isEmpty())
        return;
    CRect oldClip;
    context->getClipRect(oldClip);
    context->setClipRect(area);
    modalView->drawRect(context, area);
    context->setClipRect(oldClip);
}

void CFrame::invalidRect(const CRect& rect)
{
    if (releasing || wholeFrameDirty)
        return;
    CRect area = rect;
    area.bound(size);
    if (area.isEmpty())
        return;
    try
    {
        invalidAreas.push_back(area);
    }
    catch (const std::bad_alloc&)
    {
        // Out of memory to list the area: the next redraw is of everything.
        wholeFrameDirty = true;
    }
}

void CFrame::onPlatformEvent(const CPlatformEvent& event)
{
    const CKeepAlive keep(this);
    CPoint where(event.x, event.y);
    const int32_t modifiers = event.modifiers & (kShift | kControl | kAlt);
    const int32_t button = event.button & (kLButton | kMButton | kRButton);
    if (event.type == CPlatformEvent::kMouseDown || event.type == CPlatformEvent::kMouseUp ||
        event.type == CPlatformEvent::kMouseMove || event.type == CPlatformEvent::kMouseWheel)
        lastMousePosition = where;
    switch (event.type)
    {
    case CPlatformEvent::kMouseDown:
        heldButtons |= button;
        onMouseDown(where,
                    CButtonState(button | modifiers | (event.clickCount >= 2 ? kDoubleClick : 0)));
        break;
    case CPlatformEvent::kMouseUp:
        heldButtons &= ~button;
        onMouseUp(where, CButtonState(button | modifiers));
        break;
    case CPlatformEvent::kMouseMove:
        onMouseMoved(where, CButtonState(heldButtons | button | modifiers));
        break;
    case CPlatformEvent::kMouseWheel:
    {
        const float distance = event.wheelDelta;
        onWheel(where, distance, CButtonState(heldButtons | modifiers));
        break;
    }
    case CPlatformEvent::kKeyDown:
    {
        VstKeyCode key;
        key.virt = event.virtualKey;
        key.character = key.virt ? 0 : firstCodePoint(event.text);
        if (modifiers & kShift)
            key.modifier |= MODIFIER_SHIFT;
        if (modifiers & kAlt)
            key.modifier |= MODIFIER_ALTERNATE;
        if (modifiers & kControl)
            key.modifier |= MODIFIER_CONTROL;
        if (key.virt || key.character)
            onKeyDown(key);
        break;
    }
    case CPlatformEvent::kFocusLost:
        heldButtons = 0;
        setModalView(nullptr);
        setFocusView(nullptr);
        break;
    case CPlatformEvent::kExposed: // the window repaints itself from the last image shown
    case CPlatformEvent::kClosed:  // idle() lets go of the window once its pump returns
        break;
    }
}

CMouseEventResult CFrame::onMouseDown(CPoint& where, const CButtonState& buttons)
{
    if (modalView)
        return callKeptAlive(modalView,
                             [&](CView* modal) { return modal->onMouseDown(where, buttons); });
    if (focusView && !focusView->getFrameRect().pointInside(where))
        setFocusView(nullptr);
    return CViewContainer::onMouseDown(where, buttons);
}

CMouseEventResult CFrame::onMouseUp(CPoint& where, const CButtonState& buttons)
{
    if (modalView)
        return callKeptAlive(modalView,
                             [&](CView* modal) { return modal->onMouseUp(where, buttons); });
    return CViewContainer::onMouseUp(where, buttons);
}

CMouseEventResult CFrame::onMouseMoved(CPoint& where, const CButtonState& buttons)
{
    if (modalView)
        return callKeptAlive(modalView,
                             [&](CView* modal) { return modal->onMouseMoved(where, buttons); });
    return CViewContainer::onMouseMoved(where, buttons);
}

bool CFrame::onWheel(const CPoint& where, const float& distance, const CButtonState& buttons)
{
    if (modalView)
        return modalView->onWheel(where, distance, buttons);
    return CViewContainer::onWheel(where, distance, buttons);
}

int32_t CFrame::onKeyDown(VstKeyCode& keyCode)
{
    CView* target = modalView ? modalView : focusView;
    if (target)
        return callKeptAlive(target, [&](CView* view) { return view->onKeyDown(keyCode); });
    return -1;
}

void CFrame::setFocusView(CView* view)
{
    if (view == focusView)
        return;
    CView* old = focusView;
    focusView = view;
    if (old)
        old->looseFocus();
    if (view && focusView == view)
    {
        view->takeFocus();
        if (window)
            window->takeKeyboardFocus();
    }
}

void CFrame::setModalView(CView* view)
{
    if (modalView)
    {
        CView* old = modalView;
        modalView = nullptr;
        invalidRect(old->getViewSize());
        old->setParentView(nullptr);
        old->forget();
    }
    if (view)
    {
        modalView = view;
        view->setParentView(this);
        view->setDirty(true);
        invalidRect(view->getViewSize());
    }
}

void CFrame::onViewRemoved(CView* view)
{
    if (releasing)
        return;
    if (focusView && isInside(focusView, view))
        setFocusView(nullptr);
    // A menu's open list closes when the menu leaves the tree.
    if (CMenuPopup* popup = dynamic_cast<CMenuPopup*>(modalView))
        if (isInside(popup->getMenu(), view))
            setModalView(nullptr);
}

void CFrame::onViewHidden(CView* view)
{
    if (focusView && isInside(focusView, view))
        setFocusView(nullptr);
}

bool CFrame::isTypeOf(const char* name) const
{
    return (name && std::strcmp(name, "CFrame") == 0) || CViewContainer::isTypeOf(name);
}
