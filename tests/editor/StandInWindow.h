#pragma once

// A small window that a test builds for the editor in place of its own: plain controls and the
// kit's menus, value fields, meters, room picture and the two views, in a frame without a
// platform window (it draws offscreen). Enough for every window step of the tick.

#include "editor/CFFTGraph.h"
#include "editor/CReverbCurve.h"
#include "editor/DuskmereEditor.h"
#include "effect/ValueMapping.h"
#include "platform/gui/CFrame.h"
#include "platform/gui/CMovieBitmap.h"
#include "platform/gui/COptionMenu.h"
#include "platform/gui/CTextEdit.h"
#include "platform/gui/CViewContainer.h"
#include "platform/gui/CVuMeter.h"

#include <mutex>

// Parameters given a value field.
constexpr int32_t kFieldParams[] = {kParamLrPreDelay, kParamWidth, kParamType, kParamInGain};

class CStandInWindowEditor : public DuskmereEditor
{
public:
    using DuskmereEditor::DuskmereEditor;
    // The timer's thread calls through this object's dispatch, which this destructor rewrites:
    // no tick may run from here on.
    ~CStandInWindowEditor() override { timer->stop(); }

    // The host's open and close, with the stand-in window built and taken down inside them.
    bool open(void* ptr) override
    {
        std::lock_guard<std::recursive_mutex> lock(windowMutex);
        DuskmereEditor::open(ptr);
        // That built the real window too; only the stand-in is wanted here.
        takeDownStandInWindow();
        buildStandInWindow();
        return true;
    }
    void close() override
    {
        std::lock_guard<std::recursive_mutex> lock(windowMutex);
        takeDownStandInWindow();
        DuskmereEditor::close();
    }

    // Builds the window with the main page showing and the cover hidden. Caller holds the
    // window lock, or no tick runs elsewhere.
    void buildStandInWindow()
    {
        const CRect whole(0, 0, 985, 504);
        const CRect small(0, 0, 20, 20);
        CFrame* newFrame = new CFrame(whole, nullptr, this);
        mainPage = new CViewContainer(whole);
        newFrame->addView(mainPage);
        workshopCover = new CViewContainer(CRect(0, 367, 984, 505));
        newFrame->addView(workshopCover);
        workshopCover->setVisible(false);

        for (int32_t i = 0; i < kNumParams; ++i)
        {
            CControl* control;
            if (i == kParamType || i == kParamLrSync)
            {
                COptionMenu* menu = new COptionMenu(small, this, i);
                const int32_t items = i == kParamType ? kNumSizes : kNumSyncChoices;
                for (int32_t k = 0; k < items; ++k)
                    menu->addEntry(i == kParamType ? sizeNames[k] : syncNames[k]);
                control = menu;
            }
            else
            {
                control = new CControl(small, this, i);
            }
            mainPage->addView(control);
            controls[i] = control;
        }
        for (int32_t i : kFieldParams)
        {
            valueEdits[i] = new CTextEdit(small, this, 5000 + i, "");
            mainPage->addView(valueEdits[i]);
        }
        for (CVuMeter*& meter : meters)
        {
            meter = new CVuMeter(CRect(0, 0, 12, 98), nullptr, nullptr, 98);
            mainPage->addView(meter);
        }
        roomPicture = new CMovieBitmap(small, this, 2006, 9, 66, nullptr);
        roomPicture->setValue(0.5f);
        mainPage->addView(roomPicture);
        reverbCurve = new CReverbCurve(CRect(348, 34, 640, 144), this, -1, nullptr);
        mainPage->addView(reverbCurve);
        earlyGraph = new CFFTGraph(CRect(503, 395, 894, 490), this, CColor(255, 0, 0));
        mainPage->addView(earlyGraph);
        lateGraph = new CFFTGraph(CRect(503, 395, 894, 490), this, CColor(0, 0, 183));
        mainPage->addView(lateGraph);

        frame = newFrame;
        creditsShown = false;
        opened = true;
    }

    void takeDownStandInWindow()
    {
        opened = false;
        for (int32_t i = 0; i < kNumParams; ++i)
            controls[i] = nullptr, valueEdits[i] = nullptr;
        for (CVuMeter*& meter : meters)
            meter = nullptr;
        mainPage = workshopCover = creditsPage = nullptr;
        presetLabel = nullptr;
        presetMenu = nullptr;
        roomPicture = nullptr;
        reverbCurve = nullptr;
        earlyGraph = lateGraph = nullptr;
        if (frame)
        {
            CFrame* held = frame;
            frame = nullptr;
            held->forget();
        }
    }
};

inline AEffEditor* makeStandInWindowEditor(Duskmere* effect)
{
    return new CStandInWindowEditor(effect);
}
