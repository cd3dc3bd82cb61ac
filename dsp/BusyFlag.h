#pragma once

#include <atomic>
#include <thread>

// The waiting side of a busy flag. The audio thread only ever tries a flag (one acquire
// exchange) and skips its work while another thread holds it; the other threads claim the
// flag here, waiting out whoever holds it, which is always brief (one sample of a delay line,
// one block, one tank write or rebuild).

// Any thread but the audio thread; allocates nothing. Yields until it holds the flag.
inline void claimBusyFlag(std::atomic<bool>& flag)
{
    while (flag.exchange(true, std::memory_order_acquire))
        std::this_thread::yield();
}

// Any thread; allocates nothing. Hands back a flag this thread holds, after what it wrote.
inline void releaseBusyFlag(std::atomic<bool>& flag)
{
    flag.store(false, std::memory_order_release);
}
