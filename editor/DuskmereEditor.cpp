#include "editor/DuskmereEditor.h"

#include "editor/CReverbCurve.h"
#include "editor/EditorLayout.h"
#include "effect/Duskmere.h"
#include "platform/gui/CBitmap.h"
#include "platform/gui/CTextEdit.h"
#include "platform/gui/CVSTGUITimer.h"

#include <cstddef>
#include <new>

namespace
{

// Room for what the effect writes into a host text field (8 characters and the NUL) with
// margin, so a text of any length is cut here and not by the field.
constexpr std::size_t kEffectTextRoom = 32;

} // namespace

DuskmereEditor::DuskmereEditor(Duskmere* effect)
    : AEffGUIEditor(effect), opened(false), controls(), valueEdits(), mainPage(nullptr),
      creditsPage(nullptr), workshopCover(nullptr), meters(), roomPicture(nullptr),
      reverbCurve(nullptr), earlyGraph(nullptr), lateGraph(nullptr), presetLabel(nullptr),
      presetMenu(nullptr), curveDirty(false), coverVisible(true), timer(nullptr),
      pendingEarlyTimes(false), pendingPreDelay(false), creditsShown(false), currentPreset(-1),
      savedPresetLabel(), presetLabelBold(true), meterScale()
{
    // Only the size is wanted, which a named bitmap reads from the PNG's header without
    // decoding it. A missing bitmap reads 0 x 0, and so does the rectangle.
    CBitmap* background = new CBitmap(kBackgroundBitmap);
    rect.top = 0;
    rect.left = 0;
    rect.bottom = static_cast<VstInt16>(static_cast<int32_t>(background->getHeight()));
    rect.right = static_cast<VstInt16>(static_cast<int32_t>(background->getWidth()));
    background->forget();

    // Every field the tick reads is set by now: the timer's thread starts after this point.
    // A timer that cannot be made or started (no memory, no thread to run on) fails the
    // editor, and with it the effect, whole: without ticks its early reflections and
    // pre-delay would never be set up.
    timer = new CVSTGUITimer(static_cast<CBaseObject*>(this), kTickMs, false);
    bool started = false;
    try
    {
        started = timer->start();
    }
    catch (...)
    {
    }
    if (!started)
    {
        timer->forget();
        timer = nullptr;
        throw std::bad_alloc();
    }
}

DuskmereEditor::~DuskmereEditor()
{
    // Once stop returns no tick is running and none starts again, so nothing of the editor or
    // the effect is read after this. A tick left due for the host's idle never runs: the host
    // calls nothing of a plug-in it is closing.
    timer->stop();
    timer->forget();
    timer = nullptr;
}

Duskmere* DuskmereEditor::duskmere() const
{
    return static_cast<Duskmere*>(effect);
}

bool DuskmereEditor::open(void* ptr)
{
    std::lock_guard<std::recursive_mutex> lock(windowMutex);
    // From here on ticks wait for idle. While no window was open the timer ran them itself,
    // so none is due yet.
    deliverOnIdle = true;
    ticksWithoutIdle = 0;
    AEffGUIEditor::open(ptr); // records the parent window
    bool built = false;
    try
    {
        built = buildWindow(ptr);
    }
    catch (const std::bad_alloc&)
    {
    }
    if (built)
        return true;
    // Whatever was built is gone already; the editor is as closed as before.
    takeDownWindow();
    AEffGUIEditor::close();
    deliverOnIdle = false;
    return false;
}

void DuskmereEditor::close()
{
    std::lock_guard<std::recursive_mutex> lock(windowMutex);
    // A drag still under way ends for the host before its knob goes with the window.
    endOpenEdits();
    takeDownWindow();
    AEffGUIEditor::close(); // releases a frame still held, forgets the parent window
    deliverOnIdle = false;
    // A tick marked due that no idle served still runs, so the recomputations' debounce loses
    // no tick. With the window gone it stops after the recomputations.
    if (tickDue)
    {
        tickDue = false;
        runTick();
    }
}

