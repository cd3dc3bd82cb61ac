#include "resources/artgen/Preview.h"

#include "resources/artgen/Art.h"
#include "resources/artgen/PanelLayout.h"

#include <cmath>

namespace
{
void blitFrame(cairo_t* cr, cairo_surface_t* strip, double x, double y, double w, double h,
               int frame)
{
    cairo_save(cr);
    cairo_rectangle(cr, x, y, w, h);
    cairo_clip(cr);
    cairo_set_source_surface(cr, strip, x, y - frame * h);
    cairo_paint(cr);
    cairo_restore(cr);
}

// Text as the editor's labels draw it: plain Liberation Sans, centred in the rectangle.
void labelText(cairo_t* cr, const char* text, const CBox& box, double size, bool bold, CRgb c,
               double alpha, EAlign align = EAlign::centre)
{
    CTextStyle style;
    style.size = size;
    style.bold = bold;
    style.colour = c;
    style.alpha = alpha;
    style.align = align;
    const double x = align == EAlign::left ? box.left : box.centreX();
    drawTextCentred(cr, text, x, box.centreY(), style);
}
// Stand-ins for the editor's two views, drawn in their colours, to judge the contrast of the
// windows under them: black and grey taps with a white tail, red and blue spectra, black grid.
void imitateCurveView(cairo_t* cr)
{
    const CBox c = layout::kCurveBox;
    const double taps[6] = {18, 31, 47, 66, 90, 121};
    double gain = 0.4;
    cairo_set_line_width(cr, 2);
    for (int k = 0; k < 6; ++k)
    {
        for (int side = 0; side < 2; ++side)
        {
            const double x = std::trunc(c.width() * (taps[k] + side * 4) / 500 + c.left + 2 - side);
            cairo_move_to(cr, x, c.bottom);
            cairo_line_to(cr, x, c.bottom - std::sqrt(gain) * c.height());
            side == 0 ? cairo_set_source_rgb(cr, 0, 0, 0)
                      : cairo_set_source_rgb(cr, 70 / 255.0, 70 / 255.0, 70 / 255.0);
            cairo_stroke(cr);
        }
        gain *= 0.8;
    }
    const double startX = std::trunc(60 * c.width() / 500 + c.left);
    cairo_save(cr);
    cairo_rectangle(cr, 0, 0, c.right + 2, layout::kStripTop);
    cairo_clip(cr);
    cairo_move_to(cr, startX, c.bottom);
    cairo_line_to(cr, std::trunc(c.width() / 5 + startX), std::trunc(c.bottom - c.height() * 0.4));
    cairo_line_to(cr, startX + c.width(), c.bottom);
    cairo_close_path(cr);
    cairo_set_source_rgba(cr, 1, 1, 1, 120 / 255.0);
    cairo_fill_preserve(cr);
    cairo_set_source_rgba(cr, 1, 1, 1, 180 / 255.0);
    cairo_stroke(cr);
    cairo_restore(cr);
}

void imitateSpectrumView(cairo_t* cr)
{
    const CBox s = layout::kSpectrumBox;
    for (int curve = 0; curve < 2; ++curve)
    {
        cairo_move_to(cr, s.left - 1, s.bottom + 2);
        for (double x = s.left; x <= s.right; x += 2)
        {
            const double t = (x - s.left) / s.width();
            const double level = curve == 0 ? 0.45 - 0.30 * t + 0.05 * std::sin(t * 40)
                                            : 0.55 - 0.45 * t * t + 0.04 * std::sin(t * 23 + 1);
            cairo_line_to(cr, x, s.bottom - level * s.height() - 1);
        }
        cairo_line_to(cr, s.right + 1, s.bottom + 2);
        cairo_close_path(cr);
        const double r = curve == 0 ? 1 : 0;
        const double b = curve == 0 ? 0 : 183 / 255.0;
        cairo_set_source_rgba(cr, r, 0, b, 70 / 255.0);
        cairo_fill_preserve(cr);
        cairo_set_source_rgba(cr, r, 0, b, 160 / 255.0);
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
    }
    cairo_set_source_rgb(cr, 0, 0, 0);
    for (int i = 1; i <= 7; ++i)
    {
        const double y = std::trunc(s.height() * i / 7 + s.top);
        cairo_move_to(cr, s.left, y);
        cairo_line_to(cr, s.right, y);
    }
    for (double hz : layout::kSpectrumGridHz)
    {
        cairo_move_to(cr, layout::spectrumX(hz), s.top);
        cairo_line_to(cr, layout::spectrumX(hz), s.bottom);
    }
    cairo_stroke(cr);
}
} // namespace

