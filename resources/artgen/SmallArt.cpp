#include "resources/WindowLayout.h"
#include "resources/artgen/Art.h"
#include "resources/artgen/Painter.h"

#include <cmath>

// The small pieces: the lit meter bar, the LOCK switch and the room-size picture.

cairo_surface_t* drawMeterBar()
{
    constexpr int kWidth = 12;
    constexpr int kHeight = 98;
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kWidth, kHeight);
    cairo_t* cr = cairo_create(surface);

    // Green for the body of the range, through yellow and orange to red at the top.
    cairo_pattern_t* ramp = cairo_pattern_create_linear(0, kHeight, 0, 0);
    const struct
    {
        double at;
        CRgb colour;
    } stops[] = {{0.00, rgb(40, 190, 84)},  {0.55, rgb(92, 220, 80)}, {0.72, rgb(226, 220, 64)},
                 {0.85, rgb(246, 150, 44)}, {0.93, rgb(240, 72, 40)}, {1.00, rgb(232, 36, 36)}};
    for (const auto& s : stops)
        cairo_pattern_add_color_stop_rgb(ramp, s.at, s.colour.r, s.colour.g, s.colour.b);
    cairo_rectangle(cr, 1, 0, kWidth - 2, kHeight);
    cairo_set_source(cr, ramp);
    cairo_fill(cr);
    cairo_pattern_destroy(ramp);

    // A glass tube: brighter down the middle, darker at the sides.
    cairo_pattern_t* tube = cairo_pattern_create_linear(1, 0, kWidth - 1, 0);
    cairo_pattern_add_color_stop_rgba(tube, 0.0, 0, 0, 0, 0.45);
    cairo_pattern_add_color_stop_rgba(tube, 0.35, 1, 1, 1, 0.22);
    cairo_pattern_add_color_stop_rgba(tube, 0.55, 1, 1, 1, 0.10);
    cairo_pattern_add_color_stop_rgba(tube, 1.0, 0, 0, 0, 0.50);
    cairo_rectangle(cr, 1, 0, kWidth - 2, kHeight);
    cairo_set_source(cr, tube);
    cairo_fill(cr);
    cairo_pattern_destroy(tube);

    // Faint seams every four rows, the ladder of a LED bar.
    for (int y = 3; y < kHeight; y += 4)
    {
        cairo_rectangle(cr, 1, y, kWidth - 2, 1);
        setColour(cr, palette::kShadow, 0.28);
        cairo_fill(cr);
    }
    // Soft outer columns so the bar sits in its slot without a hard edge.
    cairo_rectangle(cr, 0, 0, 1, kHeight);
    cairo_rectangle(cr, kWidth - 1, 0, 1, kHeight);
    setColour(cr, rgb(30, 90, 50), 0.35);
    cairo_fill(cr);

    cairo_destroy(cr);
    cairo_surface_flush(surface);
    return surface;
}

namespace
{
void drawSwitchFrame(cairo_t* cr, bool on)
{
    const double cx = 16.5;
    const double cy = 17;
    // Bezel: dark metal ring with a bright lower lip.
    cairo_arc(cr, cx, cy + 0.8, 14, 0, 2 * M_PI);
    setColour(cr, palette::kEdgeHi, 0.45);
    cairo_fill(cr);
    cairo_pattern_t* bezel = cairo_pattern_create_linear(0, cy - 14, 0, cy + 14);
    cairo_pattern_add_color_stop_rgb(bezel, 0, 0.07, 0.08, 0.10);
    cairo_pattern_add_color_stop_rgb(bezel, 1, 0.26, 0.29, 0.34);
    cairo_arc(cr, cx, cy, 14, 0, 2 * M_PI);
    cairo_set_source(cr, bezel);
    cairo_fill(cr);
    cairo_pattern_destroy(bezel);

    // Button: a domed cap, raised when off, pressed in and glowing amber when on.
    const double r = on ? 10.2 : 10.8;
    if (on)
    {
        for (int i = 4; i >= 1; --i)
        {
            cairo_arc(cr, cx, cy, r + i * 0.9, 0, 2 * M_PI);
            setColour(cr, palette::kAccent, 0.08);
            cairo_fill(cr);
        }
    }
    cairo_pattern_t* cap = cairo_pattern_create_radial(cx - 3, cy - 4, 0.5, cx, cy, r);
    const CRgb hi = on ? rgb(255, 226, 168) : rgb(120, 132, 148);
    const CRgb mid = on ? palette::kAccent : rgb(64, 74, 88);
    const CRgb lo = on ? rgb(152, 88, 30) : rgb(34, 40, 49);
    addColourStop(cap, 0, hi);
    addColourStop(cap, 0.55, mid);
    addColourStop(cap, 1, lo);
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    cairo_set_source(cr, cap);
    cairo_fill(cr);
    cairo_pattern_destroy(cap);
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    setColour(cr, palette::kShadow, 0.7);
    cairo_set_line_width(cr, 0.8);
    cairo_stroke(cr);

    // Padlock glyph on the cap: shackle and body.
    const CRgb ink = on ? rgb(92, 50, 14) : rgb(150, 160, 174);
    setColour(cr, ink, on ? 0.9 : 0.8);
    cairo_set_line_width(cr, 1.3);
    cairo_arc(cr, cx, cy - 1.2, 2.6, M_PI, 2 * M_PI);
    cairo_move_to(cr, cx - 2.6, cy - 1.2);
    cairo_line_to(cr, cx - 2.6, cy + 0.5);
    cairo_move_to(cr, cx + 2.6, cy - 1.2);
    cairo_line_to(cr, cx + 2.6, cy + 0.5);
    cairo_stroke(cr);
    roundedRect(cr, {cx - 4, cy + 0.2, cx + 4, cy + 5.6}, 1);
    cairo_fill(cr);
}
} // namespace

