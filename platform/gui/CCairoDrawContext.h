#pragma once

// The draw context that draws with cairo on a cairo context of the caller's (an image, a
// window surface, a PDF...). Lines of an odd whole width are moved by half a pixel so that a
// one-pixel line at x = 10 covers exactly the pixel column 10. Editor thread only.

#include "platform/gui/CDrawContext.h"

typedef struct _cairo cairo_t;
typedef struct _cairo_surface cairo_surface_t;

class CCairoDrawContext : public CDrawContext
{
public:
    // Draws on cr (referenced for the context's life) over surfaceRect.
    CCairoDrawContext(cairo_t* cr, const CRect& surfaceRect);
    ~CCairoDrawContext() override;

    void lineTo(const CPoint& point) override;
    void drawLine(const CPoint& start, const CPoint& end) override;
    void drawRect(const CRect& rect, CDrawStyle style = kDrawStroked) override;
    void drawPolygon(const CPoint* points, int32_t count, CDrawStyle style = kDrawStroked) override;
    void drawString(const char* string, const CRect& rect, CHoriTxtAlign align = kCenterText,
                    bool antialias = true) override;
    void drawBitmap(CBitmap* bitmap, const CRect& dest, const CPoint& offset = CPoint(0, 0),
                    float alpha = 1.f) override;
    void drawGraphicsPath(CGraphicsPath* path, PathDrawMode mode = kPathFilled) override;

    cairo_t* getCairo() const { return cr; }

    // A cairo context that met an error (memory that ran out inside cairo) draws nothing from
    // then on. This gives the context a fresh one on the same target when that happened; true
    // when it can draw afterwards.
    bool recover();

private:
    // Saves the cairo state and sets clip, offset and anti-aliasing; end() restores it.
    void begin();
    void end();
    void setSourceColor(const CColor& color);
    void strokeCurrentPath();

    cairo_t* cr;
    cairo_surface_t* target; // cr's, kept: an errored cr no longer tells it
};