cairo_surface_t* composePreview(const CArtSurfaces& art, bool covered, const char* version)
{
    using namespace layout;
    cairo_surface_t* surface =
        cairo_image_surface_create(CAIRO_FORMAT_RGB24, kWindowWidth, kWindowHeight);
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_surface(cr, art.background, 0, 0);
    cairo_paint(cr);

    const double meterLevels[4] = {0.55, 0.62, 0.78, 0.93};
    for (int i = 0; i < 4; ++i)
    {
        const double lit = static_cast<int>(kMeterHeight * meterLevels[i]);
        cairo_save(cr);
        cairo_rectangle(cr, kMeterLeft[i], kMeterTop + kMeterHeight - lit, kMeterWidth, lit);
        cairo_clip(cr);
        cairo_set_source_surface(cr, art.meter, kMeterLeft[i], kMeterTop);
        cairo_paint(cr);
        cairo_restore(cr);
    }

    for (int i = 0; i < kNumKnobPlaces; ++i)
    {
        const CKnobArt k = knobArt(i);
        cairo_surface_t* strip = nullptr;
        switch (k.strip)
        {
        case KnobStrip::gradLeft:
            strip = art.gradLeft;
            break;
        case KnobStrip::gradRight:
            strip = art.gradRight;
            break;
        case KnobStrip::noGradLeft:
            strip = art.noGradLeft;
            break;
        case KnobStrip::noGradRight:
            strip = art.noGradRight;
            break;
        case KnobStrip::tiny:
            strip = art.tiny;
            break;
        }
        blitFrame(cr, strip, k.knob.left, k.knob.top, k.knob.width(), k.knob.height(), 25);
        if (k.value.width() > 0)
        {
            const bool dryWet = k.knob.left == 463;
            if (dryWet)
            {
                cairo_rectangle(cr, k.value.left, k.value.top, k.value.width(), k.value.height());
                cairo_set_source_rgb(cr, 1, 1, 1);
                cairo_fill(cr);
            }
            const bool gain = k.value.width() < 40;
            labelText(cr, gain ? "0.00" : "50.0%", k.value, 11, false,
                      dryWet ? rgb(0, 0, 0) : rgb(255, 255, 255), 200 / 255.0);
        }
    }
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 5; ++col)
            blitFrame(cr, art.tiny, kStageColumnLeft + kStageColumnStep * col, kStageRowTop[row],
                      kTinyKnobWidth, kTinyKnobHeight, 10 + 8 * col);
    blitFrame(cr, art.lockSwitch, kMixLockBox.left, kMixLockBox.top, kLockSwitchWidth,
              kLockSwitchHeight, 1);
    blitFrame(cr, art.cube, kRoomPictureBox.left, kRoomPictureBox.top, kRoomFrameWidth,
              kRoomFrameHeight, 4);

    imitateCurveView(cr);
    imitateSpectrumView(cr);
    labelText(cr, "Studio A", kPresetLabelBox, 14, true, rgb(0, 0, 0), 150 / 255.0);
    labelText(cr, "KNOB", kSyncMenuBox, 9, false, rgb(0, 0, 0), 230 / 255.0);
    labelText(cr, version, kVersionLabelBox, 10, false, rgb(0, 0, 0), 1, EAlign::left);

    if (covered)
    {
        cairo_set_source_surface(cr, art.cover, 0, kStripTop);
        cairo_paint(cr);
    }
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    return surface;
}
