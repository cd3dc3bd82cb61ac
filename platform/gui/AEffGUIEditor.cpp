#include "platform/gui/AEffGUIEditor.h"

#include "platform/gui/CFrame.h"
#include "platform/vst/AudioEffectX.h"

#include <chrono>
#include <thread>

AEffGUIEditor::AEffGUIEditor(AudioEffect* effect) : AEffEditor(effect), lastTicks(getTicks())
{
    if (effect)
    {
        const VstInt32 parameters = effect->getAeffect()->numParams;
        openEdits.assign(parameters > 0 ? static_cast<std::size_t>(parameters) : 0, 0);
        effect->setEditor(this);
    }
}

AEffGUIEditor::~AEffGUIEditor()
{
    endOpenEdits();
    releaseFrame();
}

void AEffGUIEditor::beginEdit(int32_t index)
{
    if (index < 0 || static_cast<std::size_t>(index) >= openEdits.size())
        return;
    if (openEdits[static_cast<std::size_t>(index)]++ > 0)
        return;
    if (auto* host = dynamic_cast<AudioEffectX*>(effect))
        host->beginEdit(index);
}

void AEffGUIEditor::endEdit(int32_t index)
{
    // An end without its begin (a control whose gesture close already ended) is dropped.
    if (index < 0 || static_cast<std::size_t>(index) >= openEdits.size() ||
        openEdits[static_cast<std::size_t>(index)] == 0)
        return;
    if (--openEdits[static_cast<std::size_t>(index)] > 0)
        return;
    if (auto* host = dynamic_cast<AudioEffectX*>(effect))
        host->endEdit(index);
}

void AEffGUIEditor::endOpenEdits()
{
    for (std::size_t i = 0; i < openEdits.size(); ++i)
    {
        if (openEdits[i] == 0)
            continue;
        openEdits[i] = 1;
        endEdit(static_cast<int32_t>(i));
    }
}

void AEffGUIEditor::releaseFrame()
{
    if (frame)
    {
        CFrame* held = frame;
        frame = nullptr;
        held->forget();
    }
}

bool AEffGUIEditor::getRect(ERect** outRect)
{
    if (!outRect)
        return false;
    *outRect = &rect;
    return true;
}

bool AEffGUIEditor::open(void* ptr)
{
    AEffEditor::open(ptr);
    return true;
}

void AEffGUIEditor::close()
{
    endOpenEdits();
    releaseFrame();
    AEffEditor::close();
}

void AEffGUIEditor::idle()
{
    if (inIdleStuff || !frame)
        return;
    inIdleStuff = true;
    frame->idle();
    inIdleStuff = false;
}

bool AEffGUIEditor::onKeyDown(VstKeyCode& keyCode)
{
    return frame && frame->onKeyDown(keyCode) == 1;
}

bool AEffGUIEditor::onKeyUp(VstKeyCode&)
{
    return false;
}

bool AEffGUIEditor::onWheel(float distance)
{
    return frame && frame->onWheel(frame->getLastMousePosition(), distance, CButtonState());
}

void AEffGUIEditor::doIdleStuff()
{
    const uint32_t now = getTicks();
    if (static_cast<int32_t>(now - lastTicks) < static_cast<int32_t>(kIdleRateMs))
        return;
    lastTicks = now;
    idle();
}

uint32_t AEffGUIEditor::getTicks()
{
    using namespace std::chrono;
    return static_cast<uint32_t>(
        duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

void AEffGUIEditor::wait(uint32_t milliseconds)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}
