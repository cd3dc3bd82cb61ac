// Opening the editor near memory exhaustion: allocation n of an open (and of the first idle,
// which draws the window) fails, for n = 0, 1, 2, ... until an open runs without reaching the
// failure. Once with operator new failing, once with the C libraries' allocations failing
// (cairo, pixman, libpng, fontconfig, freetype, xcb, xkbcommon, through this binary's malloc).
// Every open either answers false and leaves the editor closed, or opens a window that draws
// and closes; nothing is left allocated (the AddressSanitizer build checks the C libraries'
// blocks at exit), and the audio that runs meanwhile on another thread is the same as an
// untouched instance's.

#include "EditorTestSupport.h"

#include "platform/gui/CFrame.h"
#include "tests/support/AllocationHook.h"
#include "tests/support/MallocHook.h"
#include "tools/HostWindow.h"
#include "tools/XvfbProcess.h"

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace
{

constexpr int kBlock = 64;
// Far above the allocations of one open; reaching it means the sweep never ends.
constexpr long kMostAllocations = 200000;

struct CFailNew
{
    static void fail(long n)
    {
        allocationHook::failAllocation(n);
        allocationHook::startCounting();
    }
    static bool stop()
    {
        allocationHook::stopCounting();
        return allocationHook::failureInjected();
    }
};

struct CFailMalloc
{
    static void fail(long n)
    {
        mallocHook::spareLibrariesThatCannotFail(true);
        mallocHook::failAllocation(n);
        mallocHook::startCounting();
    }
    static bool stop()
    {
        mallocHook::stopCounting();
        return mallocHook::failureInjected();
    }
};

// A render of a fixed input, block by block: the bits of every output sample folded into one
// sum. Its buffers are made with it, so that the audio thread allocates nothing while the
// sweep counts live blocks.
class CRender
{
public:
    void block(Duskmere& fx)
    {
        for (int n = 0; n < kBlock; ++n)
        {
            const long frame = blocks * kBlock + n;
            inL[n] = frame % 4410 == 0 ? 0.8f : 0.0f;
            inR[n] = frame % 3307 == 0 ? -0.6f : 0.0f;
        }
        float* in[2] = {inL.data(), inR.data()};
        float* out[2] = {outL.data(), outR.data()};
        fx.processReplacing(in, out, kBlock);
        for (int n = 0; n < kBlock; ++n)
            for (float v : {outL[n], outR[n]})
            {
                uint32_t bits;
                std::memcpy(&bits, &v, 4);
                sum = sum * 1000003u + bits;
            }
        ++blocks;
    }

    uint64_t sum = 0;
    long blocks = 0;

private:
    std::vector<float> inL = std::vector<float>(kBlock);
    std::vector<float> inR = std::vector<float>(kBlock);
    std::vector<float> outL = std::vector<float>(kBlock);
    std::vector<float> outR = std::vector<float>(kBlock);
};

std::unique_ptr<Duskmere> makeRunningEffect()
{
    auto fx = makeEffectWithEditor();
    fx->setSampleRate(44100.0f);
    fx->setBlockSize(kBlock);
    fx->resume();
    return fx;
}

long nextOrdinal(long n, double step)
{
    return step > 1.0 ? static_cast<long>(static_cast<double>(n) * step) + 1 : n + 1;
}

class EditorOpenFailure : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        if (!CXvfbProcess::isInstalled())
            return;
        server = new CXvfbProcess;
        if (server->start())
            setenv("DISPLAY", server->display().c_str(), 1);
    }
    static void TearDownTestSuite()
    {
        delete server;
        server = nullptr;
    }

    void SetUp() override
    {
        CVSTGUITimer::useManualClock(true); // no timer thread: the test's allocations alone
        effect = makeRunningEffect();
        editor = &editorOf(*effect);
        if (server && !server->display().empty())
        {
            std::string problem;
            host = CHostWindow::create(server->display(), 985, 504, "sweep", problem);
            ASSERT_NE(host, nullptr) << problem;
            parent = host->parentPointer();
        }
        // What lives as long as the process (the font configuration, the shared bitmaps,
        // cairo's caches) is made by the first opens.
        for (int i = 0; i < (warmUp ? 2 : 0); ++i)
        {
            ASSERT_TRUE(editor->open(parent));
            editor->idle();
            editor->close();
        }
    }
    void TearDown() override
    {
        effect.reset();
        host.reset();
        CVSTGUITimer::useManualClock(false);
    }

    // Fails allocation n, n + 1, ... of the open and the idle after it, one open each, until an
    // open reaches no failure. Returns the number of opens that met one.
    // With `step` above 1 the failing allocation moves on geometrically, n -> n * step + 1.
    template <typename Hook> long sweep(double step = 1.0)
    {
        long n = 0;
        long opens = 0;
        for (; n < kMostAllocations; n = nextOrdinal(n, step), ++opens)
        {
            const long liveBefore = allocationHook::liveBlocks();
            Hook::fail(n);
            const bool opened = editor->open(parent);
            if (opened)
                editor->idle();
            const bool reached = Hook::stop();
            EXPECT_EQ(opened, editor->getFrame() != nullptr) << "allocation " << n;
            if (opened && parent)
            {
                EXPECT_TRUE(editor->getFrame()->hasPlatformWindow()) << "allocation " << n;
            }
            editor->close();
            EXPECT_EQ(editor->getFrame(), nullptr);
            if (warmUp)
            {
                EXPECT_EQ(allocationHook::liveBlocks(), liveBefore) << "leak after failing " << n;
            }
            if (!reached)
            {
                EXPECT_TRUE(opened) << "an open without a failure did not open";
                break;
            }
        }
        EXPECT_LT(n, kMostAllocations);
        // The editor still opens, draws and closes.
        EXPECT_TRUE(editor->open(parent));
        editor->idle();
        editor->close();
        return opens;
    }

    static CXvfbProcess* server;
    bool warmUp = true;
    std::unique_ptr<Duskmere> effect;
    DuskmereEditor* editor = nullptr;
    std::unique_ptr<CHostWindow> host;
    void* parent = nullptr;
};

