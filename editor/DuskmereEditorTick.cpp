// The editor's 100 ms tick: the deferred recomputations of the effect, then, while the window
// shows its main page, everything the window shows of the effect. Runs with windowMutex held,
// on the timer's thread while no window is open and on the editor thread (from idle) while one
// is.
#include "editor/DuskmereEditor.h"

#include "editor/CFFTGraph.h"
#include "editor/ParameterControls.h"
#include "effect/Duskmere.h"
#include "effect/FactoryPresets.h"
#include "effect/ValueMapping.h"
#include "platform/gui/CControl.h"
#include "platform/gui/CMovieBitmap.h"
#include "platform/gui/CViewContainer.h"
#include "platform/gui/CVuMeter.h"

#include <new>

namespace
{

// How far a meter falls per tick at most: from the top to 0 in ten ticks, one second.
constexpr float kMeterFall = 0.1f;

// Parameters whose change moves a tap or the tail of the curve: the per-tap delays, gains and
// spreads (0..14), LR-PDLay, Width, ER-Level and LR-Level.
bool movesCurve(int32_t i)
{
    return i <= kParamEr6Spread || i == kParamLrPreDelay || i == kParamWidth ||
           i == kParamErLevel || i == kParamLrLevel;
}

// Takes a flag that announces values: lowers it in one step, before the values are read.
bool take(std::atomic<bool>& flag)
{
    return flag.exchange(false, std::memory_order_acquire);
}

} // namespace

void DuskmereEditor::runTick()
{
    // A tick runs on the timer's thread or inside a host call: memory that runs out in the
    // window's part of it costs that part of this tick, nothing more.
    try
    {
        applyDeferredRecomputations();
        if (!windowShowsMainPage())
            return;

        if (take(duskmere()->programChanged))
            matchFactoryPreset();
        refreshControls();
        if (curveDirty)
            updateReverbCurve();
        refreshMeters();
        handOverSpectra();
    }
    catch (const std::bad_alloc&)
    {
    }
}

// A recomputation runs at the first tick that finds no new change after the tick that took the
// flag, 100 to 200 ms after the last change: a knob turned or automated faster than a tick
// costs one resize of the lines once it stops, not one per step.
void DuskmereEditor::applyDeferredRecomputations()
{
    Duskmere& fx = *duskmere();

    if (!fx.earlyTimesDirty.load(std::memory_order_acquire) && pendingEarlyTimes)
    {
        fx.updateEarlyReflectionTimes();
        pendingEarlyTimes = false;
        curveDirty = true;
    }
    // While a program is applied its 35 values all raise the flag; it stays with the effect
    // until the program stands, so the program costs one recomputation.
    if (!fx.programLoading.load(std::memory_order_acquire) && take(fx.earlyTimesDirty))
        pendingEarlyTimes = true;

    if (!fx.preDelayDirty.load(std::memory_order_acquire) && pendingPreDelay)
    {
        fx.updatePreDelay();
        pendingPreDelay = false;
        curveDirty = true;
    }
    if (take(fx.preDelayDirty))
        pendingPreDelay = true;
}

bool DuskmereEditor::windowShowsMainPage() const
{
    return opened && frame != nullptr && !creditsShown;
}

void DuskmereEditor::refreshControls()
{
    Duskmere& fx = *duskmere();
    bool anyControl = false;
    for (int32_t i = 0; i < kNumParams; ++i)
    {
        CControl* control = controls[i];
        if (control == nullptr)
            continue;
        anyControl = true;
        if (!take(fx.parameterChanged[i]))
            continue;

        control->setValue(controlValue(i, fx.getParameter(i)));
        control->invalid();

        showValueText(i);
        if (movesCurve(i))
            curveDirty = true;
        if (!outsidePreset(i) && currentPreset >= 0 &&
            fx.getParameter(i) != factoryPresetValues[currentPreset][i])
            showPresetName(-1);
    }

    if (anyControl && roomPicture != nullptr)
    {
        const float v =
            static_cast<float>(valueToSizeIndex(fx.getParameter(kParamType))) * kRoomPictureStep;
        if (roomPicture->getValue() != v)
        {
            roomPicture->setValue(v);
            roomPicture->invalid();
        }
    }
}

void DuskmereEditor::refreshMeters()
{
    Duskmere& fx = *duskmere();
    for (int k = 0; k < 4; ++k)
    {
        CVuMeter* meter = meters[k];
        if (meter == nullptr)
            continue;
        const float target = meterScale.target(fx.meterPeaks[k].load(std::memory_order_relaxed));
        // Up at once, down by at most a tenth per tick; the meter's range stops it at 0.
        const float fallen = meter->getValue() - kMeterFall;
        meter->setValue(target > fallen ? target : fallen);
    }
    for (CVuMeter* meter : meters)
        if (meter != nullptr)
            meter->invalid();
    fx.meterResetRequest.store(true, std::memory_order_relaxed);
}

void DuskmereEditor::handOverSpectra()
{
    static_assert(kSpectrumSize == CFFTGraph::kFftSize, "a view copies one capture whole");
    // Under the cover the captures wait, however long; the first tick after it is hidden shows
    // what they hold.
    if (workshopCover != nullptr && workshopCover->isVisible())
        return;
    Duskmere& fx = *duskmere();
    struct Capture
    {
        std::atomic<int32_t>& count;
        const float* samples;
        CFFTGraph* graph;
    };
    for (const Capture& c : {Capture{fx.spectrumEarlyCount, fx.spectrumEarly, earlyGraph},
                             Capture{fx.spectrumLateCount, fx.spectrumLate, lateGraph}})
    {
        // A full capture is the tick's until it stores 0, after the copy.
        if (c.graph == nullptr || c.count.load(std::memory_order_acquire) < kSpectrumSize)
            continue;
        c.graph->setSamples(c.samples);
        c.graph->invalid();
        c.count.store(0, std::memory_order_release);
    }
}
