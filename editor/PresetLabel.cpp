// The factory preset label: which preset the current values are, and whether they have been
// moved off it since.
#include "editor/PresetLabel.h"
#include "editor/DuskmereEditor.h"
#include "editor/ParameterControls.h"
#include "effect/Duskmere.h"
#include "effect/FactoryPresets.h"
#include "platform/gui/CControl.h"
#include "platform/gui/CTextLabel.h"

namespace
{
bool isFactoryPreset(int32_t index)
{
    return index >= 0 && index < kNumFactoryPresets;
}
} // namespace

void setPresetLabelFont(CTextLabel* label, bool bold)
{
    if (bold)
    {
        CFontDesc* font = new CFontDesc("Arial", kPresetBoldFontSize, kBoldFace);
        label->setFont(font);
        font->forget();
    }
    else
    {
        label->setFont(kNormalFontSmall);
    }
}

void DuskmereEditor::matchFactoryPreset()
{
    Duskmere& fx = *duskmere();
    float current[kNumParams];
    for (int32_t i = 0; i < kNumParams; ++i)
        current[i] = fx.getParameter(i);

    // Exact float equality: the presets are loaded through the setter from the same table, and
    // a value that is not a number matches nothing. At most one preset can match.
    int32_t match = -1;
    for (int32_t j = 0; j < kNumFactoryPresets && match < 0; ++j)
    {
        bool equal = true;
        for (int32_t i = 0; i < kNumParams && equal; ++i)
            equal = outsidePreset(i) || current[i] == factoryPresetValues[j][i];
        if (equal)
            match = j;
    }

    if (match >= 0)
    {
        if (currentPreset != match)
            showPresetName(match);
    }
    else
    {
        if (presetLabel)
        {
            presetLabel->setText(kNoPresetText);
            setPresetLabelFont(presetLabel, false);
            presetLabel->invalid();
        }
        presetLabelBold = false;
        currentPreset = -1;
    }

    // A change counts as a departure from what the controls show now.
    for (int32_t i = 0; i < kNumParams; ++i)
    {
        CControl* control = controls[i];
        if (!control)
            continue;
        control->setDefaultValue(controlValue(i, current[i]));
    }
}

void DuskmereEditor::showPresetName(int32_t index)
{
    if (isFactoryPreset(index))
    {
        currentPreset = index;
        if (presetLabel)
        {
            presetLabel->setText(factoryPresetNames[index]);
            setPresetLabelFont(presetLabel, true);
            presetLabel->invalid();
        }
        presetLabelBold = true;
        return;
    }
    // Modified: the name stays, in the normal font; nothing changes unless a preset was bold.
    const int32_t old = currentPreset;
    currentPreset = -1;
    if (!isFactoryPreset(old))
        return;
    if (presetLabel)
    {
        presetLabel->setText(factoryPresetNames[old]);
        setPresetLabelFont(presetLabel, false);
        presetLabel->invalid();
    }
    presetLabelBold = false;
}
