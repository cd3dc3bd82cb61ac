#pragma once

#include "platform/gui/CBaseObject.h"

#include <cstdint>
#include <memory>
#include <thread>

// A periodic timer that calls target->notify(timer, kMsgTimer) every interval from start() to
// stop(). Ticks run on a thread of the timer's own and never overlap one another.
//
// start, stop and the destructor are meant for the owner's thread or for the tick itself (a
// tick may stop, restart or even delete its own timer). None of them runs on an audio thread:
// start creates a thread and allocates, stop may wait for a tick in flight.
//
// For tests a manual clock replaces real time: while it is on, timers started get no thread,
// and advanceManualClock fires every tick that falls due, synchronously, on the caller's thread.
class CVSTGUITimer : public CBaseObject
{
public:
    // The message of every tick; recognise it by identity (message == kMsgTimer).
    static const IdStringPtr kMsgTimer;

    // intervalMs below 1 is taken as 1. The target must outlive every tick: stop the timer (or
    // destroy it) before the target goes. Owner's thread; allocates.
    CVSTGUITimer(CBaseObject* target, uint32_t intervalMs, bool doStart = true);
    // Stops the timer. Safe from inside the tick: the tick in flight then finishes without
    // touching this object again.
    ~CVSTGUITimer() override;

    // Starts ticking; the first tick comes one interval later. True if the timer runs afterwards
    // (also when it already ran); false without a target or when no thread could be made.
    // Owner's thread or inside the tick; allocates.
    bool start();
    // When stop returns outside a tick, no tick of this timer is running and none will start:
    // a tick in flight on the timer's thread (or on a thread advancing the manual clock) is
    // waited for, and a tick that fell due meanwhile is dropped. So the target may go as soon
    // as stop returns. Inside the tick it returns at once, and only the tick in flight is left.
    // True if the timer was running.
    bool stop();
    bool isRunning() const;

    uint32_t getFireTime() const { return intervalMs; }

    // Switch the test clock on or off; only while no timer runs. Any thread.
    static void useManualClock(bool on);
    // Moves the manual clock forward and fires every due tick in time order (timers due at the
    // same time in the order they were started). Does nothing while the manual clock is off.
    static void advanceManualClock(uint32_t ms);
    // Sleeps for real, or advances the manual clock when it is on. Never on an audio thread.
    static void waitMilliseconds(uint32_t ms);

    struct State; // shared between the timer object and the thread that ticks it

private:
    std::thread takeWorker();

    const uint32_t intervalMs;
    std::shared_ptr<State> state;
    std::thread worker; // guarded by state->mutex
};
