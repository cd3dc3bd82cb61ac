#include "resources/artgen/Art.h"
#include "resources/artgen/PanelLayout.h"

#include <cmath>

// The main page: two L-shaped plates carry the early-reflection and late-reverb knobs; the
// input stage, the decay curve, the mix and the output stage sit on the panel between them;
// the workshop strip runs recessed along the bottom.

namespace
{
using namespace layout;

// The L-shaped plates: a column at the outer side, and the row of knobs along the bottom.
struct CLPlate
{
    CBox column;
    CBox row;
};
// The plates run on under the workshop strip, which overlaps their lower edge.
constexpr double kPlateBottom = 380;
constexpr CLPlate kEarlyPlate = {{22, 136, 226, kPlateBottom}, {22, 262, 428, kPlateBottom}};
constexpr CLPlate kLatePlate = {{762, 52, 974, kPlateBottom}, {558, 262, 974, kPlateBottom}};

// Outline of an L plate with rounded outer corners and a rounded inside corner.
void lPath(cairo_t* cr, const CLPlate& p, double r)
{
    const bool columnLeft = p.column.left == p.row.left;
    cairo_new_sub_path(cr);
    if (columnLeft)
    {
        cairo_arc(cr, p.column.left + r, p.column.top + r, r, M_PI, 1.5 * M_PI);
        cairo_arc(cr, p.column.right - r, p.column.top + r, r, 1.5 * M_PI, 2 * M_PI);
        cairo_arc_negative(cr, p.column.right + r, p.row.top - r, r, M_PI, 0.5 * M_PI);
        cairo_arc(cr, p.row.right - r, p.row.top + r, r, 1.5 * M_PI, 2 * M_PI);
        cairo_arc(cr, p.row.right - r, p.row.bottom - r, r, 0, 0.5 * M_PI);
        cairo_arc(cr, p.row.left + r, p.row.bottom - r, r, 0.5 * M_PI, M_PI);
    }
    else
    {
        cairo_arc(cr, p.column.left + r, p.column.top + r, r, M_PI, 1.5 * M_PI);
        cairo_arc(cr, p.column.right - r, p.column.top + r, r, 1.5 * M_PI, 2 * M_PI);
        cairo_arc(cr, p.row.right - r, p.row.bottom - r, r, 0, 0.5 * M_PI);
        cairo_arc(cr, p.row.left + r, p.row.bottom - r, r, 0.5 * M_PI, M_PI);
        cairo_arc(cr, p.row.left + r, p.row.top + r, r, M_PI, 1.5 * M_PI);
        cairo_arc_negative(cr, p.column.left - r, p.row.top - r, r, 0.5 * M_PI, 0);
    }
    cairo_close_path(cr);
}

void drawLPlate(cairo_t* cr, const CLPlate& p)
{
    constexpr double kRadius = 7;
    const double top = p.column.top;
    const double bottom = p.row.bottom;
    for (int i = 4; i >= 1; --i)
    {
        cairo_save(cr);
        cairo_translate(cr, 0, 1.5 + i * 0.4);
        lPath(cr, p, kRadius);
        setColour(cr, palette::kShadow, 0.10);
        cairo_set_line_width(cr, i * 1.6);
        cairo_stroke_preserve(cr);
        cairo_fill(cr);
        cairo_restore(cr);
    }
    cairo_pattern_t* fill = cairo_pattern_create_linear(0, top, 0, bottom);
    addColourStop(fill, 0, palette::kPlateHi);
    addColourStop(fill, 1, palette::kPlate);
    lPath(cr, p, kRadius);
    cairo_set_source(cr, fill);
    cairo_fill(cr);
    cairo_pattern_destroy(fill);

    // Bright top edges, dark outline.
    cairo_save(cr);
    lPath(cr, p, kRadius);
    cairo_clip(cr);
    cairo_translate(cr, 0, 1);
    lPath(cr, p, kRadius);
    cairo_translate(cr, 0, -1);
    cairo_rectangle(cr, 0, 0, kWindowWidth, kWindowHeight);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    setColour(cr, palette::kEdgeHi, 0.55);
    cairo_fill(cr);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    cairo_restore(cr);
    lPath(cr, p, kRadius);
    setColour(cr, palette::kShadow, 0.85);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
}

CTextStyle captionStyle()
{
    CTextStyle s;
    s.size = 8.5;
    s.tracking = 0.9;
    return s;
}

CTextStyle headingStyle()
{
    CTextStyle s;
    s.size = 10;
    s.tracking = 2.2;
    s.colour = palette::kAccent;
    s.align = EAlign::left;
    return s;
}

// A heading with a hairline running from its end to the right edge of its plate.
void drawHeading(cairo_t* cr, const char* text, double x, double cy, double lineEnd)
{
    const CTextStyle style = headingStyle();
    drawTextCentred(cr, text, x, cy, style);
    const double end = x + textWidth(cr, text, style) + 8;
    cairo_move_to(cr, end, std::floor(cy) + 0.5);
    cairo_line_to(cr, lineEnd, std::floor(cy) + 0.5);
    setColour(cr, palette::kAccentDim, 0.55);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
}

void drawValueWell(cairo_t* cr, const CBox& v)
{
    drawWell(cr, {v.left - 1, v.top - 1.5, v.right + 1, v.bottom + 1.5}, 3, palette::kWell);
}

void drawKnobArt(cairo_t* cr)
{
    for (int i = 0; i < kNumKnobPlaces; ++i)
    {
        const CKnobArt k = knobArt(i);
        const CTextStyle caption = captionStyle();
        switch (k.strip)
        {
        case KnobStrip::gradLeft:
        case KnobStrip::gradRight:
            drawTextCentred(cr, k.caption, k.knob.centreX(), k.knob.top + 6.5, caption);
            break;
        case KnobStrip::noGradLeft:
        case KnobStrip::noGradRight:
        case KnobStrip::tiny:
            drawTextCentred(cr, k.caption, k.knob.centreX(), k.knob.bottom + 7, caption);
            break;
        }
        if (k.value.width() > 0)
            drawValueWell(cr, k.value);
    }
}

void drawMeters(cairo_t* cr)
{
    for (int pair = 0; pair < 2; ++pair)
    {
        const double left = kMeterLeft[2 * pair] - 4;
        const double right = kMeterLeft[2 * pair + 1] + kMeterWidth + 4;
        drawWell(cr, {left, kMeterTop - 4, right, kMeterTop + kMeterHeight + 4}, 3, palette::kWell);
        for (int side = 0; side < 2; ++side)
        {
            // The unlit slot: the kit paints only the lit part of the bar over it.
            const double x = kMeterLeft[2 * pair + side];
            cairo_rectangle(cr, x, kMeterTop, kMeterWidth, kMeterHeight);
            setColour(cr, rgb(22, 30, 28));
            cairo_fill(cr);
            for (int y = 3; y < kMeterHeight; y += 4)
            {
                cairo_rectangle(cr, x + 1, kMeterTop + y, kMeterWidth - 2, 1);
                setColour(cr, palette::kShadow, 0.6);
                cairo_fill(cr);
            }
        }
        // Scale ticks outside the pair, every eighth of the bar.
        const double tickX = pair == 0 ? left - 7 : right + 3;
        for (int i = 0; i <= 8; ++i)
        {
            const double y = std::floor(kMeterTop + kMeterHeight * i / 8.0) + 0.5;
            cairo_move_to(cr, tickX, y);
            cairo_line_to(cr, tickX + (i % 4 == 0 ? 4 : 2.5), y);
            setColour(cr, palette::kPrintDim, 0.8);
            cairo_set_line_width(cr, 1);
            cairo_stroke(cr);
        }
        CTextStyle label = captionStyle();
        label.size = 9;
        drawTextCentred(cr, pair == 0 ? "IN" : "OUT", (left + right) / 2, kMeterTop - 11, label);
    }
}

void drawCurveWindow(cairo_t* cr)
{
    const CBox c = kCurveBox;
    drawWell(cr, c.grown(3), 4, palette::kWell);
    cairo_pattern_t* screen = cairo_pattern_create_linear(0, c.top, 0, c.bottom);
    addColourStop(screen, 0, palette::kScreen);
    addColourStop(screen, 1, palette::kScreenLow);
    cairo_rectangle(cr, c.left, c.top, c.width(), c.height());
    cairo_set_source(cr, screen);
    cairo_fill(cr);
    cairo_pattern_destroy(screen);

    // Faint time grid every 100 ms and level lines at quarters, under the view's drawing.
    cairo_set_line_width(cr, 1);
    for (int k = 1; k < 5; ++k)
    {
        const double x = std::floor(c.left + c.width() * k / 5) + 0.5;
        cairo_move_to(cr, x, c.top);
        cairo_line_to(cr, x, c.bottom);
    }
    for (int k = 1; k < 4; ++k)
    {
        const double y = std::floor(c.top + c.height() * k / 4) + 0.5;
        cairo_move_to(cr, c.left, y);
        cairo_line_to(cr, c.right, y);
    }
    setColour(cr, rgb(255, 255, 255), 0.13);
    cairo_stroke(cr);

    CTextStyle mark;
    mark.size = 8;
    mark.colour = rgb(24, 32, 44);
    mark.alpha = 0.75;
    mark.align = EAlign::right;
    drawText(cr, "500 ms", c.right - 4, c.top + 10, mark);
    mark.align = EAlign::left;
    drawText(cr, "0", c.left + 4, c.top + 10, mark);
    // Glass sheen over the top third.
    cairo_pattern_t* sheen = cairo_pattern_create_linear(0, c.top, 0, c.top + c.height() * 0.4);
    cairo_pattern_add_color_stop_rgba(sheen, 0, 1, 1, 1, 0.10);
    cairo_pattern_add_color_stop_rgba(sheen, 1, 1, 1, 1, 0);
    cairo_rectangle(cr, c.left, c.top, c.width(), c.height() * 0.4);
    cairo_set_source(cr, sheen);
    cairo_fill(cr);
    cairo_pattern_destroy(sheen);
}

void drawPresetPlate(cairo_t* cr)
{
    drawPlate(cr, {22, 30, 238, 116}, 7, palette::kPlateHi, palette::kPlate);
    drawTextCentred(cr, "FACTORY MODEL", kPresetMenuBox.centreX(), 48, captionStyle());
    drawCreamGlass(cr, kPresetMenuBox, 4);
    // The menu's drop mark at the right end of the glass.
    const double x = kPresetMenuBox.right - 9;
    const double y = kPresetMenuBox.centreY();
    cairo_move_to(cr, x - 3.5, y - 2);
    cairo_line_to(cr, x + 3.5, y - 2);
    cairo_line_to(cr, x, y + 2.5);
    cairo_close_path(cr);
    setColour(cr, rgb(60, 48, 30), 0.55);
    cairo_fill(cr);
}

void drawMixGroup(cairo_t* cr)
{
    // The editor writes the DryWet value in black on a transparent field, so the panel carries
    // the light glass behind it.
    const CBox v = knobArt(kMixKnobPlace).value;
    drawWell(cr, {v.left - 2, v.top - 2, v.right + 2, v.bottom + 2}, 3, palette::kWell);
    drawCreamGlass(cr, {v.left - 1, v.top - 1, v.right + 1, v.bottom + 1}, 2);
    drawTextCentred(cr, "LOCK", kMixLockBox.centreX(), kMixLockBox.bottom + 9, captionStyle());
}

void drawRoomWindow(cairo_t* cr)
{
    const CBox w = kRoomPictureBox.grown(3);
    drawWell(cr, w, 5, rgb(17, 21, 27));
    CTextStyle caption = captionStyle();
    caption.colour = palette::kPrintDim;
    drawTextCentred(cr, "ROOM SIZE", kRoomPictureBox.centreX(), w.top - 7, caption);
}

void drawSyncField(cairo_t* cr)
{
    drawCreamGlass(cr,
                   {kSyncMenuBox.left - 2, kSyncMenuBox.top - 2, kSyncMenuBox.right + 2,
                    kSyncMenuBox.bottom + 2},
                   3);
    drawTextCentred(cr, "SYNC", kSyncMenuBox.centreX(), kSyncMenuBox.top - 9, captionStyle());
}

void drawVersionPlate(cairo_t* cr)
{
    drawCreamGlass(cr,
                   {kVersionLabelBox.left - 4, kVersionLabelBox.top - 2, kVersionLabelBox.right + 4,
                    kVersionLabelBox.bottom + 2},
                   3);
}

void drawLogo(cairo_t* cr)
{
    const CBox l = kLogoBox;
    // Emblem: a low sun sinking behind the still water of a mere.
    const double cx = l.left + 15;
    const double cy = l.top + 17;
    cairo_save(cr);
    cairo_rectangle(cr, cx - 14, cy - 14, 28, 14.5);
    cairo_clip(cr);
    cairo_pattern_t* sun = cairo_pattern_create_linear(0, cy - 12, 0, cy);
    cairo_pattern_add_color_stop_rgb(sun, 0, 0.99, 0.80, 0.48);
    addColourStop(sun, 1, palette::kAccentDim);
    cairo_arc(cr, cx, cy, 12, 0, 2 * M_PI);
    cairo_set_source(cr, sun);
    cairo_fill(cr);
    cairo_pattern_destroy(sun);
    cairo_restore(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    const double widths[3] = {13, 9, 5};
    for (int i = 0; i < 3; ++i)
    {
        const double y = cy + 3 + i * 3;
        cairo_move_to(cr, cx - widths[i], y);
        cairo_line_to(cr, cx + widths[i], y);
        cairo_set_line_width(cr, 1.4);
        setColour(cr, palette::kAccent, 0.9 - 0.25 * i);
        cairo_stroke(cr);
    }
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);

    CTextStyle word;
    word.size = 17;
    word.tracking = 1.6;
    word.colour = rgb(232, 236, 241);
    word.align = EAlign::left;
    drawText(cr, "DUSKMERE", l.left + 35, l.top + 19, word);
    CTextStyle vendor;
    vendor.size = 7.5;
    vendor.tracking = 3.2;
    vendor.colour = palette::kPrintDim;
    vendor.align = EAlign::left;
    drawText(cr, "TOLVARIN", l.left + 36, l.top + 30, vendor);
}

void drawWorkshopStrip(cairo_t* cr)
{
    const CBox strip = {0, kStripTop, static_cast<double>(kWindowWidth),
                        static_cast<double>(kWindowHeight)};
    cairo_pattern_t* fill = cairo_pattern_create_linear(0, strip.top, 0, strip.bottom);
    cairo_pattern_add_color_stop_rgb(fill, 0, 0.075, 0.09, 0.115);
    cairo_pattern_add_color_stop_rgb(fill, 1, 0.095, 0.11, 0.14);
    cairo_rectangle(cr, strip.left, strip.top, strip.width(), strip.height());
    cairo_set_source(cr, fill);
    cairo_fill(cr);
    cairo_pattern_destroy(fill);
    // Shadow under the edge of the panel above.
    cairo_pattern_t* shade = cairo_pattern_create_linear(0, strip.top, 0, strip.top + 6);
    cairo_pattern_add_color_stop_rgba(shade, 0, 0, 0, 0, 0.6);
    cairo_pattern_add_color_stop_rgba(shade, 1, 0, 0, 0, 0);
    cairo_rectangle(cr, strip.left, strip.top, strip.width(), 6);
    cairo_set_source(cr, shade);
    cairo_fill(cr);
    cairo_pattern_destroy(shade);

    // Knob grid: stage numbers over the columns, captions before the rows.
    CTextStyle heading = headingStyle();
    heading.size = 9;
    drawTextCentred(cr, "WORKSHOP", 24, kStripTop + 15, heading);
    CTextStyle stage = captionStyle();
    stage.size = 10;
    stage.colour = palette::kAccent;
    CTextStyle small = captionStyle();
    small.colour = palette::kPrintDim;
    small.align = EAlign::right;
    drawTextCentred(cr, "STAGE", kStageColumnLeft - 10, kStripTop + 16, small);
    const char* stageNumbers[5] = {"2", "3", "4", "5", "6"};
    for (int k = 0; k < 5; ++k)
    {
        const double cx = kStageColumnLeft + kStageColumnStep * k + kTinyKnobWidth / 2;
        drawTextCentred(cr, stageNumbers[k], cx, kStripTop + 16, stage);
        // A faint column guide behind each stage.
        roundedRect(
            cr, {cx - 23, kStageRowTop[0] + 2, cx + 23, kStageRowTop[2] + kTinyKnobHeight - 1}, 6);
        setColour(cr, rgb(255, 255, 255), 0.025);
        cairo_fill(cr);
    }
    CTextStyle rowCaption = captionStyle();
    rowCaption.align = EAlign::right;
    for (int row = 0; row < 3; ++row)
    {
        const double cy = kStageRowTop[row] + knobart::kTinyCentreY;
        drawTextCentred(cr, kStageRowCaptions[row], kStageColumnLeft - 10, cy, rowCaption);
        cairo_move_to(cr, 24, std::floor(cy) + 0.5);
        cairo_line_to(cr, kStageColumnLeft - 14 - textWidth(cr, kStageRowCaptions[row], rowCaption),
                      std::floor(cy) + 0.5);
        setColour(cr, palette::kPrintDim, 0.25);
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
    }

    // Spectrum window: a light screen, so the red and blue curves and the view's black grid
    // stand out; the scales sit outside it.
    const CBox s = kSpectrumBox;
    drawWell(cr, s.grown(3), 4, palette::kWell);
    cairo_pattern_t* screen = cairo_pattern_create_linear(0, s.top, 0, s.bottom);
    cairo_pattern_add_color_stop_rgb(screen, 0, 0.90, 0.91, 0.90);
    cairo_pattern_add_color_stop_rgb(screen, 1, 0.80, 0.82, 0.82);
    cairo_rectangle(cr, s.left, s.top, s.width(), s.height());
    cairo_set_source(cr, screen);
    cairo_fill(cr);
    cairo_pattern_destroy(screen);

    CTextStyle scale = captionStyle();
    scale.size = 7.5;
    scale.bold = false;
    scale.tracking = 0;
    scale.colour = palette::kPrintDim;
    scale.align = EAlign::right;
    // The level scale: its ends on the window's edges, its middle half way down.
    const char* levels[3] = {"0", "-80", "-160"};
    for (int i = 0; i < 3; ++i)
        drawTextCentred(cr, levels[i], s.left - 6, s.top + s.height() * i / 2, scale);
    scale.align = EAlign::centre;
    for (int i = 0; i < 8; ++i)
        drawTextCentred(cr, kSpectrumMarkTexts[i], spectrumX(kSpectrumGridHz[i]), s.bottom + 8,
                        scale);
    CTextStyle unit = scale;
    unit.align = EAlign::left;
    drawTextCentred(cr, "dB", s.left - 6 - 26, s.top, unit);
    drawTextCentred(cr, "Hz", s.right + 4, s.bottom + 8, unit);
    CTextStyle title = captionStyle();
    title.align = EAlign::left;
    title.colour = palette::kPrintDim;
    drawTextCentred(cr, "SPECTRUM", s.left, s.top - 11, title);

    // Legend of the two curves.
    const struct
    {
        const char* name;
        CRgb colour;
    } legend[2] = {{"ER", rgb(255, 0, 0)}, {"LR", rgb(0, 0, 183)}};
    CTextStyle legendText = captionStyle();
    legendText.align = EAlign::left;
    for (int i = 0; i < 2; ++i)
    {
        const double cy = s.top + 22 + i * 20;
        roundedRect(cr, {s.right + 10, cy - 4, s.right + 22, cy + 4}, 2);
        setColour(cr, mix(legend[i].colour, rgb(255, 255, 255), 0.15));
        cairo_fill(cr);
        drawTextCentred(cr, legend[i].name, s.right + 28, cy, legendText);
    }

    // HIDE tab at the right end.
    const CBox tab = kHideTabBox;
    drawPlate(cr, {tab.left + 1, tab.top, tab.right - 3, tab.bottom}, 4, palette::kPlateHi,
              palette::kPlate);
    cairo_save(cr);
    cairo_translate(cr, tab.centreX() - 1, tab.centreY());
    cairo_rotate(cr, -M_PI / 2);
    CTextStyle hide = captionStyle();
    hide.tracking = 2.5;
    drawTextCentred(cr, "HIDE", 0, 0, hide);
    cairo_restore(cr);
    for (int end = 0; end < 2; ++end)
    {
        const double y = end == 0 ? tab.top + 12 : tab.bottom - 14;
        const double x = tab.centreX() - 1;
        cairo_move_to(cr, x - 3.5, y - 1.5);
        cairo_line_to(cr, x, y + 2);
        cairo_line_to(cr, x + 3.5, y - 1.5);
        setColour(cr, palette::kAccent, 0.9);
        cairo_set_line_width(cr, 1.3);
        cairo_stroke(cr);
    }
}
} // namespace

