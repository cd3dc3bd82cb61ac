#include "platform/gui/CCairoDrawContext.h"

#include "platform/gui/CBitmap.h"
#include "platform/gui/CGraphicsPath.h"

#include <cairo.h>

#include <cmath>

CCairoDrawContext::CCairoDrawContext(cairo_t* cr, const CRect& surfaceRect)
    : CDrawContext(surfaceRect), cr(cairo_reference(cr)),
      target(cairo_surface_reference(cairo_get_target(cr)))
{
}

CCairoDrawContext::~CCairoDrawContext()
{
    cairo_destroy(cr);
    cairo_surface_destroy(target);
}

bool CCairoDrawContext::recover()
{
    if (cairo_status(cr) == CAIRO_STATUS_SUCCESS)
        return true;
    if (cairo_surface_status(target) != CAIRO_STATUS_SUCCESS)
        return false;
    cairo_t* fresh = cairo_create(target);
    if (cairo_status(fresh) != CAIRO_STATUS_SUCCESS)
    {
        cairo_destroy(fresh);
        return false;
    }
    cairo_destroy(cr);
    cr = fresh;
    return true;
}

void CCairoDrawContext::begin()
{
    cairo_save(cr);
    const CRect& clip = getDeviceClip();
    cairo_new_path(cr);
    cairo_rectangle(cr, clip.left, clip.top, clip.getWidth(), clip.getHeight());
    cairo_clip(cr);
    cairo_translate(cr, getOffset().x, getOffset().y);
    cairo_set_antialias(cr, getDrawMode() == kAntiAliasing ? CAIRO_ANTIALIAS_DEFAULT
                                                           : CAIRO_ANTIALIAS_NONE);
}

void CCairoDrawContext::end()
{
    cairo_restore(cr);
}

void CCairoDrawContext::setSourceColor(const CColor& color)
{
    cairo_set_source_rgba(cr, color.red / 255.0, color.green / 255.0, color.blue / 255.0,
                          color.alpha / 255.0 * getGlobalAlpha());
}

void CCairoDrawContext::strokeCurrentPath()
{
    setSourceColor(getFrameColor());
    cairo_set_line_width(cr, getLineWidth());
    cairo_stroke(cr);
}

void CCairoDrawContext::lineTo(const CPoint& point)
{
    const CPoint start = getPenPosition(); // drawLine moves the pen
    drawLine(start, point);
}

void CCairoDrawContext::drawLine(const CPoint& start, const CPoint& end)
{
    CDrawContext::moveTo(end);
    if (getLineWidth() <= 0)
        return;
    const double width = getLineWidth();
    const bool oddWhole = width == std::floor(width) && static_cast<long>(width) % 2 == 1;
    const double shift = oddWhole ? 0.5 : 0.0;
    begin();
    cairo_move_to(cr, start.x + shift, start.y + shift);
    cairo_line_to(cr, end.x + shift, end.y + shift);
    strokeCurrentPath();
    this->end();
}

void CCairoDrawContext::drawRect(const CRect& rect, CDrawStyle style)
{
    begin();
    if (style == kDrawFilled || style == kDrawFilledAndStroked)
    {
        cairo_rectangle(cr, rect.left, rect.top, rect.getWidth(), rect.getHeight());
        setSourceColor(getFillColor());
        cairo_fill(cr);
    }
    if ((style == kDrawStroked || style == kDrawFilledAndStroked) && getLineWidth() > 0)
    {
        const double half = getLineWidth() / 2;
        cairo_rectangle(cr, rect.left + half, rect.top + half, rect.getWidth() - 2 * half,
                        rect.getHeight() - 2 * half);
        strokeCurrentPath();
    }
    end();
}

void CCairoDrawContext::drawPolygon(const CPoint* points, int32_t count, CDrawStyle style)
{
    if (!points || count < 2)
        return;
    begin();
    cairo_move_to(cr, points[0].x, points[0].y);
    for (int32_t i = 1; i < count; ++i)
        cairo_line_to(cr, points[i].x, points[i].y);
    cairo_close_path(cr);
    if (style == kDrawFilled || style == kDrawFilledAndStroked)
    {
        setSourceColor(getFillColor());
        if (style == kDrawFilledAndStroked)
            cairo_fill_preserve(cr);
        else
            cairo_fill(cr);
    }
    if ((style == kDrawStroked || style == kDrawFilledAndStroked) && getLineWidth() > 0)
        strokeCurrentPath();
    cairo_new_path(cr);
    end();
}