CXvfbProcess* EditorOpenFailure::server = nullptr;

// The first open of a process also loads the font configuration and decodes the bitmaps it
// shows; an allocation that fails in there leaves the texts or that bitmap undrawn, and a later
// open tries again. Tens of thousands of allocations: every one of them would take hours, so
// the failing one moves on geometrically (0, 1, 2, 3, 4, 6, ..., about 40 opens). These opens
// also make what lives as long as the process (a bitmap decoded for the first time), so only
// the AddressSanitizer build's leak check at exit tells a leak here.
class EditorFirstOpenFailure : public EditorOpenFailure
{
protected:
    void SetUp() override
    {
        warmUp = false;
        EditorOpenFailure::SetUp();
    }
};

TEST_F(EditorFirstOpenFailure, AnyAllocationOfTheFirstOpenMayFail)
{
    EXPECT_GT(sweep<CFailMalloc>(1.3), 10);
}

TEST_F(EditorOpenFailure, EveryOperatorNewOfAnOpenMayFail)
{
    const long opens = sweep<CFailNew>();
    EXPECT_GT(opens, 100);
    RecordProperty("opens", static_cast<int>(opens));
}

TEST_F(EditorOpenFailure, EveryAllocationOfTheCLibrariesMayFailWhileAudioRuns)
{
    // The audio of the instance being opened runs throughout; it must not hear the failures.
    // Its thread lives until the sweep is over, so that its own blocks stay as they were.
    CRender swept;
    std::atomic<bool> sweeping{true};
    std::thread audio(
        [&]
        {
            while (sweeping.load())
                swept.block(*effect);
        });
    const long opens = sweep<CFailMalloc>();
    sweeping = false;
    audio.join();
    EXPECT_GT(opens, 100);
    RecordProperty("opens", static_cast<int>(opens));

    auto untouched = makeRunningEffect();
    CRender reference;
    while (reference.blocks < swept.blocks)
        reference.block(*untouched);
    EXPECT_GT(swept.blocks, 0);
    EXPECT_EQ(swept.sum, reference.sum);
}

} // namespace
