#include "platform/gui/AEffGUIEditor.h"

#include "platform/gui/CFrame.h"
#include "platform/vst/AudioEffect.h"

#include <chrono>
#include <thread>

AEffGUIEditor::AEffGUIEditor(AudioEffect* effect) : AEffEditor(effect), lastTicks(getTicks())
{
    if (effect)
        effect->setEditor(this);
}

AEffGUIEditor::~AEffGUIEditor()
{
    releaseFrame();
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
