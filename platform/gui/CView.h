#pragma once

// The base of everything shown in a frame: a rectangle in its parent container's coordinates,
// a visible flag and an alpha, whether it takes the mouse, whether it is transparent (draws no
// background of its own), an optional background bitmap, and a dirty flag that asks the frame
// to redraw it at the next idle. Mouse points reach a view in its parent's coordinates, the
// same coordinates as its rectangle.
//
// Views are reference counted (CBaseObject): a container takes over the reference of the
// view added to it and releases it when the view is removed or the container goes.
// Editor thread only.

#include "platform/gui/CBaseObject.h"
#include "platform/gui/CButtonState.h"
#include "platform/gui/CRect.h"
#include "platform/gui/VstKeyCode.h"

#include <cstdint>

class CBitmap;
class CDrawContext;
class CFrame;
class CViewContainer;

class CView : public CBaseObject
{
public:
    explicit CView(const CRect& size);
    // Copies size, flags and background (remembered); the copy has no parent.
    CView(const CView& other);
    ~CView() override;
    CView& operator=(const CView&) = delete;

    // Drawing. draw() draws the background bitmap over the view's rectangle; drawRect() is
    // what a container calls, with the part of the view that needs redrawing.
    virtual void draw(CDrawContext* context);
    virtual void drawRect(CDrawContext* context, const CRect& updateRect);
    virtual void setDirty(bool state = true) { dirty = state; }
    virtual bool isDirty() const { return dirty; }
    // Asks the frame to redraw the view's rectangle (nothing while detached or invisible).
    virtual void invalid();
    // The same for a rectangle in the parent's coordinates.
    virtual void invalidRect(const CRect& rect);

    // Mouse and keyboard. The defaults take nothing.
    virtual CMouseEventResult onMouseDown(CPoint& where, const CButtonState& buttons);
    virtual CMouseEventResult onMouseUp(CPoint& where, const CButtonState& buttons);
    virtual CMouseEventResult onMouseMoved(CPoint& where, const CButtonState& buttons);
    // distance: notches, positive upwards. True when taken.
    virtual bool onWheel(const CPoint& where, const float& distance, const CButtonState& buttons);
    // 1 when taken, -1 otherwise.
    virtual int32_t onKeyDown(VstKeyCode& keyCode);
    virtual bool hitTest(const CPoint& where, const CButtonState& buttons = CButtonState());
    // Focus: the frame sends keys to its focus view. A view that wants focus gets it when
    // clicked; takeFocus and looseFocus tell it when it gains and loses it.
    virtual bool wantsFocus() const { return false; }
    virtual void takeFocus() {}
    virtual void looseFocus() {}

    virtual void setMouseEnabled(bool state) { mouseEnabled = state; }
    bool getMouseEnabled() const { return mouseEnabled; }
    // Shown when its flag is set and its alpha is above 0.
    virtual void setVisible(bool state);
    bool isVisible() const { return visible && alphaValue > 0.f; }
    virtual void setAlphaValue(float alpha);
    float getAlphaValue() const { return alphaValue; }
    virtual void setTransparency(bool state) { transparent = state; }
    bool getTransparency() const { return transparent; }

    const CRect& getViewSize() const { return size; }
    virtual void setViewSize(const CRect& rect, bool invalidate = true);
    CCoord getWidth() const { return size.getWidth(); }
    CCoord getHeight() const { return size.getHeight(); }

    // The bitmap is remembered; null removes it.
    virtual void setBackground(CBitmap* background);
    CBitmap* getBackground() const { return background; }

    CViewContainer* getParentView() const { return parent; }
    // The frame the view is shown in, null while it is not in one.
    CFrame* getFrame() const;
    // Converts between the view's coordinates (those of its parent) and the frame's.
    CPoint& localToFrame(CPoint& point) const;
    CPoint& frameToLocal(CPoint& point) const;
    CRect getFrameRect() const;

    // Run-time type by class name: "CView", "CBaseObject" and each subclass's own name.
    virtual bool isTypeOf(const char* name) const;
    // A new copy of the view (one reference, no parent), or null for views that cannot be
    // copied. Allocates.
    virtual CView* newCopy() const;

    // Kit internal: a container sets and clears the parent when it adopts or lets go of a view.
    void setParentView(CViewContainer* container) { parent = container; }

protected:
    CRect size;

private:
    CViewContainer* parent = nullptr;
    CBitmap* background = nullptr;
    float alphaValue = 1.f;
    bool visible = true;
    bool mouseEnabled = true;
    bool transparent = false;
    bool dirty = true;
};
