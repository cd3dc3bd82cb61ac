#include "platform/gui/CVSTGUITimer.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <system_error>
#include <vector>

const IdStringPtr CVSTGUITimer::kMsgTimer = "timer fired";

// Everything a tick needs lives here, not in the timer object, so that a thread finishing a
// tick after its timer was deleted (from inside that tick) only touches memory it co-owns.
//
// `generation` names the current run: start() and stop() each move it on, and a tick fires only
// while the generation it was scheduled under is still current, checked under the mutex right
// before `tickInFlight` is raised. That check is what makes "no tick after stop" hold.
struct CVSTGUITimer::State
{
    std::mutex mutex;
    std::condition_variable changed; // generation moved on, or a tick ended
    CBaseObject* target = nullptr;
    CVSTGUITimer* owner = nullptr; // the sender; only passed on, never dereferenced here
    uint64_t generation = 0;
    bool running = false;
    bool tickInFlight = false;
    std::thread::id tickThread;
};

namespace
{

using Clock = std::chrono::steady_clock;

// Runs one tick of the run `generation` unless that run has ended. Called with `lock` held;
// returns with it held. A tick of an earlier run that is still in flight (the timer was stopped
// and restarted from inside it) is waited for, so ticks never overlap.
void fireTick(CVSTGUITimer::State& s, std::unique_lock<std::mutex>& lock, uint64_t generation)
{
    const auto self = std::this_thread::get_id();
    while (s.generation == generation && s.tickInFlight)
    {
        if (s.tickThread == self)
            return; // the manual clock advanced from inside this timer's own tick
        s.changed.wait(lock);
    }
    if (s.generation != generation)
        return;
    s.tickInFlight = true;
    s.tickThread = self;
    CBaseObject* target = s.target;
    CVSTGUITimer* owner = s.owner;
    lock.unlock();
    target->notify(owner, CVSTGUITimer::kMsgTimer);
    lock.lock();
    s.tickInFlight = false;
    s.tickThread = std::thread::id();
    s.changed.notify_all();
}

void runThread(std::shared_ptr<CVSTGUITimer::State> s, uint64_t generation,
               std::chrono::milliseconds interval)
{
    std::unique_lock<std::mutex> lock(s->mutex);
    auto due = Clock::now() + interval;
    for (;;)
    {
        if (s->changed.wait_until(lock, due, [&] { return s->generation != generation; }))
            return;
        fireTick(*s, lock, generation);
        // A tick that overran its interval is not followed by a burst of catch-up ticks.
        const auto now = Clock::now();
        due += interval;
        if (due <= now)
            due = now + interval;
    }
}

// The manual clock and the timers started under it, in start order.
struct ManualTimer
{
    std::shared_ptr<CVSTGUITimer::State> state;
    uint64_t generation;
    uint32_t intervalMs;
    uint64_t due;
};

struct ManualClock
{
    std::mutex mutex;
    bool on = false;
    uint64_t now = 0;
    std::vector<ManualTimer> timers;
};

ManualClock& manualClock()
{
    static ManualClock clock;
    return clock;
}

} // namespace

CVSTGUITimer::CVSTGUITimer(CBaseObject* target, uint32_t intervalMs, bool doStart)
    : intervalMs(std::max<uint32_t>(intervalMs, 1)), state(std::make_shared<State>())
{
    state->target = target;
    state->owner = this;
    if (doStart)
        start();
}

CVSTGUITimer::~CVSTGUITimer()
{
    stop();
    // Deleted from inside its own tick: that thread cannot join itself; it finishes the tick on
    // the shared state alone and ends.
    std::lock_guard<std::mutex> lock(state->mutex);
    if (worker.joinable())
        worker.detach();
}

bool CVSTGUITimer::isRunning() const
{
    std::lock_guard<std::mutex> lock(state->mutex);
    return state->running;
}

std::thread CVSTGUITimer::takeWorker()
{
    std::lock_guard<std::mutex> lock(state->mutex);
    if (worker.get_id() == std::this_thread::get_id())
        return std::thread(); // the calling tick's own thread stays until it can be collected
    return std::move(worker);
}

