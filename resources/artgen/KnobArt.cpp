#include "resources/WindowLayout.h"
#include "resources/artgen/Art.h"
#include "resources/artgen/Painter.h"

#include <cmath>

// The white knobs. Frame 0 of a strip is the minimum, pointer at lower left; the last frame the
// maximum, pointer at lower right; the pointer sweeps 270 degrees clockwise in between.

namespace
{
using namespace knobart;

constexpr double kSweep = 1.5 * M_PI;
constexpr double kMinAngle = 0.75 * M_PI; // cairo angle of the lower-left stop (y points down)

double frameAngle(int frame)
{
    return kMinAngle + kSweep * frame / (kFrames - 1);
}

// Light falls from above and slightly from the panel's centre, so shadows fall outward:
// to the lower left for the left half of the panel, to the lower right for the right half.
struct CLight
{
    double shadowDx;
    double highlightDx;
};

CLight lightFor(bool rightHalf)
{
    return rightHalf ? CLight{0.8, -0.35} : CLight{-0.8, 0.35};
}

void drawShadow(cairo_t* cr, double cx, double cy, double radius, double dx, double spread)
{
    for (int i = 5; i >= 1; --i)
    {
        cairo_arc(cr, cx + dx * i / 5, cy + 1 + spread * i / 5, radius + i * spread / 5, 0,
                  2 * M_PI);
        setColour(cr, palette::kShadow, 0.09);
        cairo_fill(cr);
    }
}

// The white cap on a grey skirt, with a dark pointer line from near the centre to the rim.
void drawCap(cairo_t* cr, double cx, double cy, double skirt, double cap, double angle,
             const CLight& light, double pointerWidth)
{
    // Skirt: brushed grey ring, lit from the top.
    cairo_pattern_t* ring = cairo_pattern_create_linear(0, cy - skirt, 0, cy + skirt);
    const CRgb hi = rgb(214, 220, 228);
    const CRgb lo = rgb(104, 112, 124);
    addColourStop(ring, 0, hi);
    addColourStop(ring, 1, lo);
    cairo_arc(cr, cx, cy, skirt, 0, 2 * M_PI);
    cairo_set_source(cr, ring);
    cairo_fill(cr);
    cairo_pattern_destroy(ring);
    cairo_arc(cr, cx, cy, skirt - 0.5, 0, 2 * M_PI);
    setColour(cr, palette::kShadow, 0.55);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);

    // Step between skirt and cap.
    cairo_arc(cr, cx, cy + 0.6, cap + 0.8, 0, 2 * M_PI);
    setColour(cr, rgb(70, 76, 86), 0.6);
    cairo_fill(cr);

    // Cap: near-white dome with its highlight up and towards the light.
    const double hx = cx + light.highlightDx * cap * 0.6;
    const double hy = cy - cap * 0.45;
    cairo_pattern_t* dome = cairo_pattern_create_radial(hx, hy, cap * 0.05, cx, cy, cap * 1.05);
    const CRgb top = rgb(255, 255, 255);
    const CRgb mid = palette::kKnobCap;
    const CRgb edge = rgb(196, 202, 210);
    addColourStop(dome, 0, top);
    addColourStop(dome, 0.45, mid);
    addColourStop(dome, 1, edge);
    cairo_arc(cr, cx, cy, cap, 0, 2 * M_PI);
    cairo_set_source(cr, dome);
    cairo_fill(cr);
    cairo_pattern_destroy(dome);

