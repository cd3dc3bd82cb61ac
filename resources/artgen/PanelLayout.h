#pragma once

#include "resources/artgen/Painter.h"

#include <cmath>

// Where the editor puts its controls and views on the 985 x 504 window, in window pixels
// (left, top, right, bottom). The artwork is drawn around these rectangles: a caption over
// each knob, a well under each value field, a window under each view.

namespace layout
{
constexpr int kWindowWidth = 985;
constexpr int kWindowHeight = 504;
constexpr double kStripTop = 367; // the workshop strip runs from here to the bottom
constexpr int kCoverWidth = 984;
constexpr int kCoverHeight = 138;

enum class EStrip
{
    gradLeft,
    gradRight,
    noGradLeft,
    noGradRight,
    tiny
};

struct CKnobPlace
{
    EStrip strip;
    CBox knob;
    CBox value;          // width 0 where the knob has no value field
    const char* caption; // nullptr where the workshop rows caption the knob
};

// The knobs in the editor's order, with their value fields and captions.
constexpr CKnobPlace kKnobs[] = {
    // strip              knob rectangle          value field              caption
    {EStrip::gradLeft, {336, 272, 416, 349}, {346, 354, 406, 365}, "LEVEL"},
    {EStrip::gradLeft, {47, 173, 127, 250}, {57, 255, 117, 266}, "LO CUT"},
    {EStrip::gradLeft, {129, 173, 209, 250}, {139, 255, 199, 266}, "ABSORB"},
    {EStrip::gradLeft, {47, 272, 127, 349}, {57, 354, 117, 365}, "WIDTH"},
    {EStrip::gradLeft, {129, 272, 209, 349}, {139, 354, 199, 365}, "COMPLEXITY"},
    {EStrip::gradLeft, {255, 272, 335, 349}, {265, 354, 325, 365}, "LEAK > LR"},
    {EStrip::noGradLeft, {463, 165, 529, 229}, {466, 151, 526, 162}, "MIX"},
    {EStrip::noGradLeft, {274, 143, 340, 207}, {291, 133, 319, 145}, "IN"},
    {EStrip::noGradRight, {650, 143, 716, 207}, {667, 133, 695, 145}, "OUT"},
    {EStrip::gradRight, {776, 73, 856, 150}, {786, 155, 846, 166}, "BNC RATE"},
    {EStrip::gradRight, {855, 73, 935, 150}, {865, 155, 925, 166}, "BNC DEPTH"},
    {EStrip::gradRight, {776, 173, 856, 250}, {786, 255, 846, 266}, "DAMPEN LO"},
    {EStrip::gradRight, {855, 173, 935, 250}, {865, 255, 925, 266}, "DAMPEN HI"},
    {EStrip::gradRight, {568, 272, 648, 349}, {578, 354, 638, 365}, "LEVEL"},
    {EStrip::gradRight, {672, 272, 752, 349}, {682, 354, 742, 365}, "WARP"},
    {EStrip::gradRight, {776, 272, 856, 349}, {786, 354, 846, 365}, "DECAY"},
    {EStrip::gradRight, {855, 272, 935, 349}, {865, 354, 925, 365}, "PRE-DELAY"},
    {EStrip::tiny, {419, 174, 459, 213}, {0, 0, 0, 0}, "MONO"},
};

// The fifteen small knobs of the workshop strip: five stage columns, three rows.
constexpr double kStageColumnLeft = 166;
constexpr double kStageColumnStep = 56;
constexpr double kStageRowTop[3] = {391, 425, 459};
constexpr double kTinyWidth = 40;
constexpr double kTinyHeight = 39;
constexpr const char* kStageRowCaptions[3] = {"LEVEL FACTOR", "DELAY FACTOR", "WIDTH FACTOR"};

constexpr CBox kMixLock = {532, 177, 565, 211};
constexpr CBox kRoomPicture = {450, 267, 540, 333};
constexpr CBox kPresetMenu = {50, 62, 210, 103};
constexpr CBox kPresetLabel = {55, 74, 210, 94};
constexpr CBox kSyncMenu = {935, 343, 967, 355};
constexpr CBox kCurve = {348, 34, 640, 144};
constexpr CBox kSpectrum = {503, 395, 894, 490};
constexpr CBox kVersionLabel = {542, 11, 602, 24};
constexpr CBox kLogo = {808, 16, 945, 49};
constexpr CBox kHideTab = {960, 376, 984, 496};

// Meters: 12 x 98 each, top-left corners in the order input L, input R, output L, output R.
constexpr int kMeterWidth = 12;
constexpr int kMeterHeight = 98;
constexpr double kMeterLeft[4] = {292, 307, 668, 683};
constexpr double kMeterTop = 33;

// The spectrum grid that the view draws itself: vertical lines at these frequencies.
constexpr double kSpectrumMarksHz[8] = {50, 100, 200, 500, 1000, 2000, 5000, 10000};
constexpr const char* kSpectrumMarkTexts[8] = {"50", "100", "200", "500", "1k", "2k", "5k", "10k"};

// x of a frequency on the view's logarithmic axis, 20 Hz at the left edge, 20 kHz at the right,
// computed as the view computes its grid.
inline double spectrumX(double hz)
{
    const double ln2 = static_cast<double>(std::log(2.0f));
    const double span = std::log(1000.0) / ln2;
    return std::trunc(std::log(hz / 20) / ln2 * kSpectrum.width() / span + kSpectrum.left);
}
} // namespace layout
