#include "resources/artgen/Art.h"
#include "resources/artgen/PanelLayout.h"

#include <cmath>
#include <string>

// The credits page, which greets the user at every open, and the cover of the workshop strip.

namespace
{
using namespace layout;

// Dusk over still water: the sky darkens upward from a warm horizon, a low sun sets behind it,
// and the mere below mirrors both in broken horizontal strokes.
void drawDuskScene(cairo_t* cr, double horizon)
{
    cairo_pattern_t* sky = cairo_pattern_create_linear(0, 0, 0, horizon);
    cairo_pattern_add_color_stop_rgb(sky, 0, 0.055, 0.067, 0.095);
    cairo_pattern_add_color_stop_rgb(sky, 0.55, 0.11, 0.13, 0.19);
    cairo_pattern_add_color_stop_rgb(sky, 0.85, 0.27, 0.22, 0.25);
    cairo_pattern_add_color_stop_rgb(sky, 1, 0.62, 0.40, 0.24);
    cairo_rectangle(cr, 0, 0, kWindowWidth, horizon);
    cairo_set_source(cr, sky);
    cairo_fill(cr);
    cairo_pattern_destroy(sky);

    const double sunX = kWindowWidth * 0.5;
    cairo_pattern_t* glow = cairo_pattern_create_radial(sunX, horizon, 10, sunX, horizon, 330);
    cairo_pattern_add_color_stop_rgba(glow, 0, 1.0, 0.72, 0.40, 0.55);
    cairo_pattern_add_color_stop_rgba(glow, 0.35, 1.0, 0.72, 0.40, 0.22);
    cairo_pattern_add_color_stop_rgba(glow, 0.7, 1.0, 0.72, 0.40, 0.06);
    cairo_pattern_add_color_stop_rgba(glow, 1, 1.0, 0.72, 0.40, 0);
    cairo_rectangle(cr, 0, 0, kWindowWidth, horizon);
    cairo_set_source(cr, glow);
    cairo_fill(cr);
    cairo_pattern_destroy(glow);
    cairo_save(cr);
    cairo_rectangle(cr, 0, 0, kWindowWidth, horizon);
    cairo_clip(cr);
    cairo_pattern_t* sun = cairo_pattern_create_linear(0, horizon - 46, 0, horizon);
    cairo_pattern_add_color_stop_rgb(sun, 0, 1.0, 0.86, 0.58);
    cairo_pattern_add_color_stop_rgb(sun, 1, 0.93, 0.55, 0.26);
    cairo_arc(cr, sunX, horizon + 6, 52, 0, 2 * M_PI);
    cairo_set_source(cr, sun);
    cairo_fill(cr);
    cairo_pattern_destroy(sun);
    cairo_restore(cr);

    // Far shore: a low, soft ridge along the horizon, in front of the sinking sun.
    cairo_move_to(cr, 0, horizon + 1);
    for (int x = 0; x <= kWindowWidth; x += 5)
    {
        const double h = 8 + 5 * std::sin(x * 0.011) + 4 * std::sin(x * 0.037 + 1.3) +
                         2 * std::sin(x * 0.09 + 0.4);
        cairo_line_to(cr, x, horizon - std::fmax(2, h));
    }
    cairo_line_to(cr, kWindowWidth, horizon + 1);
    cairo_close_path(cr);
    setColour(cr, rgb(20, 22, 31));
    cairo_fill(cr);

    cairo_pattern_t* water = cairo_pattern_create_linear(0, horizon, 0, kWindowHeight);
    cairo_pattern_add_color_stop_rgb(water, 0, 0.20, 0.16, 0.18);
    cairo_pattern_add_color_stop_rgb(water, 0.3, 0.08, 0.09, 0.13);
    cairo_pattern_add_color_stop_rgb(water, 1, 0.035, 0.04, 0.06);
    cairo_rectangle(cr, 0, horizon, kWindowWidth, kWindowHeight - horizon);
    cairo_set_source(cr, water);
    cairo_fill(cr);
    cairo_pattern_destroy(water);

    // Reflection of the sun: strokes that shorten and fade towards the viewer.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int i = 0; i < 14; ++i)
    {
        const double y = horizon + 3 + i * 3.2 + i * i * 0.12;
        const double half = 50 - i * 2.6 + 8 * std::sin(i * 1.7);
        const double offset = 5 * std::sin(i * 2.3);
        cairo_move_to(cr, sunX - half + offset, y);
        cairo_line_to(cr, sunX + half + offset, y);
        cairo_set_line_width(cr, 1.1 + i * 0.06);
        setColour(cr, rgb(244, 170, 92), 0.5 * (1 - i / 14.0));
        cairo_stroke(cr);
    }
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
}
} // namespace

