#include "dsp/CDelayLine.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

// The editor's timer resizes lines while the audio thread runs them. Audio feeds 1, 2, 3, ...:
// whatever comes out must be 0 or an earlier input, and the nonzero outputs must rise, since a
// fresh buffer holds only samples written after the swap. A torn swap, a stale index past the
// end of a new buffer or a read of a freed buffer would break this or crash (and ThreadSanitizer
// sees any access that the busy flag does not order).
TEST(CDelayLineThreads, ResizeWhileProcessingNeverYieldsGarbage)
{
    CDelayLine line;
    ASSERT_TRUE(line.setTime(0.01));
    std::atomic<bool> resizing{true};
    std::atomic<int> resizes{0};

    std::thread timer(
        [&]
        {
            for (int i = 0; i < 400; ++i)
            {
                // Lengths from 1 to about 2000 samples, up and down.
                const double seconds = double((i * 397) % 2000) / 44100.0;
                if (line.setTime(seconds))
                    resizes.fetch_add(1, std::memory_order_relaxed);
                if (i % 8 == 0)
                    std::this_thread::yield();
            }
            resizing.store(false, std::memory_order_release);
        });

    float lastNonzero = 0.0f;
    float next = 1.0f;
    bool ok = true;
    // Run at least until the resizes are done, with a bound so a stuck timer cannot hang us.
    while ((resizing.load(std::memory_order_acquire) || next < 20000.0f) && next < 1.6e7f)
    {
        const float out = line.process(next);
        if (out != 0.0f)
        {
            if (!(out > lastNonzero && out < next && out == float(int(out))))
            {
                ok = false;
                ADD_FAILURE() << "output " << out << " after " << lastNonzero << " at input "
                              << next;
                break;
            }
            lastNonzero = out;
        }
        next += 1.0f;
    }
    timer.join();
    EXPECT_TRUE(ok);
    EXPECT_EQ(resizes.load(), 400);
    EXPECT_FALSE(line.busy.load());

    // Still a working line afterwards.
    const uint32_t n = line.length;
    for (uint32_t i = 0; i < n; ++i)
        line.process(-1.0f);
    EXPECT_EQ(line.process(0.0f), -1.0f);
}
