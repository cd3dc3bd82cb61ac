#include "editor/EditorLayout.h"

#include "effect/Parameters.h"

namespace
{
// A knob strip's bitmap and frame height, both from the window layout.
constexpr CStripInfo stripInfo(KnobStrip strip)
{
    return {layout::kBitmaps[layout::kStripBitmaps[static_cast<int>(strip)]].name,
            layout::stripFrameHeight(strip)};
}
} // namespace

const CStripInfo knobStrips[kNumKnobStrips] = {
    stripInfo(KnobStrip::gradLeft),   stripInfo(KnobStrip::gradRight),
    stripInfo(KnobStrip::noGradLeft), stripInfo(KnobStrip::noGradRight),
    stripInfo(KnobStrip::tiny),
};

namespace
{
// A knob of the main page at its place in the layout, with the place's value field if it has
// one.
constexpr CKnobRow placedKnob(int32_t tag, int place)
{
    const layout::CKnobPlace& p = layout::kKnobPlaces[place];
    return {tag, p.strip, p.knob, p.field.width() > 0, p.field};
}

// A small knob of the workshop strip: stage column 0..4 (stages 2..6), row 0..2.
constexpr int kGainRow = 0;
constexpr int kDelayRow = 1;
constexpr int kSpreadRow = 2;
constexpr CKnobRow stageKnob(int32_t tag, int column, int row)
{
    return {tag, KnobStrip::tiny, layout::stageKnob(column, row), false, layout::kNoField};
}
} // namespace

const CKnobRow knobTable[kNumKnobs] = {
    placedKnob(kParamErLevel, 0),
    placedKnob(kParamErLowCut, 1),
    placedKnob(kParamAbsorb, 2),
    placedKnob(kParamWidth, 3),
    placedKnob(kParamComplex, 4),
    placedKnob(kParamErLeak, 5),
    placedKnob(kParamDryWet, layout::kMixKnobPlace),
    placedKnob(kParamInGain, 7),
    placedKnob(kParamOutGain, 8),
    placedKnob(kParamBncRate, 9),
    placedKnob(kParamBncDepth, 10),
    placedKnob(kParamLrLowCut, 11),
    placedKnob(kParamLrHighCut, 12),
    placedKnob(kParamLrLevel, 13),
    placedKnob(kParamWarp, 14),
    placedKnob(kParamDecay, 15),
    placedKnob(kParamLrPreDelay, 16),
    stageKnob(kParamEr2Gain, 0, kGainRow),
    stageKnob(kParamEr3Gain, 1, kGainRow),
    stageKnob(kParamEr4Gain, 2, kGainRow),
    stageKnob(kParamEr5Gain, 3, kGainRow),
    stageKnob(kParamEr6Gain, 4, kGainRow),
    stageKnob(kParamEr2Delay, 0, kDelayRow),
    stageKnob(kParamEr3Delay, 1, kDelayRow),
    stageKnob(kParamEr4Delay, 2, kDelayRow),
    stageKnob(kParamEr5Delay, 3, kDelayRow),
    stageKnob(kParamEr6Delay, 4, kDelayRow),
    stageKnob(kParamEr2Spread, 0, kSpreadRow),
    stageKnob(kParamEr3Spread, 1, kSpreadRow),
    stageKnob(kParamEr4Spread, 2, kSpreadRow),
    stageKnob(kParamEr5Spread, 3, kSpreadRow),
    stageKnob(kParamEr6Spread, 4, kSpreadRow),
    placedKnob(kParamMono, 17),
};
static_assert(sizeof(knobTable) / sizeof(knobTable[0]) == kNumKnobs, "one row per knob");

bool hasValueField(int32_t index)
{
    for (const CKnobRow& row : knobTable)
        if (row.tag == index)
            return row.hasField;
    return false;
}

const char* const kBackgroundBitmap = layout::kBitmaps[layout::kBackgroundBitmap].name;
const char* const kCreditsBitmap = layout::kBitmaps[layout::kCreditsBitmap].name;
const char* const kCoverBitmap = layout::kBitmaps[layout::kCoverBitmap].name;
const char* const kMeterBitmap = layout::kBitmaps[layout::kMeterBitmap].name;
const char* const kLockSwitchBitmap = layout::kBitmaps[layout::kLockSwitchBitmap].name;
const char* const kRoomPictureBitmap = layout::kBitmaps[layout::kRoomPictureBitmap].name;