void DuskmereEditor::idle()
{
    std::lock_guard<std::recursive_mutex> lock(windowMutex);
    // A host that calls idle again from inside a control's automation call gets nothing: the
    // outer call is in the middle of the frame's event handling.
    if (inIdle)
        return;
    inIdle = true;
    ticksWithoutIdle = 0;
    // Neither throws: the tick and the frame's idle each give up what memory that runs out
    // costs them, and the next idle starts afresh.
    if (tickDue)
    {
        tickDue = false;
        runTick();
    }
    if (opened && frame)
        AEffGUIEditor::idle();
    inIdle = false;
}

bool DuskmereEditor::onKeyDown(VstKeyCode& keyCode)
{
    std::lock_guard<std::recursive_mutex> lock(windowMutex);
    return AEffGUIEditor::onKeyDown(keyCode);
}

bool DuskmereEditor::onKeyUp(VstKeyCode& keyCode)
{
    std::lock_guard<std::recursive_mutex> lock(windowMutex);
    return AEffGUIEditor::onKeyUp(keyCode);
}

bool DuskmereEditor::onWheel(float distance)
{
    std::lock_guard<std::recursive_mutex> lock(windowMutex);
    return AEffGUIEditor::onWheel(distance);
}

bool DuskmereEditor::isDeliveringOnIdle()
{
    std::lock_guard<std::recursive_mutex> lock(windowMutex);
    return deliverOnIdle;
}

CMessageResult DuskmereEditor::notify(CBaseObject* sender, IdStringPtr message)
{
    (void)sender;
    if (message != CVSTGUITimer::kMsgTimer)
        return kMessageUnknown;
    std::lock_guard<std::recursive_mutex> lock(windowMutex);
    if (deliverOnIdle && ticksWithoutIdle < kIdleWaitTicks)
    {
        // Ticks that come before idle served the last one merge into it: running them back to
        // back later would cut the recomputations' one-tick wait short.
        tickDue = true;
        ++ticksWithoutIdle;
        return kMessageNotified;
    }
    tickDue = false;
    runTick();
    return kMessageNotified;
}

void DuskmereEditor::getValueText(int32_t index, char (&text)[kValueTextLength + 1])
{
    char display[kEffectTextRoom] = {};
    char label[kEffectTextRoom] = {};
    duskmere()->getParameterDisplay(index, display);
    // The two gain fields show the number alone.
    if (index != kParamInGain && index != kParamOutGain)
        duskmere()->getParameterLabel(index, label);
    display[kEffectTextRoom - 1] = '\0';
    label[kEffectTextRoom - 1] = '\0';

    std::size_t n = 0;
    for (const char* part : {display, label})
        for (const char* c = part; *c != '\0' && n < kValueTextLength; ++c)
            text[n++] = *c;
    text[n] = '\0';
}

void DuskmereEditor::showValueText(int32_t index)
{
    if (!isParameterIndex(index) || valueEdits[index] == nullptr)
        return;
    char text[kValueTextLength + 1];
    getValueText(index, text);
    valueEdits[index]->setText(text);
    valueEdits[index]->invalid();
}

void DuskmereEditor::updateReverbCurve()
{
    if (!opened || reverbCurve == nullptr)
        return;
    Duskmere& fx = *duskmere();

    // After construction only the tick changes these times, and it runs under the same lock
    // as this, so they are read whole.
    double leftSeconds[kCurveTaps];
    double rightSeconds[kCurveTaps];
    float gainSettings[kCurveTaps];
    for (int k = 0; k < kCurveTaps; ++k)
    {
        leftSeconds[k] = fx.earlyLinesLeft[k].time;
        rightSeconds[k] = fx.earlyLinesRight[k].time;
        gainSettings[k] = fx.earlyGainSettings[k].load(std::memory_order_relaxed);
    }
    reverbCurve->setEarlyTaps(leftSeconds, rightSeconds,
                              fx.values[kParamErLevel].load(std::memory_order_relaxed),
                              fx.typeGain.load(std::memory_order_relaxed), gainSettings);

    // With the pre-delay on its knob the tail starts at the knob's time; synced to the tempo it
    // starts at what the line was last set to.
    const int32_t tailStartMs = fx.getParameter(kParamLrSync) == 0.0f
                                    ? curveTailStartFromKnob(fx.getParameter(kParamLrPreDelay))
                                    : curveTailStartFromLine(fx.preDelayLines[0].time);
    reverbCurve->setTail(tailStartMs, fx.values[kParamLrLevel].load(std::memory_order_relaxed));

    reverbCurve->invalid();
    curveDirty = false;
}