cairo_surface_t* drawCreditsPage(const char* version)
{
    cairo_surface_t* surface =
        cairo_image_surface_create(CAIRO_FORMAT_RGB24, kWindowWidth, kWindowHeight);
    cairo_t* cr = cairo_create(surface);
    constexpr double kHorizon = 300;
    drawDuskScene(cr, kHorizon);

    // The editor prints its version text here, in black: it needs a light plate.
    drawCreamGlass(cr,
                   {kVersionLabelBox.left - 4, kVersionLabelBox.top - 2, kVersionLabelBox.right + 4,
                    kVersionLabelBox.bottom + 2},
                   3);
    CTextStyle small;
    small.size = 8;
    small.tracking = 1.5;
    small.colour = palette::kPrintDim;
    small.align = EAlign::right;
    drawTextCentred(cr, "BUILD", kVersionLabelBox.left - 10, kVersionLabelBox.centreY(), small);

    const double cx = kWindowWidth / 2.0;
    CTextStyle name;
    name.size = 64;
    name.tracking = 10;
    name.colour = rgb(240, 236, 228);
    // A soft shadow first, then the name.
    CTextStyle shadow = name;
    shadow.colour = palette::kShadow;
    shadow.alpha = 0.45;
    drawText(cr, "DUSKMERE", cx + 2, 152 + 3, shadow);
    drawText(cr, "DUSKMERE", cx, 152, name);

    CTextStyle subtitle;
    subtitle.size = 13;
    subtitle.tracking = 6;
    subtitle.colour = palette::kAccent;
    drawText(cr, "STEREO REVERB", cx, 184, subtitle);

    CTextStyle body;
    body.size = 12;
    body.bold = false;
    body.colour = rgb(214, 218, 226);
    const std::string versionLine = std::string("Version ") + version;
    drawText(cr, versionLine.c_str(), cx, 410, body);
    CTextStyle vendor;
    vendor.size = 15;
    vendor.tracking = 7;
    vendor.colour = rgb(230, 232, 236);
    drawText(cr, "TOLVARIN", cx, 390, vendor);

    CTextStyle fine;
    fine.size = 9;
    fine.bold = false;
    fine.colour = palette::kPrintDim;
    drawText(cr, "Early reflections, modulated late reverb, and a workshop for every stage.", cx,
             432, fine);
    drawText(cr, "VST is a trademark of Steinberg Media Technologies GmbH.", cx, 490, fine);
    CTextStyle hint;
    hint.size = 9;
    hint.tracking = 3;
    hint.colour = palette::kAccent;
    hint.alpha = 0.85;
    drawText(cr, "CLICK ANYWHERE TO CONTINUE", cx, 464, hint);

    cairo_destroy(cr);
    cairo_surface_flush(surface);
    return surface;
}

cairo_surface_t* drawWorkshopCover()
{
    cairo_surface_t* surface =
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kCoverWidth, kCoverHeight);
    cairo_t* cr = cairo_create(surface);
    const CBox face = {0, 0, static_cast<double>(kCoverWidth), static_cast<double>(kCoverHeight)};

    cairo_pattern_t* fill = cairo_pattern_create_linear(0, 0, 0, face.bottom);
    addColourStop(fill, 0, palette::kPlateHi);
    cairo_pattern_add_color_stop_rgb(fill, 1, palette::kPlate.r * 0.85, palette::kPlate.g * 0.85,
                                     palette::kPlate.b * 0.85);
    // A lid with rounded top corners: the strip's dark edge shows in the corners.
    const CBox lid = {face.left, face.top, face.right, face.bottom + 8};
    roundedRect(cr, lid, 6);
    cairo_set_source(cr, fill);
    cairo_fill(cr);
    cairo_pattern_destroy(fill);
    // Bright top edge and dark outline.
    cairo_save(cr);
    roundedRect(cr, lid, 6);
    cairo_clip(cr);
    roundedRect(cr, {lid.left + 0.5, lid.top + 1.5, lid.right - 0.5, lid.bottom}, 5.5);
    setColour(cr, palette::kEdgeHi, 0.6);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    roundedRect(cr, {lid.left + 0.5, lid.top + 0.5, lid.right - 0.5, lid.bottom}, 5.5);
    setColour(cr, palette::kShadow, 0.9);
    cairo_stroke(cr);
    cairo_restore(cr);

    // Vent slots at both ends.
    for (int side = 0; side < 2; ++side)
    {
        const double x0 = side == 0 ? 40 : face.right - 40 - 9 * 14;
        for (int i = 0; i < 14; ++i)
        {
            const CBox slot = {x0 + i * 9, 40, x0 + i * 9 + 4, 98};
            drawWell(cr, slot, 2, palette::kWell);
        }
    }

    CTextStyle title;
    title.size = 20;
    title.tracking = 9;
    title.colour = palette::kAccent;
    const double cx = face.centreX();
    drawTextCentred(cr, "WORKSHOP", cx, 62, title);
    const double half = textWidth(cr, "WORKSHOP", title) / 2;
    cairo_set_line_width(cr, 1);
    for (int side = -1; side <= 1; side += 2)
    {
        cairo_move_to(cr, cx + side * (half + 18), 62.5);
        cairo_line_to(cr, cx + side * (half + 150), 62.5);
    }
    setColour(cr, palette::kAccentDim, 0.7);
    cairo_stroke(cr);

    CTextStyle hint;
    hint.size = 8.5;
    hint.tracking = 2.2;
    hint.colour = palette::kPrintDim;
    drawTextCentred(cr, "EARLY REFLECTION STAGES  \xC2\xB7  SPECTRUM", cx, 86, hint);
    CTextStyle open = hint;
    open.colour = palette::kPrint;
    open.size = 8;
    drawTextCentred(cr, "CLICK TO OPEN", cx, 110, open);

    drawScrew(cr, 14, 14, 4, 0.5);
    drawScrew(cr, face.right - 14, 14, 4, 2.2);
    drawScrew(cr, 14, face.bottom - 14, 4, 1.1);
    drawScrew(cr, face.right - 14, face.bottom - 14, 4, 2.9);

    cairo_destroy(cr);
    cairo_surface_flush(surface);
    return surface;
}
