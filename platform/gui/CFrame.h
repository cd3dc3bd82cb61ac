#pragma once

// The root of an editor's view tree and its window. The frame always draws into an image of
// its own size (its offscreen surface); opened on a parent window it also makes a child X11
// window in it, shows the redrawn parts of the image there and feeds the window's mouse and
// keyboard events into the view tree, all within idle(). With a null parent (a host that scans
// plug-ins, or a test) it connects to no display at all: the tree is complete, takes input
// through onPlatformEvent and draws offscreen.
//
// Releasing the frame (forget) releases every view in it, and with them their bitmaps and
// fonts. Editor thread only.

#include "platform/gui/CViewContainer.h"

#include <memory>
#include <vector>

class CX11Window;
class COffscreenContext;
class VSTGUIEditorInterface;
struct CPlatformEvent;
typedef struct _cairo_surface cairo_surface_t;

class CFrame : public CViewContainer
{
public:
    // size: the frame's rectangle; only its width and height count (the frame's own rectangle
    // and its children's coordinates start at (0, 0), the image's top-left). systemWindow: the
    // host's parent window (an X11 window id) or null. editor: the editor the frame belongs to, or
    // null. Allocates the image; with a parent it connects to the display (a failure leaves a
    // frame without window, never an error).
    CFrame(const CRect& size, void* systemWindow, VSTGUIEditorInterface* editor);
    ~CFrame() override;

    VSTGUIEditorInterface* getEditor() const { return editor; }
    // The editor's knob mode, kCircularMode without an editor.
    int32_t getKnobMode() const;
    void beginEdit(int32_t index);
    void endEdit(int32_t index);

    // Reads the window's events and hands them to the views, then redraws what is dirty into
    // the image and shows it in the window. A call from inside idle (a listener that ends up in
    // the host's idle) returns at once.
    virtual void idle();
    // Redraws every dirty view and invalidated area into the offscreen image (and the window).
    void updateOffscreen();
    // Redraws the whole frame into the offscreen image (and the window).
    void renderOffscreen();
    // Whether the frame has an image to draw into (false when memory for it ran out: such a
    // frame draws and shows nothing).
    bool hasImage() const;
    // The image after the last update, owned by the frame.
    cairo_surface_t* getOffscreenSurface() const;
    // One pixel of that image, not premultiplied.
    CColor getOffscreenPixel(int x, int y) const;
    // Redraws what is dirty, then writes the image as a PNG file; false on failure.
    bool saveOffscreenPng(const char* path);

    // One event as the platform window delivers it, in frame pixels: the whole input path of
    // the frame (idle() sends the window's events here; tests send their own).
    void onPlatformEvent(const CPlatformEvent& event);

    // Where the pointer was at the last mouse event, in frame coordinates.
    const CPoint& getLastMousePosition() const { return lastMousePosition; }

    // The view that gets the keys (a text field being edited), or null. Setting another one
    // first tells the old one that it lost the focus.
    void setFocusView(CView* view);
    CView* getFocusView() const { return focusView; }
    int32_t onKeyDown(VstKeyCode& keyCode);

    // A view over everything (a menu's open list) that takes every mouse and key event while
    // it is there; its rectangle is in frame coordinates. The frame takes over the caller's
    // reference; null removes and releases it.
    void setModalView(CView* view);
    CView* getModalView() const { return modalView; }

    // Whether a platform window exists (false with a null parent, or once it went away).
    bool hasPlatformWindow() const { return window != nullptr; }
    unsigned long getPlatformWindowId() const;

    void drawRect(CDrawContext* context, const CRect& updateRect) override;
    void invalidRect(const CRect& rect) override;
    void invalid() override { invalidRect(size); }
    CMouseEventResult onMouseDown(CPoint& where, const CButtonState& buttons) override;
    CMouseEventResult onMouseUp(CPoint& where, const CButtonState& buttons) override;
    CMouseEventResult onMouseMoved(CPoint& where, const CButtonState& buttons) override;
    bool onWheel(const CPoint& where, const float& distance, const CButtonState& buttons) override;

    bool isTypeOf(const char* name) const override;
    CView* newCopy() const override { return nullptr; }

    // Kit internal: a view leaves the tree or is hidden. A text field inside it loses the
    // focus (and commits); a menu list whose menu is inside it closes.
    void onViewRemoved(CView* view);
    void onViewHidden(CView* view);

private:
    void redrawAreas(std::vector<CRect> areas);
    void present(const CRect& area);
    void releaseWindow();

    VSTGUIEditorInterface* editor;
    std::unique_ptr<COffscreenContext> offscreen;
    CX11Window* window = nullptr;
    std::vector<CRect> invalidAreas;
    CView* focusView = nullptr;
    CView* modalView = nullptr;
    CPoint lastMousePosition;
    int32_t heldButtons = 0;
    bool inIdle = false;
    bool releasing = false;
    bool wholeFrameDirty = false; // set when an area could not be listed for lack of memory
};
