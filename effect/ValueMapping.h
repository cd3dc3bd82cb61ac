#pragma once

#include <cstdint>

// Codings between a normalized parameter value and a room size, a tempo-sync choice or a
// frequency. The setter, the display texts and the editor's menus all use these and no other
// coding, so host, editor and audio path agree on what a value means.
// Pure functions: any thread, allocate nothing.

constexpr int32_t kNumSizes = 9;
constexpr int32_t kNumSyncChoices = 16;

// Room size names (kNumSizes fixed slots of 9 bytes) and the kNumSyncChoices tempo-sync
// names, in index order.
extern const char sizeNames[][9];
extern const char syncNames[][6];

// Ends of the logarithmic frequency scale, log10 of 40 Hz and of 20000 Hz. They are the
// single-precision logarithms widened to double, not the double-precision ones: the display
// scale was tuned with these values.
constexpr double kLogFreqMin = 1.6020599603652954;
constexpr double kLogFreqMax = 4.301030158996582;

// Both codings place a value on a grid of 24 steps: position floor(v * 24 + 0.5).
// Room sizes 0..6 sit on the multiples of 4, the two largest on positions 1 and 5; the
// other positions fall back to the size below. Values outside 0..1 can give any index,
// negative ones included.
int32_t valueToSizeIndex(float value);
// The centre of the index's grid position; valueToSizeIndex gives the index back.
float sizeIndexToValue(int32_t index);

// Sync choices 0..3 sit on the multiples of 8, the note lengths 4..15 on the four positions
// after each of them.
int32_t valueToSyncIndex(float value);
float syncIndexToValue(int32_t index);

// Display scale: 0..1 onto 40..20000 Hz, logarithmic, the ends exact.
float valueToFrequency(float x);
// Inverse of valueToFrequency for a typed frequency, limited to 40..20000 Hz.
float frequencyToValue(float hz);

// Float to int32 toward zero, with values beyond the int32 range (and NaN, as 0) held inside
// it, so that stray host values cannot make the conversion undefined.
int32_t truncateToInt(float value);
