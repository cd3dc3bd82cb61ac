#include "resources/artgen/Painter.h"

#include <cmath>

CRgb mix(CRgb a, CRgb b, double t)
{
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

void setColour(cairo_t* cr, CRgb c, double alpha)
{
    cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha);
}

void addColourStop(cairo_pattern_t* pattern, double offset, CRgb c)
{
    cairo_pattern_add_color_stop_rgb(pattern, offset, c.r, c.g, c.b);
}

void roundedRect(cairo_t* cr, const CBox& b, double radius)
{
    const double r = std::fmin(radius, std::fmin(b.width(), b.height()) / 2);
    const double pi = M_PI;
    cairo_new_sub_path(cr);
    cairo_arc(cr, b.right - r, b.top + r, r, -pi / 2, 0);
    cairo_arc(cr, b.right - r, b.bottom - r, r, 0, pi / 2);
    cairo_arc(cr, b.left + r, b.bottom - r, r, pi / 2, pi);
    cairo_arc(cr, b.left + r, b.top + r, r, pi, 3 * pi / 2);
    cairo_close_path(cr);
}

void useTextFont(cairo_t* cr, double size, bool bold)
{
    // Grey-scale antialiasing without hinting: fontconfig's local preferences (sub-pixel
    // order, hinting) would otherwise leak into the artwork.
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_subpixel_order(options, CAIRO_SUBPIXEL_ORDER_DEFAULT);
    cairo_set_font_options(cr, options);
    cairo_font_options_destroy(options);
    cairo_select_font_face(cr, "Liberation Sans", CAIRO_FONT_SLANT_NORMAL,
                           bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, size);
}

namespace
{
// Copies the UTF-8 sequence of one character into glyph (NUL-terminated) and returns what follows.
const char* nextGlyph(const char* p, char glyph[5])
{
    int n = 0;
    glyph[n++] = *p++;
    while (n < 4 && (static_cast<unsigned char>(*p) & 0xc0u) == 0x80u)
        glyph[n++] = *p++;
    glyph[n] = 0;
    return p;
}
} // namespace

double textWidth(cairo_t* cr, const char* text, const CTextStyle& style)
{
    useTextFont(cr, style.size, style.bold);
    if (style.tracking == 0)
    {
        cairo_text_extents_t ext;
        cairo_text_extents(cr, text, &ext);
        return ext.x_advance;
    }
    double width = 0;
    for (const char* p = text; *p;)
    {
        char glyph[5];
        p = nextGlyph(p, glyph);
        cairo_text_extents_t ext;
        cairo_text_extents(cr, glyph, &ext);
        width += ext.x_advance + (*p ? style.tracking : 0);
    }
    return width;
}

void drawText(cairo_t* cr, const char* text, double x, double y, const CTextStyle& style)
{
    const double width = textWidth(cr, text, style);
    double left = x;
    if (style.align == EAlign::centre)
        left = x - width / 2;
    else if (style.align == EAlign::right)
        left = x - width;
    setColour(cr, style.colour, style.alpha);
    if (style.tracking == 0)
    {
        cairo_move_to(cr, left, y);
        cairo_show_text(cr, text);
        cairo_new_path(cr);
        return;
    }
    double pen = left;
    for (const char* p = text; *p;)
    {
        char glyph[5];
        p = nextGlyph(p, glyph);
        cairo_text_extents_t ext;
        cairo_text_extents(cr, glyph, &ext);
        cairo_move_to(cr, pen, y);
        cairo_show_text(cr, glyph);
        pen += ext.x_advance + style.tracking;
    }
    cairo_new_path(cr);
}

void drawTextCentred(cairo_t* cr, const char* text, double x, double cy, const CTextStyle& style)
{
    // Liberation Sans capitals stand 0.729 of the em above the baseline.
    drawText(cr, text, x, cy + style.size * 0.729 / 2, style);
}