    // Pointer.
    const double ux = std::cos(angle);
    const double uy = std::sin(angle);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_width(cr, pointerWidth);
    cairo_move_to(cr, cx + ux * cap * 0.30, cy + uy * cap * 0.30);
    cairo_line_to(cr, cx + ux * (cap - pointerWidth * 0.9), cy + uy * (cap - pointerWidth * 0.9));
    setColour(cr, palette::kPointer);
    cairo_stroke(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
}

// A thin track over the whole sweep, lit in amber from the minimum to the current angle.
void drawValueArc(cairo_t* cr, double cx, double cy, double radius, double width, double angle)
{
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_width(cr, width);
    cairo_arc(cr, cx, cy, radius, kMinAngle, kMinAngle + kSweep);
    setColour(cr, palette::kShadow, 0.75);
    cairo_stroke(cr);
    if (angle > kMinAngle + 1e-9)
    {
        cairo_arc(cr, cx, cy, radius, kMinAngle, angle);
        setColour(cr, palette::kAccent);
        cairo_stroke(cr);
    }
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
}

// Scale around the grad knobs: eleven ticks, the ends and the centre longer.
void drawScale(cairo_t* cr, double cx, double cy, double inner, double outer)
{
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int i = 0; i <= 10; ++i)
    {
        const double a = kMinAngle + kSweep * i / 10;
        const bool major = i == 0 || i == 5 || i == 10;
        const double r0 = major ? inner - 1 : inner;
        cairo_move_to(cr, cx + std::cos(a) * r0, cy + std::sin(a) * r0);
        cairo_line_to(cr, cx + std::cos(a) * outer, cy + std::sin(a) * outer);
        cairo_set_line_width(cr, major ? 1.4 : 1.0);
        setColour(cr, major ? palette::kPrint : palette::kPrintDim, major ? 0.95 : 0.85);
        cairo_stroke(cr);
    }
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
}

template <typename DrawFrame>
cairo_surface_t* drawStrip(int width, int frameHeight, DrawFrame drawFrame)
{
    cairo_surface_t* surface =
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, frameHeight * kFrames);
    cairo_t* cr = cairo_create(surface);
    for (int frame = 0; frame < kFrames; ++frame)
    {
        cairo_save(cr);
        cairo_rectangle(cr, 0, frame * frameHeight, width, frameHeight);
        cairo_clip(cr);
        cairo_translate(cr, 0, frame * frameHeight);
        drawFrame(cr, frameAngle(frame));
        cairo_restore(cr);
    }
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    return surface;
}
} // namespace

cairo_surface_t* drawKnobGradStrip(bool rightHalf)
{
    const CLight light = lightFor(rightHalf);
    return drawStrip(layout::kGradKnobWidth, layout::kGradKnobHeight,
                     [&](cairo_t* cr, double angle)
                     {
                         const double cx = 40;
                         const double cy = kGradCentreY;
                         drawScale(cr, cx, cy, kGradRingRadius - 3.5, kGradRingRadius);
                         drawValueArc(cr, cx, cy, 23.5, 2.2, angle);
                         drawShadow(cr, cx, cy, 19.5, light.shadowDx * 2.5, 2.5);
                         drawCap(cr, cx, cy, 20, 15.5, angle, light, 2.6);
                     });
}

cairo_surface_t* drawKnobNoGradStrip(bool rightHalf)
{
    const CLight light = lightFor(rightHalf);
    return drawStrip(layout::kNoGradKnobWidth, layout::kNoGradKnobHeight,
                     [&](cairo_t* cr, double angle)
                     {
                         const double cx = 33;
                         const double cy = kNoGradCentreY;
                         drawShadow(cr, cx, cy, kNoGradRadius - 1, light.shadowDx * 3, 3);
                         drawCap(cr, cx, cy, kNoGradRadius, 19.5, angle, light, 3.0);
                     });
}

cairo_surface_t* drawKnobTinyStrip()
{
    const CLight light = lightFor(false);
    return drawStrip(layout::kTinyKnobWidth, layout::kTinyKnobHeight,
                     [&](cairo_t* cr, double angle)
                     {
                         const double cx = 20;
                         const double cy = kTinyCentreY;
                         drawValueArc(cr, cx, cy, kTinyRadius, 1.6, angle);
                         drawShadow(cr, cx, cy, 10, 0, 1.5);
                         drawCap(cr, cx, cy, 10.5, 7.8, angle, light, 1.8);
                     });
}
