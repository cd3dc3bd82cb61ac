#pragma once

// The factory preset label's text for no preset and its two fonts: bold Arial 14 while the
// current values are a factory preset's, the kit's small Arial 11 otherwise. Editor thread only.

class CTextLabel;

constexpr int kPresetBoldFontSize = 14;

// What the label says while the current values are no factory preset.
constexpr char kNoPresetText[] = "User Defined";

// The bold font is made anew at each use; the label holds it from then on.
void setPresetLabelFont(CTextLabel* label, bool bold);