void drawPlate(cairo_t* cr, const CBox& b, double radius, CRgb top, CRgb bottom)
{
    // Shadow: a few widening, fading outlines below and around the plate.
    for (int i = 4; i >= 1; --i)
    {
        CBox s = b.grown(i * 0.8);
        s.top += 1.5;
        s.bottom += 1.5 + i * 0.5;
        roundedRect(cr, s, radius + i);
        setColour(cr, palette::kShadow, 0.10);
        cairo_fill(cr);
    }
    cairo_pattern_t* fill = cairo_pattern_create_linear(0, b.top, 0, b.bottom);
    addColourStop(fill, 0, top);
    addColourStop(fill, 1, bottom);
    roundedRect(cr, b, radius);
    cairo_set_source(cr, fill);
    cairo_fill(cr);
    cairo_pattern_destroy(fill);

    // Bright top edge fading down the sides, dark outline.
    cairo_pattern_t* edge = cairo_pattern_create_linear(0, b.top, 0, b.bottom);
    cairo_pattern_add_color_stop_rgba(edge, 0, palette::kEdgeHi.r, palette::kEdgeHi.g,
                                      palette::kEdgeHi.b, 0.9);
    cairo_pattern_add_color_stop_rgba(edge, 0.35, palette::kEdgeHi.r, palette::kEdgeHi.g,
                                      palette::kEdgeHi.b, 0.15);
    cairo_pattern_add_color_stop_rgba(edge, 1, palette::kEdgeHi.r, palette::kEdgeHi.g,
                                      palette::kEdgeHi.b, 0.05);
    roundedRect(cr, {b.left + 0.5, b.top + 0.5, b.right - 0.5, b.bottom - 0.5}, radius - 0.5);
    cairo_set_source(cr, edge);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    cairo_pattern_destroy(edge);
    roundedRect(cr, b.grown(0.5), radius + 0.5);
    setColour(cr, palette::kShadow, 0.8);
    cairo_stroke(cr);
}

namespace
{
// A shade inside a rounded box along its top edge: the colour at `alpha` on the edge, fading to
// nothing `depth` pixels down.
void shadeTopEdge(cairo_t* cr, const CBox& b, double radius, double depth, CRgb c, double alpha)
{
    cairo_save(cr);
    roundedRect(cr, b, radius);
    cairo_clip(cr);
    cairo_pattern_t* shade = cairo_pattern_create_linear(0, b.top, 0, b.top + depth);
    cairo_pattern_add_color_stop_rgba(shade, 0, c.r, c.g, c.b, alpha);
    cairo_pattern_add_color_stop_rgba(shade, 1, c.r, c.g, c.b, 0);
    cairo_rectangle(cr, b.left, b.top, b.width(), depth);
    cairo_set_source(cr, shade);
    cairo_fill(cr);
    cairo_pattern_destroy(shade);
    cairo_restore(cr);
}
} // namespace

void drawWell(cairo_t* cr, const CBox& b, double radius, CRgb fill)
{
    // Light lower lip, one pixel below the cut.
    roundedRect(cr, {b.left, b.top + 1, b.right, b.bottom + 1}, radius);
    setColour(cr, palette::kEdgeHi, 0.35);
    cairo_fill(cr);
    roundedRect(cr, b, radius);
    setColour(cr, fill);
    cairo_fill(cr);
    // Inner shadow along the top.
    shadeTopEdge(cr, b, radius, 4, {0, 0, 0}, 0.55);
}

void drawCreamGlass(cairo_t* cr, const CBox& b, double radius)
{
    drawWell(cr, b.grown(1.5), radius + 1.5, palette::kWell);
    cairo_pattern_t* glass = cairo_pattern_create_linear(0, b.top, 0, b.bottom);
    const CRgb hi = mix(palette::kCream, rgb(255, 255, 255), 0.25);
    addColourStop(glass, 0, hi);
    addColourStop(glass, 0.5, palette::kCream);
    addColourStop(glass, 1, palette::kCreamDark);
    roundedRect(cr, b, radius);
    cairo_set_source(cr, glass);
    cairo_fill(cr);
    cairo_pattern_destroy(glass);
    // Inner shade along the top edge of the glass.
    shadeTopEdge(cr, b, radius, 3, {0.2, 0.15, 0.05}, 0.35);
}

void drawScrew(cairo_t* cr, double cx, double cy, double radius, double slotAngle)
{
    cairo_arc(cr, cx, cy + 0.7, radius + 0.6, 0, 2 * M_PI);
    setColour(cr, palette::kEdgeHi, 0.4);
    cairo_fill(cr);
    cairo_pattern_t* head =
        cairo_pattern_create_radial(cx - radius * 0.4, cy - radius * 0.4, 0, cx, cy, radius);
    const CRgb hi = rgb(150, 160, 172);
    const CRgb lo = rgb(62, 70, 82);
    addColourStop(head, 0, hi);
    addColourStop(head, 1, lo);
    cairo_arc(cr, cx, cy, radius, 0, 2 * M_PI);
    cairo_set_source(cr, head);
    cairo_fill(cr);
    cairo_pattern_destroy(head);
    const double dx = std::cos(slotAngle) * radius * 0.8;
    const double dy = std::sin(slotAngle) * radius * 0.8;
    cairo_move_to(cr, cx - dx, cy - dy);
    cairo_line_to(cr, cx + dx, cy + dy);
    cairo_set_line_width(cr, 1.1);
    setColour(cr, palette::kShadow, 0.8);
    cairo_stroke(cr);
}
