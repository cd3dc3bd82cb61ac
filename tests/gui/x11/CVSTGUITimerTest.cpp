#include "platform/gui/CVSTGUITimer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

namespace
{

// A target that runs a given action on every tick and counts the ticks.
class TickTarget : public CBaseObject
{
public:
    std::function<void(CBaseObject* sender)> onTick;
    std::atomic<int> ticks{0};

    CMessageResult notify(CBaseObject* sender, IdStringPtr message) override
    {
        if (message != CVSTGUITimer::kMsgTimer)
            return kMessageUnknown;
        if (onTick)
            onTick(sender);
        ticks.fetch_add(1);
        std::lock_guard<std::mutex> lock(mutex);
        ticked.notify_all();
        return kMessageNotified;
    }

    // Waits, bounded, until at least n ticks came.
    bool waitForTicks(int n)
    {
        std::unique_lock<std::mutex> lock(mutex);
        return ticked.wait_for(lock, std::chrono::seconds(5), [&] { return ticks.load() >= n; });
    }

private:
    std::mutex mutex;
    std::condition_variable ticked;
};

class ManualClockTest : public ::testing::Test
{
protected:
    void SetUp() override { CVSTGUITimer::useManualClock(true); }
    void TearDown() override { CVSTGUITimer::useManualClock(false); }
};

TEST_F(ManualClockTest, TicksOnceEveryFullIntervalOnTheCallersThread)
{
    TickTarget target;
    std::thread::id tickThread;
    target.onTick = [&](CBaseObject*) { tickThread = std::this_thread::get_id(); };
    CVSTGUITimer timer(&target, 100);

    struct Step
    {
        uint32_t advance;
        int ticksAfter;
    };
    const Step steps[] = {{0, 0}, {99, 0}, {1, 1}, {99, 1}, {101, 3}, {250, 5}, {50, 6}};
    for (const Step& step : steps)
    {
        CVSTGUITimer::advanceManualClock(step.advance);
        EXPECT_EQ(target.ticks.load(), step.ticksAfter) << "after advancing " << step.advance;
    }
    EXPECT_EQ(tickThread, std::this_thread::get_id());
}

TEST_F(ManualClockTest, SeveralTimersFireInTimeOrderAndTiesInStartOrder)
{
    std::string order;
    TickTarget a, b, c;
    a.onTick = [&](CBaseObject*) { order += 'a'; };
    b.onTick = [&](CBaseObject*) { order += 'b'; };
    c.onTick = [&](CBaseObject*) { order += 'c'; };
    CVSTGUITimer timerA(&a, 100);
    CVSTGUITimer timerB(&b, 30);
    CVSTGUITimer timerC(&c, 50);

    // b at 30, 60, 90, 120; c at 50, 100; a at 100 (a started before c).
    CVSTGUITimer::advanceManualClock(120);
    EXPECT_EQ(order, "bcbbacb");
}

TEST_F(ManualClockTest, StopEndsTicksAndStartCountsAFreshInterval)
{
    TickTarget target;
    CVSTGUITimer timer(&target, 100, false);
    EXPECT_FALSE(timer.isRunning());
    CVSTGUITimer::advanceManualClock(500);
    EXPECT_EQ(target.ticks.load(), 0) << "a timer made without starting must not tick";

    EXPECT_TRUE(timer.start());
    EXPECT_TRUE(timer.start()) << "starting a running timer keeps it running";
    CVSTGUITimer::advanceManualClock(150);
    EXPECT_EQ(target.ticks.load(), 1);

    EXPECT_TRUE(timer.stop());
    EXPECT_FALSE(timer.stop()) << "a second stop finds the timer stopped";
    CVSTGUITimer::advanceManualClock(1000);
    EXPECT_EQ(target.ticks.load(), 1);

    // Restarted at 1150: the next tick is due at 1250, not on the old 100 ms grid.
    EXPECT_TRUE(timer.start());
    CVSTGUITimer::advanceManualClock(99);
    EXPECT_EQ(target.ticks.load(), 1);
    CVSTGUITimer::advanceManualClock(1);
    EXPECT_EQ(target.ticks.load(), 2);
}

TEST_F(ManualClockTest, TickThatStopsOrDeletesItsTimerGetsNoFurtherTick)
{
    TickTarget stopping;
    CVSTGUITimer stoppedTimer(&stopping, 10);
    stopping.onTick = [&](CBaseObject* sender) { static_cast<CVSTGUITimer*>(sender)->stop(); };

    TickTarget deleting;
    auto* deletedTimer = new CVSTGUITimer(&deleting, 10);
    deleting.onTick = [&](CBaseObject* sender) { static_cast<CVSTGUITimer*>(sender)->forget(); };

    // A third timer keeps ticking through the same advance.
    TickTarget other;
    CVSTGUITimer otherTimer(&other, 10);

    CVSTGUITimer::advanceManualClock(100);
    EXPECT_EQ(stopping.ticks.load(), 1);
    EXPECT_EQ(deleting.ticks.load(), 1);
    EXPECT_EQ(other.ticks.load(), 10);
    EXPECT_FALSE(stoppedTimer.isRunning());
    (void)deletedTimer;
}

// The editor's destruction: stop, wait two intervals, release. With the manual clock the wait
// takes no real time and no tick slips in after the stop.
TEST_F(ManualClockTest, WaitMillisecondsAdvancesTheClockInsteadOfSleeping)
{
    TickTarget target;
    auto* timer = new CVSTGUITimer(&target, 100);

    const auto before = std::chrono::steady_clock::now();
    CVSTGUITimer::waitMilliseconds(200);
    EXPECT_EQ(target.ticks.load(), 2);

    timer->stop();
    CVSTGUITimer::waitMilliseconds(200);
    timer->forget();
    EXPECT_EQ(target.ticks.load(), 2);
    EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::seconds(1));
}