cairo_surface_t* drawRoundSwitch()
{
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 33, 68);
    cairo_t* cr = cairo_create(surface);
    for (int frame = 0; frame < 2; ++frame)
    {
        cairo_save(cr);
        cairo_rectangle(cr, 0, frame * 34, 33, 34);
        cairo_clip(cr);
        cairo_translate(cr, 0, frame * 34);
        drawSwitchFrame(cr, frame == 1);
        cairo_restore(cr);
    }
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    return surface;
}

namespace
{
constexpr const char* kSizeNames[9] = {"XXS", "XS", "S", "M", "L", "XL", "XXL", "XXXL", "XTREM"};

// A box in oblique view: front face side a, its back face shifted up and to the right.
struct CBoxView
{
    double x, y, a, dx, dy; // front face's top-left corner, side, depth offset
};

CBoxView boxFor(double side, double cx, double cy)
{
    const double dx = side * 0.5;
    const double dy = -side * 0.34;
    // Centre the whole outline (front face plus depth) on cx, cy.
    return {cx - (side + dx) / 2, cy - (side - dy) / 2 - dy, side, dx, dy};
}

void faceFront(cairo_t* cr, const CBoxView& b)
{
    cairo_rectangle(cr, b.x, b.y, b.a, b.a);
}
void faceTop(cairo_t* cr, const CBoxView& b)
{
    cairo_move_to(cr, b.x, b.y);
    cairo_line_to(cr, b.x + b.dx, b.y + b.dy);
    cairo_line_to(cr, b.x + b.a + b.dx, b.y + b.dy);
    cairo_line_to(cr, b.x + b.a, b.y);
    cairo_close_path(cr);
}
void faceSide(cairo_t* cr, const CBoxView& b)
{
    cairo_move_to(cr, b.x + b.a, b.y);
    cairo_line_to(cr, b.x + b.a + b.dx, b.y + b.dy);
    cairo_line_to(cr, b.x + b.a + b.dx, b.y + b.a + b.dy);
    cairo_line_to(cr, b.x + b.a, b.y + b.a);
    cairo_close_path(cr);
}
void outline(cairo_t* cr, const CBoxView& b)
{
    faceFront(cr, b);
    faceTop(cr, b);
    faceSide(cr, b);
}

void drawCubeFrame(cairo_t* cr, int size)
{
    constexpr double kCx = 45;
    constexpr double kCy = 28;
    constexpr double kMinSide = 12;
    constexpr double kMaxSide = 36;

    // The largest room as a dashed ghost, so every frame shows its size against it.
    const CBoxView ghost = boxFor(kMaxSide, kCx, kCy);
    const double dash[] = {2, 2};
    cairo_set_dash(cr, dash, 2, 0);
    cairo_set_line_width(cr, 1);
    outline(cr, ghost);
    setColour(cr, palette::kPrintDim, 0.45);
    cairo_stroke(cr);
    cairo_set_dash(cr, nullptr, 0, 0);

    const double side = kMinSide + (kMaxSide - kMinSide) * size / 8.0;
    const CBoxView box = boxFor(side, kCx, kCy);
    faceSide(cr, box);
    setColour(cr, rgb(58, 92, 128), 0.85);
    cairo_fill(cr);
    faceTop(cr, box);
    setColour(cr, rgb(120, 160, 198), 0.9);
    cairo_fill(cr);
    faceFront(cr, box);
    cairo_pattern_t* front = cairo_pattern_create_linear(0, box.y, 0, box.y + box.a);
    cairo_pattern_add_color_stop_rgba(front, 0, 0.36, 0.52, 0.70, 0.9);
    cairo_pattern_add_color_stop_rgba(front, 1, 0.20, 0.32, 0.46, 0.9);
    cairo_set_source(cr, front);
    cairo_fill(cr);
    cairo_pattern_destroy(front);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    outline(cr, box);
    setColour(cr, rgb(206, 226, 246), 0.95);
    cairo_set_line_width(cr, 1.1);
    cairo_stroke(cr);

    CTextStyle name;
    name.size = 10;
    name.tracking = 0.8;
    name.colour = palette::kAccent;
    drawText(cr, kSizeNames[size], kCx, 62, name);
}
} // namespace

cairo_surface_t* drawRoomCube()
{
    using namespace layout;
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kRoomFrameWidth,
                                                          kRoomFrames * kRoomFrameHeight);
    cairo_t* cr = cairo_create(surface);
    for (int size = 0; size < kRoomFrames; ++size)
    {
        cairo_save(cr);
        cairo_rectangle(cr, 0, size * kRoomFrameHeight, kRoomFrameWidth, kRoomFrameHeight);
        cairo_clip(cr);
        cairo_translate(cr, 0, size * kRoomFrameHeight);
        drawCubeFrame(cr, size);
        cairo_restore(cr);
    }
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    return surface;
}
