#include "editor/EditorLayout.h"

#include "effect/Parameters.h"

const CStripInfo knobStrips[kNumKnobStrips] = {
    // resource, frame height
    {"KnobWhiteGradLeft.png", 77},   {"KnobWhiteGradRight.png", 77},
    {"KnobWhiteNoGradLeft.png", 64}, {"KnobWhiteNoGradRight.png", 64},
    {"KnobWhiteTiny.png", 39},
};

namespace
{
constexpr CLayoutRect kNoField = {0, 0, 0, 0};

// The small early-reflection knobs stand in five columns, one per stage 2..6, 56 pixels apart.
constexpr CLayoutRect tinyKnob(int column, int top)
{
    return {166 + 56 * column, top, 206 + 56 * column, top + 39};
}
constexpr int kGainRowTop = 391;
constexpr int kDelayRowTop = 425;
constexpr int kSpreadRowTop = 459;
} // namespace

const CKnobRow knobTable[kNumKnobs] = {
    // tag, strip, knob rectangle, has a field, field rectangle
    {kParamErLevel, KnobStrip::gradLeft, {336, 272, 416, 349}, true, {346, 354, 406, 365}},
    {kParamErLowCut, KnobStrip::gradLeft, {47, 173, 127, 250}, true, {57, 255, 117, 266}},
    {kParamAbsorb, KnobStrip::gradLeft, {129, 173, 209, 250}, true, {139, 255, 199, 266}},
    {kParamWidth, KnobStrip::gradLeft, {47, 272, 127, 349}, true, {57, 354, 117, 365}},
    {kParamComplex, KnobStrip::gradLeft, {129, 272, 209, 349}, true, {139, 354, 199, 365}},
    {kParamErLeak, KnobStrip::gradLeft, {255, 272, 335, 349}, true, {265, 354, 325, 365}},
    {kParamDryWet, KnobStrip::noGradLeft, {463, 165, 529, 229}, true, {466, 151, 526, 162}},
    {kParamInGain, KnobStrip::noGradLeft, {274, 143, 340, 207}, true, {291, 133, 319, 145}},
    {kParamOutGain, KnobStrip::noGradRight, {650, 143, 716, 207}, true, {667, 133, 695, 145}},
    {kParamBncRate, KnobStrip::gradRight, {776, 73, 856, 150}, true, {786, 155, 846, 166}},
    {kParamBncDepth, KnobStrip::gradRight, {855, 73, 935, 150}, true, {865, 155, 925, 166}},
    {kParamLrLowCut, KnobStrip::gradRight, {776, 173, 856, 250}, true, {786, 255, 846, 266}},
    {kParamLrHighCut, KnobStrip::gradRight, {855, 173, 935, 250}, true, {865, 255, 925, 266}},
    {kParamLrLevel, KnobStrip::gradRight, {568, 272, 648, 349}, true, {578, 354, 638, 365}},
    {kParamWarp, KnobStrip::gradRight, {672, 272, 752, 349}, true, {682, 354, 742, 365}},
    {kParamDecay, KnobStrip::gradRight, {776, 272, 856, 349}, true, {786, 354, 846, 365}},
    {kParamLrPreDelay, KnobStrip::gradRight, {855, 272, 935, 349}, true, {865, 354, 925, 365}},
    {kParamEr2Gain, KnobStrip::tiny, tinyKnob(0, kGainRowTop), false, kNoField},
    {kParamEr3Gain, KnobStrip::tiny, tinyKnob(1, kGainRowTop), false, kNoField},
    {kParamEr4Gain, KnobStrip::tiny, tinyKnob(2, kGainRowTop), false, kNoField},
    {kParamEr5Gain, KnobStrip::tiny, tinyKnob(3, kGainRowTop), false, kNoField},
    {kParamEr6Gain, KnobStrip::tiny, tinyKnob(4, kGainRowTop), false, kNoField},
    {kParamEr2Delay, KnobStrip::tiny, tinyKnob(0, kDelayRowTop), false, kNoField},
    {kParamEr3Delay, KnobStrip::tiny, tinyKnob(1, kDelayRowTop), false, kNoField},
    {kParamEr4Delay, KnobStrip::tiny, tinyKnob(2, kDelayRowTop), false, kNoField},
    {kParamEr5Delay, KnobStrip::tiny, tinyKnob(3, kDelayRowTop), false, kNoField},
    {kParamEr6Delay, KnobStrip::tiny, tinyKnob(4, kDelayRowTop), false, kNoField},
    {kParamEr2Spread, KnobStrip::tiny, tinyKnob(0, kSpreadRowTop), false, kNoField},
    {kParamEr3Spread, KnobStrip::tiny, tinyKnob(1, kSpreadRowTop), false, kNoField},
    {kParamEr4Spread, KnobStrip::tiny, tinyKnob(2, kSpreadRowTop), false, kNoField},
    {kParamEr5Spread, KnobStrip::tiny, tinyKnob(3, kSpreadRowTop), false, kNoField},
    {kParamEr6Spread, KnobStrip::tiny, tinyKnob(4, kSpreadRowTop), false, kNoField},
    {kParamMono, KnobStrip::tiny, {419, 174, 459, 213}, false, kNoField},
};
static_assert(sizeof(knobTable) / sizeof(knobTable[0]) == kNumKnobs, "one row per knob");

bool hasValueField(int32_t index)
{
    for (const CKnobRow& row : knobTable)
        if (row.tag == index)
            return row.hasField;
    return false;
}

const char* const kBackgroundBitmap = "ReverbBG.png";
const char* const kCreditsBitmap = "ReverbCredits.png";
const char* const kCoverBitmap = "WorkshopCover.png";
const char* const kMeterBitmap = "MeterBack.png";
const char* const kLockSwitchBitmap = "TinyRoundSwitch.png";
const char* const kRoomPictureBitmap = "AnimCube.png";