// Real clock. Intervals are short and every wait is bounded; nothing depends on how exactly
// the system keeps time.

TEST(RealClockTimer, TicksOnAThreadOfItsOwnAndNeverOverlap)
{
    TickTarget target;
    std::atomic<int> inside{0};
    std::atomic<int> mostInside{0};
    std::atomic<bool> onCallerThread{false};
    const auto caller = std::this_thread::get_id();
    target.onTick = [&](CBaseObject*)
    {
        if (std::this_thread::get_id() == caller)
            onCallerThread = true;
        const int now = inside.fetch_add(1) + 1;
        int seen = mostInside.load();
        while (now > seen && !mostInside.compare_exchange_weak(seen, now))
        {
        }
        // Longer than the interval, so an overlapping tick would have every chance.
        std::this_thread::sleep_for(std::chrono::milliseconds(3));
        inside.fetch_sub(1);
    };
    CVSTGUITimer timer(&target, 1);
    ASSERT_TRUE(timer.isRunning());
    EXPECT_TRUE(target.waitForTicks(5));
    timer.stop();
    EXPECT_FALSE(onCallerThread.load());
    EXPECT_EQ(mostInside.load(), 1);
}

TEST(RealClockTimer, StopWaitsForTheTickInFlightAndNoTickFollows)
{
    TickTarget target;
    std::atomic<bool> tickEntered{false};
    std::atomic<bool> tickFinished{false};
    target.onTick = [&](CBaseObject*)
    {
        tickEntered = true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        tickFinished = true;
    };
    CVSTGUITimer timer(&target, 1);
    while (!tickEntered.load())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    timer.stop();
    EXPECT_TRUE(tickFinished.load()) << "stop returned while a tick was still running";
    const int ticksAtStop = target.ticks.load();
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    EXPECT_EQ(target.ticks.load(), ticksAtStop);
}

TEST(RealClockTimer, TickCanStopRestartAndDeleteItsOwnTimer)
{
    // Stop from inside the tick: no deadlock, and it was the last tick.
    {
        TickTarget target;
        target.onTick = [&](CBaseObject* sender) { static_cast<CVSTGUITimer*>(sender)->stop(); };
        CVSTGUITimer timer(&target, 1);
        ASSERT_TRUE(target.waitForTicks(1));
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        EXPECT_EQ(target.ticks.load(), 1);
        EXPECT_FALSE(timer.isRunning());
    }
    // Stop and start again from inside the tick: ticking goes on on a new thread.
    {
        TickTarget target;
        target.onTick = [&](CBaseObject* sender)
        {
            auto* t = static_cast<CVSTGUITimer*>(sender);
            t->stop();
            t->start();
        };
        CVSTGUITimer timer(&target, 1);
        EXPECT_TRUE(target.waitForTicks(3));
        timer.stop();
    }
    // Delete from inside the tick: the thread finishes without touching the freed timer
    // (AddressSanitizer and ThreadSanitizer builds see it if it does).
    {
        TickTarget target;
        target.onTick = [&](CBaseObject* sender) { sender->forget(); };
        new CVSTGUITimer(&target, 1);
        ASSERT_TRUE(target.waitForTicks(1));
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        EXPECT_EQ(target.ticks.load(), 1);
    }
}

TEST(RealClockTimer, TimerDestroyedRightAfterStopNeverTicksAgain)
{
    // The tick reads the timer through its sender pointer, so a tick into a freed timer is a
    // use after free that the sanitizer builds report; the count catches it in plain builds.
    TickTarget target;
    std::atomic<bool> timerAlive{false};
    std::atomic<int> ticksAfterDeath{0};
    target.onTick = [&](CBaseObject* sender)
    {
        if (!timerAlive.load())
            ticksAfterDeath.fetch_add(1);
        EXPECT_EQ(static_cast<CVSTGUITimer*>(sender)->getFireTime(), 1u);
    };
    for (int round = 0; round < 50; ++round)
    {
        timerAlive = true;
        auto* timer = new CVSTGUITimer(&target, 1);
        std::this_thread::sleep_for(std::chrono::microseconds(500 * (round % 5)));
        timer->stop();
        timerAlive = false;
        timer->forget();
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(ticksAfterDeath.load(), 0);
}

TEST(RealClockTimer, WithoutTargetNothingStarts)
{
    CVSTGUITimer timer(nullptr, 10);
    EXPECT_FALSE(timer.isRunning());
    EXPECT_FALSE(timer.start());
}

} // namespace