cairo_surface_t* drawReverbBackground()
{
    cairo_surface_t* surface =
        cairo_image_surface_create(CAIRO_FORMAT_RGB24, kWindowWidth, kWindowHeight);
    cairo_t* cr = cairo_create(surface);

    cairo_pattern_t* base = cairo_pattern_create_linear(0, 0, 0, kStripTop);
    addColourStop(base, 0, palette::kBase);
    addColourStop(base, 1, palette::kDeep);
    cairo_rectangle(cr, 0, 0, kWindowWidth, kWindowHeight);
    cairo_set_source(cr, base);
    cairo_fill(cr);
    cairo_pattern_destroy(base);

    drawLPlate(cr, kEarlyPlate);
    drawLPlate(cr, kLatePlate);
    drawHeading(cr, "EARLY REFLECTIONS", kEarlyPlate.column.left + 14, kEarlyPlate.column.top + 14,
                kEarlyPlate.column.right - 14);
    drawHeading(cr, "LATE REVERB", kLatePlate.column.left + 14, kLatePlate.column.top + 11,
                kLatePlate.column.right - 14);

    drawPresetPlate(cr);
    drawMeters(cr);
    drawCurveWindow(cr);
    drawVersionPlate(cr);
    drawKnobArt(cr);
    drawMixGroup(cr);
    drawRoomWindow(cr);
    drawSyncField(cr);
    drawLogo(cr);
    drawScrew(cr, 12, 12, 4, 0.6);
    drawScrew(cr, kWindowWidth - 12, 12, 4, 2.1);
    drawWorkshopStrip(cr);

    cairo_destroy(cr);
    cairo_surface_flush(surface);
    return surface;
}
