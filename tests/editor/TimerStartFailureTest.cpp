// An effect whose editor's timer cannot start is refused like one whose memory cannot be had:
// without ticks its early reflections and pre-delay would never be set up. The system's thread
// creation is replaced in this binary, so a test can make it fail as a host out of threads has
// it (the 97th instance of an i386 host).

#include "EditorTestSupport.h"

#include "platform/vst/PluginEntry.h"
#include "tests/support/AllocationHook.h"

#include <dlfcn.h>
#include <pthread.h>

#include <atomic>
#include <cerrno>

namespace
{
std::atomic<bool> refuseThreads{false};
} // namespace

extern "C" int pthread_create(pthread_t* thread, const pthread_attr_t* attr, void* (*start)(void*),
                              void* arg)
{
    if (refuseThreads.load())
        return EAGAIN;
    using Create = int (*)(pthread_t*, const pthread_attr_t*, void* (*)(void*), void*);
    static const Create create = reinterpret_cast<Create>(dlsym(RTLD_NEXT, "pthread_create"));
    return create(thread, attr, start, arg);
}

namespace
{

TEST(TimerStartFailure, AnEffectWhoseTimerCannotStartIsRefusedAndLeavesNothing)
{
    installDuskmereEditor();
    // One instance first: what lives as long as the program is made by then.
    AEffect* first = createEffectInstance<Duskmere>(testHostCallback);
    ASSERT_NE(first, nullptr);
    first->dispatcher(first, effClose, 0, 0, nullptr, 0.0f);
    const long before = allocationHook::liveBlocks();

    refuseThreads = true;
    AEffect* refused = createEffectInstance<Duskmere>(testHostCallback);
    refuseThreads = false;
    EXPECT_EQ(refused, nullptr);
    EXPECT_EQ(allocationHook::liveBlocks(), before);

    // With threads to be had again, instances come as before, and tick.
    AEffect* later = createEffectInstance<Duskmere>(testHostCallback);
    ASSERT_NE(later, nullptr);
    EXPECT_TRUE(editorOf(*static_cast<Duskmere*>(later->object)).timer->isRunning());
    later->dispatcher(later, effClose, 0, 0, nullptr, 0.0f);
    EXPECT_EQ(allocationHook::liveBlocks(), before);
}

} // namespace