void CCairoDrawContext::drawString(const char* string, const CRect& rect, CHoriTxtAlign align,
                                   bool antialias)
{
    if (!string || !*string)
        return;
    CFontRef font = getFont();
    cairo_font_face_t* face = font ? font->getFontFace() : nullptr;
    if (!face)
        return;
    begin();
    cairo_rectangle(cr, rect.left, rect.top, rect.getWidth(), rect.getHeight());
    cairo_clip(cr);
    cairo_set_font_face(cr, face);
    cairo_set_font_size(cr, font->getSize());
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_antialias(options,
                                     antialias ? CAIRO_ANTIALIAS_GRAY : CAIRO_ANTIALIAS_NONE);
    cairo_set_font_options(cr, options);
    cairo_font_options_destroy(options);

    cairo_font_extents_t fontExtents;
    cairo_font_extents(cr, &fontExtents);
    cairo_text_extents_t textExtents;
    cairo_text_extents(cr, string, &textExtents);
    double x = rect.left;
    if (align == kCenterText)
        x = rect.left + (rect.getWidth() - textExtents.x_advance) / 2;
    else if (align == kRightText)
        x = rect.right - textExtents.x_advance;
    x = std::round(x);
    const double baseline =
        std::round(rect.top + (rect.getHeight() + fontExtents.ascent - fontExtents.descent) / 2);
    setSourceColor(getFontColor());
    cairo_move_to(cr, x, baseline);
    cairo_show_text(cr, string);
    if (font->getStyle() & kUnderlineFace)
    {
        const double underline = baseline + std::max(1.0, std::round(fontExtents.descent / 2));
        cairo_new_path(cr);
        cairo_move_to(cr, x, underline + 0.5);
        cairo_line_to(cr, x + textExtents.x_advance, underline + 0.5);
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
    }
    end();
}

void CCairoDrawContext::drawBitmap(CBitmap* bitmap, const CRect& dest, const CPoint& offset,
                                   float alpha)
{
    // An errored context would answer cairo_get_source below with a new pattern of its own
    // that nobody frees; it draws nothing anyway.
    if (!bitmap || !bitmap->getSurface() || dest.isEmpty() ||
        cairo_status(cr) != CAIRO_STATUS_SUCCESS)
        return;
    begin();
    cairo_rectangle(cr, dest.left, dest.top, dest.getWidth(), dest.getHeight());
    cairo_clip(cr);
    cairo_set_source_surface(cr, bitmap->getSurface(), dest.left - offset.x, dest.top - offset.y);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
    cairo_paint_with_alpha(cr, alpha * getGlobalAlpha());
    end();
}

void CCairoDrawContext::drawGraphicsPath(CGraphicsPath* path, PathDrawMode mode)
{
    if (!path)
        return;
    begin();
    cairo_new_path(cr);
    for (const CGraphicsPath::Element& element : path->getElements())
    {
        const CPoint* p = element.points;
        switch (element.type)
        {
        case CGraphicsPath::Element::kBeginSubpath:
            cairo_move_to(cr, p[0].x, p[0].y);
            break;
        case CGraphicsPath::Element::kLine:
            cairo_line_to(cr, p[0].x, p[0].y);
            break;
        case CGraphicsPath::Element::kBezierCurve:
            cairo_curve_to(cr, p[0].x, p[0].y, p[1].x, p[1].y, p[2].x, p[2].y);
            break;
        case CGraphicsPath::Element::kCloseSubpath:
            cairo_close_path(cr);
            break;
        }
    }
    if (mode == kPathStroked)
    {
        if (getLineWidth() > 0)
            strokeCurrentPath();
    }
    else
    {
        cairo_set_fill_rule(cr, mode == kPathFilledEvenOdd ? CAIRO_FILL_RULE_EVEN_ODD
                                                           : CAIRO_FILL_RULE_WINDING);
        setSourceColor(getFillColor());
        cairo_fill(cr);
    }
    cairo_new_path(cr);
    end();
}
