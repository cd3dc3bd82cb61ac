#pragma once

// What a control tells its listener (the editor). Only valueChanged must be handled; the
// other notifications default to doing nothing. Editor thread only.

#include "platform/gui/CButtonState.h"

#include <cstdint>

class CControl;

class CControlListener
{
public:
    virtual ~CControlListener() = default;

    // The user changed the control's value (or a button was pressed or released).
    virtual void valueChanged(CControl* control) = 0;
    // A click with a modifier held; nonzero means the listener took it and the control
    // ignores the click.
    virtual int32_t controlModifierClicked(CControl* control, CButtonState button)
    {
        (void)control;
        (void)button;
        return 0;
    }
    virtual void controlBeginEdit(CControl* control) { (void)control; }
    virtual void controlEndEdit(CControl* control) { (void)control; }
    virtual void controlTagWillChange(CControl* control) { (void)control; }
    virtual void controlTagDidChange(CControl* control) { (void)control; }
};
