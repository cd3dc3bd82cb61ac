// The editor window: pages, controls, control handling and the factory preset label.
//
// PLACEHOLDER, to be replaced by the window's own change: until it lands the editor builds no
// window, so `opened` stays false and the tick stops after the recomputations. The bodies below
// only keep the class complete.
#include "editor/DuskmereEditor.h"

bool DuskmereEditor::buildWindow(void* parent)
{
    (void)parent;
    return false;
}

void DuskmereEditor::takeDownWindow() {}

void DuskmereEditor::valueChanged(CControl* control)
{
    (void)control;
}

void DuskmereEditor::matchFactoryPreset() {}

void DuskmereEditor::showPresetName(int32_t index)
{
    (void)index;
}
