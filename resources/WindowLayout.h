#pragma once

// Where everything stands in the editor's 985 x 504 window, and the bitmaps it is drawn from:
// read by the editor, which builds its views on these rectangles, and by the artwork generator,
// which draws the bitmaps to these sizes and around these rectangles (a caption over each knob,
// a well under each value field, a window under each view). Plain numbers: no drawing, no kit.
// Rectangles are left, top, right, bottom in window pixels. Constant data; any thread.

#include <cmath>
#include <cstdint>

namespace layout
{

struct CLayoutRect
{
    int left, top, right, bottom;
    constexpr int width() const { return right - left; }
    constexpr int height() const { return bottom - top; }
};

constexpr int kWindowWidth = 985;
constexpr int kWindowHeight = 504;
// The workshop strip, and the cover over it, run from here to the bottom.
constexpr int kStripTop = 367;
constexpr int kCoverWidth = 984;
constexpr int kCoverHeight = 138;

// The bitmaps, by role. Each is found by its name; the sizes are those the artwork is drawn to.
enum Bitmap : int
{
    kBackgroundBitmap,
    kCreditsBitmap,
    kCoverBitmap,
    kMeterBitmap,
    kGradLeftStripBitmap,
    kGradRightStripBitmap,
    kNoGradLeftStripBitmap,
    kNoGradRightStripBitmap,
    kTinyStripBitmap,
    kLockSwitchBitmap,
    kRoomPictureBitmap,
    kNumBitmaps
};

struct CBitmapInfo
{
    const char* name;
    int width;
    int height;
};

// The knob strips: kKnobFrames frames each, top to bottom.
constexpr int kKnobFrames = 50;
constexpr int kGradKnobWidth = 80;
constexpr int kGradKnobHeight = 77;
constexpr int kNoGradKnobWidth = 66;
constexpr int kNoGradKnobHeight = 64;
constexpr int kTinyKnobWidth = 40;
constexpr int kTinyKnobHeight = 39;

// The LOCK switch: off above on. The room picture: one frame per room size, XXS to XTREM.
constexpr int kLockSwitchWidth = 33;
constexpr int kLockSwitchHeight = 34;
constexpr int kRoomFrames = 9;
constexpr int kRoomFrameWidth = 90;
constexpr int kRoomFrameHeight = 66;

// Meters: 12 x 98 each, top-left corners in the order input L, input R, output L, output R.
constexpr int kNumMeters = 4;
constexpr int kMeterWidth = 12;
constexpr int kMeterHeight = 98;
constexpr int kMeterLeft[kNumMeters] = {292, 307, 668, 683};
constexpr int kMeterTop = 33;

// clang-format off
constexpr CBitmapInfo kBitmaps[kNumBitmaps] = {
    // name                      width                height
    {"ReverbBG.png",             kWindowWidth,        kWindowHeight},
    {"ReverbCredits.png",        kWindowWidth,        kWindowHeight},
    {"WorkshopCover.png",        kCoverWidth,         kCoverHeight},
    {"MeterBack.png",            kMeterWidth,         kMeterHeight},
    {"KnobWhiteGradLeft.png",    kGradKnobWidth,      kGradKnobHeight * kKnobFrames},
    {"KnobWhiteGradRight.png",   kGradKnobWidth,      kGradKnobHeight * kKnobFrames},
    {"KnobWhiteNoGradLeft.png",  kNoGradKnobWidth,    kNoGradKnobHeight * kKnobFrames},
    {"KnobWhiteNoGradRight.png", kNoGradKnobWidth,    kNoGradKnobHeight * kKnobFrames},
    {"KnobWhiteTiny.png",        kTinyKnobWidth,      kTinyKnobHeight * kKnobFrames},
    {"TinyRoundSwitch.png",      kLockSwitchWidth,    2 * kLockSwitchHeight},
    {"AnimCube.png",             kRoomFrameWidth,     kRoomFrames * kRoomFrameHeight},
};
// clang-format on

// The five knob strips, and the bitmap of each.
enum class KnobStrip : uint8_t
{
    gradLeft,
    gradRight,
    noGradLeft,
    noGradRight,
    tiny
};
constexpr int kNumKnobStrips = 5;
constexpr Bitmap kStripBitmaps[kNumKnobStrips] = {kGradLeftStripBitmap, kGradRightStripBitmap,
                                                  kNoGradLeftStripBitmap, kNoGradRightStripBitmap,
                                                  kTinyStripBitmap};

constexpr int stripFrameHeight(KnobStrip strip)
{
    return kBitmaps[kStripBitmaps[static_cast<int>(strip)]].height / kKnobFrames;
}

// The knobs of the main page in the editor's order, with their value fields (empty where the
// knob has none). The fifteen small knobs of the workshop strip follow from stageKnob.
struct CKnobPlace
{
    KnobStrip strip;
    CLayoutRect knob;
    CLayoutRect field;
};

constexpr CLayoutRect kNoField = {0, 0, 0, 0};

// clang-format off
constexpr CKnobPlace kKnobPlaces[] = {
    // strip                 knob rectangle          value field
    {KnobStrip::gradLeft,    {336, 272, 416, 349},   {346, 354, 406, 365}}, // ER level
    {KnobStrip::gradLeft,    {47, 173, 127, 250},    {57, 255, 117, 266}},  // ER low cut
    {KnobStrip::gradLeft,    {129, 173, 209, 250},   {139, 255, 199, 266}}, // absorb
    {KnobStrip::gradLeft,    {47, 272, 127, 349},    {57, 354, 117, 365}},  // width
    {KnobStrip::gradLeft,    {129, 272, 209, 349},   {139, 354, 199, 365}}, // complexity
    {KnobStrip::gradLeft,    {255, 272, 335, 349},   {265, 354, 325, 365}}, // leak
    {KnobStrip::noGradLeft,  {463, 165, 529, 229},   {466, 151, 526, 162}}, // mix
    {KnobStrip::noGradLeft,  {274, 143, 340, 207},   {291, 133, 319, 145}}, // in
    {KnobStrip::noGradRight, {650, 143, 716, 207},   {667, 133, 695, 145}}, // out
    {KnobStrip::gradRight,   {776, 73, 856, 150},    {786, 155, 846, 166}}, // BNC rate
    {KnobStrip::gradRight,   {855, 73, 935, 150},    {865, 155, 925, 166}}, // BNC depth
    {KnobStrip::gradRight,   {776, 173, 856, 250},   {786, 255, 846, 266}}, // LR low cut
    {KnobStrip::gradRight,   {855, 173, 935, 250},   {865, 255, 925, 266}}, // LR high cut
    {KnobStrip::gradRight,   {568, 272, 648, 349},   {578, 354, 638, 365}}, // LR level
    {KnobStrip::gradRight,   {672, 272, 752, 349},   {682, 354, 742, 365}}, // warp
    {KnobStrip::gradRight,   {776, 272, 856, 349},   {786, 354, 846, 365}}, // decay
    {KnobStrip::gradRight,   {855, 272, 935, 349},   {865, 354, 925, 365}}, // pre-delay
    {KnobStrip::tiny,        {419, 174, 459, 213},   kNoField},             // mono
};
// clang-format on
constexpr int kNumKnobPlaces = sizeof(kKnobPlaces) / sizeof(kKnobPlaces[0]);
constexpr int kMixKnobPlace = 6;

// The small knobs of the workshop strip: five stage columns (stages 2..6) in three rows (gain,
// delay, spread).
constexpr int kNumStages = 5;
constexpr int kNumStageRows = 3;
constexpr int kStageColumnLeft = 166;
constexpr int kStageColumnStep = 56;
constexpr int kStageRowTop[kNumStageRows] = {391, 425, 459};

constexpr CLayoutRect stageKnob(int column, int row)
{
    return {kStageColumnLeft + kStageColumnStep * column, kStageRowTop[row],
            kStageColumnLeft + kStageColumnStep * column + kTinyKnobWidth,
            kStageRowTop[row] + kTinyKnobHeight};
}

constexpr CLayoutRect kMixLock = {532, 177, 532 + kLockSwitchWidth, 177 + kLockSwitchHeight};
constexpr CLayoutRect kRoomPicture = {450, 267, 450 + kRoomFrameWidth, 267 + kRoomFrameHeight};
constexpr CLayoutRect kTypeMenu = {452, 279, 539, 323}; // over the room picture
constexpr CLayoutRect kPresetMenu = {50, 62, 210, 103};
constexpr CLayoutRect kPresetLabel = {55, 74, 210, 94}; // over the preset menu
constexpr CLayoutRect kSyncMenu = {935, 343, 967, 355};
constexpr CLayoutRect kCurve = {348, 34, 640, 144};
constexpr CLayoutRect kSpectrum = {503, 395, 894, 490};
constexpr CLayoutRect kVersionLabel = {542, 11, 602, 24};
constexpr CLayoutRect kLogo = {808, 16, 945, 49};
constexpr CLayoutRect kHideTab = {960, 376, 984, 496};

// The spectrum view's grid: vertical lines at these frequencies.
constexpr int kSpectrumGridColumns = 8;
constexpr double kSpectrumGridHz[kSpectrumGridColumns] = {50,   100,  200,  500,
                                                          1000, 2000, 5000, 10000};

// Where f = ratioTo20Hz * 20 Hz lies on the spectrum's logarithmic axis from 20 Hz at `left` to
// 20 kHz at `right`, before it is cut to a whole pixel: ln(ratio) / ln2 * (right - left) / span
// + left in double, where ln2 is the single-precision ln 2 widened and span = ln 1000 / ln2.
inline double spectrumAxisPosition(double ratioTo20Hz, double left, double right)
{
    const double ln2 = static_cast<double>(std::log(2.0f));
    const double span = std::log(1000.0) / ln2;
    return std::log(ratioTo20Hz) / ln2 * (right - left) / span + left;
}

} // namespace layout
