// What the editor does when the user changes a control: parameter changes go to the effect
// (and through it to the host), typed numbers are read and converted, the lock, page and cover
// buttons switch what shows, and the preset menu loads a factory preset.
#include "editor/DuskmereEditor.h"
#include "editor/EditorLayout.h"
#include "editor/ParameterControls.h"
#include "editor/TypedValue.h"
#include "effect/Duskmere.h"
#include "effect/FactoryPresets.h"
#include "effect/ValueMapping.h"
#include "platform/gui/vstgui.h"

namespace
{
// Parameters the decay curve shows: the per-tap delays, gains and spreads, the pre-delay and
// its sync, the width, both levels and the room size.
bool shownInCurve(int32_t i)
{
    return i <= kParamEr6Spread || i == kParamLrPreDelay || i == kParamWidth ||
           i == kParamErLevel || i == kParamLrLevel || i == kParamType || i == kParamLrSync;
}

// The preset chosen in the menu becomes the current program's values. The host is not told:
// it is the program's content that changed, not a parameter the user automated.
void loadChosenPreset(DuskmereEditor& editor, Duskmere& fx)
{
    if (!editor.presetMenu)
        return;
    int32_t item = -1;
    const COptionMenu* submenu = editor.presetMenu->getLastItemMenu(item);
    if (!submenu)
        return;
    // Each category's sub-menu is tagged with its first preset's index.
    const int32_t p = submenu->getTag() + item - kTagPresetSubmenu;
    if (p < 0 || p >= kNumFactoryPresets)
        return;
    editor.showPresetName(p);

    fx.applyProgramValues(factoryPresetValues[p], false);

    // From now on a change is measured against the preset itself.
    for (int32_t n = 0; n < kNumParams; ++n)
    {
        CControl* control = editor.controls[n];
        if (!control)
            continue;
        control->setDefaultValue(controlValue(n, factoryPresetValues[p][n]));
    }
}

void showPage(CViewContainer* page, bool visible)
{
    if (page)
    {
        page->setVisible(visible);
        page->invalid();
    }
}
} // namespace

void DuskmereEditor::valueChanged(CControl* control)
{
    if (!opened || !control)
        return;
    Duskmere& fx = *duskmere();
    const int32_t tag = control->getTag();

    if (isParameterIndex(tag))
    {
        const float value = control->getValue();
        if (tag == kParamType || tag == kParamLrSync)
        {
            const int32_t item = truncateToInt(value);
            fx.setParameterAutomated(tag, tag == kParamType ? sizeIndexToValue(item)
                                                            : syncIndexToValue(item));
            // The menu shows the choice already, so the tick need not refresh it; and against
            // the preset its item index counts (below), not the stored value, which for the
            // entry a preset has need not equal the preset's to the last digit.
            fx.parameterChanged[tag].exchange(false, std::memory_order_acquire);
            // The room picture follows the Type menu at once.
            if (tag == kParamType && roomPicture)
            {
                roomPicture->setValue(value * kRoomPictureStep);
                roomPicture->invalid();
            }
        }
        else
        {
            fx.setParameterAutomated(tag, value);
        }
        showValueText(tag);
        control->invalid();
        if (shownInCurve(tag))
            updateReverbCurve();
        // For the menus both values are item indexes.
        if (!outsidePreset(tag) && control->getValue() != control->getDefaultValue())
            showPresetName(-1);
        return;
    }

    if (tag >= kTagValueEdit && tag < kTagValueEdit + kNumParams)
    {
        const int32_t i = tag - kTagValueEdit;
        CTextEdit* field = valueEdits[i];
        if (field == nullptr || field != control)
            return;
        const char* text = field->getText();
        float value = 0.0f;
        if (isTypedNumberText(text) && typedNumberToValue(i, readTypedNumber(text), value) &&
            value != fx.getParameter(i))
        {
            // The field's own gesture carries its tag, not the parameter's: the typed value
            // is a gesture of its own on the parameter.
            beginEdit(i);
            fx.setParameterAutomated(i, value);
            endEdit(i);
            if (!outsidePreset(i))
                showPresetName(-1);
        }
        // Whatever was typed, the field ends up with the effect's own text of the value.
        showValueText(i);
        return;
    }

    switch (tag)
    {
    case kTagMixLock:
    {
        const bool on = control->getValue() > 0.0f;
        if (controls[kParamDryWet])
            controls[kParamDryWet]->setMouseEnabled(!on);
        fx.mixLocked.store(on, std::memory_order_relaxed);
        break;
    }
    case kTagCreditsShow:
        creditsShown = true;
        if (creditsPage)
            creditsPage->setVisible(true);
        showPage(mainPage, false);
        if (creditsPage)
            creditsPage->invalid();
        break;
    case kTagCreditsHide:
        showPage(creditsPage, false);
        showPage(mainPage, true);
        if (workshopCover)
            workshopCover->invalid();
        creditsShown = false;
        break;
    case kTagWorkshopHide:
        showPage(workshopCover, true);
        break;
    case kTagWorkshopShow:
        showPage(workshopCover, false);
        if (mainPage)
            mainPage->invalid();
        break;
    case kTagPresetMenu:
        loadChosenPreset(*this, fx);
        break;
    default:
        break;
    }
}
