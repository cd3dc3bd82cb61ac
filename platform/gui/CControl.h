#pragma once

// A view with a value: a float between a minimum and a maximum (0 and 1 unless set), a tag
// that tells the listener which control it is, a default value that the reset gesture returns
// to, and the step of one mouse-wheel notch as a fraction of the range. A control is dirty
// while its value differs from the one it was last drawn with. Editor thread only.

#include "platform/gui/CView.h"

#include <cstdint>

class CControlListener;

class CControl : public CView
{
public:
    CControl(const CRect& size, CControlListener* listener = nullptr, int32_t tag = 0,
             CBitmap* background = nullptr);
    CControl(const CControl& other);

    // The value is kept within min..max; a value that is not a number becomes the minimum.
    virtual void setValue(float value);
    virtual float getValue() const { return value; }
    // The value as a fraction of the range, 0 when the range is empty.
    virtual void setValueNormalized(float normalized);
    virtual float getValueNormalized() const;

    virtual void setMin(float newMin) { vmin = newMin; }
    virtual float getMin() const { return vmin; }
    virtual void setMax(float newMax) { vmax = newMax; }
    virtual float getMax() const { return vmax; }
    float getRange() const { return vmax - vmin; }

    virtual void setDefaultValue(float newDefault) { defaultValue = newDefault; }
    virtual float getDefaultValue() const { return defaultValue; }
    // One wheel notch, as a fraction of the range (default 0.1).
    virtual void setWheelInc(float increment) { wheelInc = increment; }
    virtual float getWheelInc() const { return wheelInc; }

    virtual void setTag(int32_t newTag);
    int32_t getTag() const { return tag; }
    virtual void setListener(CControlListener* newListener) { listener = newListener; }
    CControlListener* getListener() const { return listener; }

    // Tell the listener (and through the frame the editor) that the user starts or ends a
    // gesture; nested calls count.
    virtual void beginEdit();
    virtual void endEdit();
    bool isEditing() const { return editCount > 0; }
    // Tells the listener that the value changed.
    virtual void valueChanged();
    // Brings the value back into min..max.
    virtual void bounceValue();
    // The reset gesture: a left click with kDefaultValueModifier only, or a double click,
    // sets the default value and tells the listener. True when the click was that gesture.
    virtual bool checkDefaultValue(const CButtonState& buttons);

    bool isDirty() const override;
    void setDirty(bool state = true) override;
    float getOldValue() const { return oldValue; }
    void setOldValue(float old) { oldValue = old; }

    bool isTypeOf(const char* name) const override;
    CView* newCopy() const override { return new CControl(*this); }

protected:
    float value = 0.f;
    float oldValue = 1.f;
    float defaultValue = 0.5f;
    float vmin = 0.f;
    float vmax = 1.f;
    float wheelInc = 0.1f;

private:
    CControlListener* listener;
    int32_t tag;
    int32_t editCount = 0;
};
