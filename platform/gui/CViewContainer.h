#pragma once

// A view that holds other views. Its children's rectangles are in its own coordinates (its
// top-left corner is their origin). Children are drawn in the order they were added, each
// clipped to its rectangle, the later over the earlier; the mouse goes to the topmost visible
// child that takes the mouse and lies under the pointer. A container draws its background
// bitmap, or without one, unless transparent, its background colour.
// Editor thread only.

#include "platform/gui/CColor.h"
#include "platform/gui/CView.h"

#include <vector>

class CViewContainer : public CView
{
public:
    explicit CViewContainer(const CRect& size, CBitmap* background = nullptr);
    // Copies the container's own settings and a copy of every child that can be copied.
    CViewContainer(const CViewContainer& other);
    ~CViewContainer() override;

    // Appends a view and takes over the caller's reference. False (and the reference stays
    // the caller's) for null, for the container itself or for a view that has a parent. When
    // memory runs out it releases the view and throws std::bad_alloc.
    virtual bool addView(CView* view);
    // Inserts the view below `before` (appends when before is not a child).
    virtual bool addView(CView* view, CView* before);
    // Takes a child out; withForget releases the container's reference.
    virtual bool removeView(CView* view, bool withForget = true);
    virtual bool removeAll(bool withForget = true);
    bool isChild(const CView* view) const;
    int32_t getNbViews() const { return static_cast<int32_t>(children.size()); }
    CView* getView(int32_t index) const;

    void setBackgroundColor(const CColor& color);
    const CColor& getBackgroundColor() const { return backgroundColor; }
    // Where in the background bitmap the container's top-left corner lies.
    void setBackgroundOffset(const CPoint& offset) { backgroundOffset = offset; }
    const CPoint& getBackgroundOffset() const { return backgroundOffset; }

    void draw(CDrawContext* context) override;
    void drawRect(CDrawContext* context, const CRect& updateRect) override;
    // The background in the container's rectangle, in its parent's coordinates.
    virtual void drawBackgroundRect(CDrawContext* context, const CRect& updateRect);
    void invalid() override;
    // rect in the container's own coordinates (those of its children).
    void invalidRect(const CRect& rect) override;

    CMouseEventResult onMouseDown(CPoint& where, const CButtonState& buttons) override;
    CMouseEventResult onMouseUp(CPoint& where, const CButtonState& buttons) override;
    CMouseEventResult onMouseMoved(CPoint& where, const CButtonState& buttons) override;
    bool onWheel(const CPoint& where, const float& distance, const CButtonState& buttons) override;

    // The topmost visible view under the point (in the container's parent coordinates) that
    // takes the mouse, searching into child containers; null when none.
    CView* getViewAt(const CPoint& where, bool deep = true) const;

    bool isTypeOf(const char* name) const override;
    CView* newCopy() const override;

    // Kit internal: adds the frame rectangles of every visible dirty view below this one.
    void collectDirtyRects(std::vector<CRect>& rects) const;
    // Kit internal: clears the dirty flags of every view below this one.
    void clearDirtyFlags();

private:
    // A point in the container's parent coordinates in those of its children (the frame's
    // children are in frame coordinates already).
    CPoint toChildCoordinates(const CPoint& where) const;

    std::vector<CView*> children;
    CView* mouseDownView = nullptr; // the child that took the press being tracked
    CColor backgroundColor = kBlackCColor;
    CPoint backgroundOffset;
};