bool CVSTGUITimer::start()
{
    if (!state->target)
        return false;
    uint64_t generation;
    {
        std::lock_guard<std::mutex> lock(state->mutex);
        if (state->running)
            return true;
        generation = ++state->generation;
        state->running = true;
    }

    {
        ManualClock& clock = manualClock();
        std::lock_guard<std::mutex> lock(clock.mutex);
        if (clock.on)
        {
            clock.timers.push_back({state, generation, intervalMs, clock.now + intervalMs});
            return true;
        }
    }

    // The thread of an earlier run has a stale generation: it ends after its tick, if any.
    std::thread previous = takeWorker();
    if (previous.joinable())
        previous.join();
    try
    {
        // The new thread takes the mutex before its first tick, so holding it here keeps a tick
        // that deletes this timer from running before this call is done with it.
        std::lock_guard<std::mutex> lock(state->mutex);
        std::thread next(runThread, state, generation, std::chrono::milliseconds(intervalMs));
        if (worker.joinable())
            worker.detach(); // restarted from inside the tick of that thread
        worker = std::move(next);
    }
    catch (const std::system_error&)
    {
        std::lock_guard<std::mutex> lock(state->mutex);
        ++state->generation;
        state->running = false;
        return false;
    }
    return true;
}

bool CVSTGUITimer::stop()
{
    bool wasRunning;
    {
        std::lock_guard<std::mutex> lock(state->mutex);
        wasRunning = state->running;
        if (wasRunning)
        {
            ++state->generation;
            state->running = false;
            state->changed.notify_all();
        }
    }
    if (wasRunning)
    {
        ManualClock& clock = manualClock();
        std::lock_guard<std::mutex> lock(clock.mutex);
        auto& timers = clock.timers;
        timers.erase(std::remove_if(timers.begin(), timers.end(),
                                    [&](const ManualTimer& t) { return t.state == state; }),
                     timers.end());
    }
    // Even when a tick already stopped the timer, the caller is promised that no tick runs
    // any more once stop returns.
    std::thread previous = takeWorker();
    if (previous.joinable())
        previous.join();
    // A tick of the manual clock on another thread, or of a thread detached by a restart inside
    // a tick, may still be in flight.
    const auto self = std::this_thread::get_id();
    std::unique_lock<std::mutex> lock(state->mutex);
    state->changed.wait(lock, [&] { return !state->tickInFlight || state->tickThread == self; });
    return wasRunning;
}

void CVSTGUITimer::useManualClock(bool on)
{
    ManualClock& clock = manualClock();
    std::lock_guard<std::mutex> lock(clock.mutex);
    clock.on = on;
    if (!on)
        clock.timers.clear();
}

void CVSTGUITimer::advanceManualClock(uint32_t ms)
{
    ManualClock& clock = manualClock();
    std::unique_lock<std::mutex> clockLock(clock.mutex);
    if (!clock.on)
        return;
    const uint64_t end = clock.now + ms;
    for (;;)
    {
        // The earliest due tick; on a tie the timer started first.
        auto next = clock.timers.end();
        for (auto it = clock.timers.begin(); it != clock.timers.end(); ++it)
            if (it->due <= end && (next == clock.timers.end() || it->due < next->due))
                next = it;
        if (next == clock.timers.end())
            break;
        clock.now = next->due;
        next->due += next->intervalMs;
        std::shared_ptr<State> s = next->state;
        const uint64_t generation = next->generation;
        // The tick may start, stop or delete timers and read the clock: run it unlocked.
        clockLock.unlock();
        {
            std::unique_lock<std::mutex> lock(s->mutex);
            fireTick(*s, lock, generation);
        }
        clockLock.lock();
        if (!clock.on)
            return;
    }
    clock.now = std::max(clock.now, end);
}

void CVSTGUITimer::waitMilliseconds(uint32_t ms)
{
    bool manual;
    {
        ManualClock& clock = manualClock();
        std::lock_guard<std::mutex> lock(clock.mutex);
        manual = clock.on;
    }
    if (manual)
        advanceManualClock(ms);
    else
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}
