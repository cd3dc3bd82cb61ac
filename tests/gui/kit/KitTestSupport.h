#pragma once

// Helpers of the kit's tests: PNGs made on the spot, the platform events the X11 window would
// deliver, a listener that logs what controls tell it, and an editor stand-in that picks the
// knob mode.

#include "platform/gui/CButtonState.h"
#include "platform/gui/CColor.h"
#include "platform/gui/CControl.h"
#include "platform/gui/CControlListener.h"
#include "platform/gui/CPlatformEvent.h"
#include "platform/gui/VSTGUIEditorInterface.h"
#include "platform/gui/VstKeyCode.h"

#include <functional>
#include <string>
#include <vector>

class CBitmap;

// A PNG of the given size whose pixel (x, y) has the colour pixel(x, y) returns.
std::vector<unsigned char> makePng(int width, int height,
                                   const std::function<CColor(int x, int y)>& pixel);
// A new bitmap decoded from such a PNG.
CBitmap* makeBitmap(int width, int height, const std::function<CColor(int x, int y)>& pixel);
// A vertical strip of `frames` frames of width x frameHeight; frame i is filled with
// stripColor(i).
CBitmap* makeStrip(int width, int frameHeight, int frames);
CColor stripColor(int frame);

CPlatformEvent mouseDown(int x, int y, int32_t button = kLButton, int32_t modifiers = 0,
                         int clicks = 1);
CPlatformEvent mouseUp(int x, int y, int32_t button = kLButton, int32_t modifiers = 0);
CPlatformEvent mouseMove(int x, int y, int32_t heldButton = kLButton, int32_t modifiers = 0);
CPlatformEvent mouseWheel(int x, int y, float delta, int32_t modifiers = 0);
CPlatformEvent keyDown(unsigned char virtualKey, const char* text = "", int32_t modifiers = 0);
CPlatformEvent focusLost();

// A click: press and release at one place.
void click(CFrame* frame, int x, int y, int32_t modifiers = 0, int clicks = 1);
// Types text as key presses of its characters.
void typeText(CFrame* frame, const char* text);

constexpr unsigned char kKeyReturn = VKEY_RETURN;
constexpr unsigned char kKeyEscape = VKEY_ESCAPE;
constexpr unsigned char kKeyBackSpace = VKEY_BACK;
constexpr unsigned char kKeyDown = VKEY_DOWN;

struct CListenerLog : CControlListener
{
    struct Change
    {
        int32_t tag;
        float value;
        CControl* control;
    };
    std::vector<Change> changes;
    int beginEdits = 0;
    int endEdits = 0;

    void valueChanged(CControl* control) override
    {
        changes.push_back({control->getTag(), control->getValue(), control});
    }
    void controlBeginEdit(CControl*) override { ++beginEdits; }
    void controlEndEdit(CControl*) override { ++endEdits; }
};

struct CTestEditor : VSTGUIEditorInterface
{
    int32_t knobMode = kLinearMode;
    int32_t getKnobMode() const override { return knobMode; }
};

// Colours compare within a tolerance in the render tests: anti-aliasing differs by a unit or
// two between cairo builds.
bool near(const CColor& a, const CColor& b, int tolerance = 2);
std::string describe(const CColor& color);

#define EXPECT_COLOR_NEAR(actual, expected)                                                        \
    EXPECT_TRUE(near((actual), (expected))) << describe(actual) << " vs " << describe(expected)
