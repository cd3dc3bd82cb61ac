// A host that traps floating-point exceptions (divide-by-zero, invalid, overflow) gets SIGFPE
// from the first plug-in operation that raises one: creating an instance once did, through the
// logarithm of 0 in the meter scale. Here such a host drives Duskmere.so from load to close
// (texts, programs, parameters, audio, the editor's timer, and the editor in a real window),
// and after every call its floating-point control state is as it left it.

#include "EditorSession.h"

#include <gtest/gtest.h>

#include <cfenv>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstring>
#include <execinfo.h>
#include <limits>
#include <thread>
#include <unistd.h>
#include <vector>
#include <xmmintrin.h>

namespace
{

constexpr int kTraps = FE_DIVBYZERO | FE_INVALID | FE_OVERFLOW;
constexpr VstInt32 kNumParams = 35;
constexpr VstInt32 kNumPrograms = 16;
constexpr VstInt32 kBlock = 256;

// Where a user clicks, in window pixels: anywhere on the credits page, then the workshop
// cover (its spectrum views take captures only while it is open), then a knob's wheel.
constexpr int kCreditsX = 492, kCreditsY = 252;
constexpr int kCoverX = 492, kCoverY = 436;
constexpr int kBncRateX = 816, kBncRateY = 111;

// Names where the trap fired, for the log of a test that dies of it.
void reportTrap(int, siginfo_t* info, void*)
{
    const char message[] = "SIGFPE: a floating-point exception was raised; backtrace:\n";
    ssize_t ignored = write(STDERR_FILENO, message, sizeof message - 1);
    (void)ignored;
    (void)info;
    void* frames[64];
    backtrace_symbols_fd(frames, backtrace(frames, 64), STDERR_FILENO);
    _exit(70);
}

// The control half of the floating-point state: SSE's MXCSR without its flags (masks,
// rounding, flush-to-zero, denormals-are-zero) and, on i386, the x87 control word.
struct CControlState
{
    uint32_t mxcsr;
    uint16_t x87;
    bool operator==(const CControlState& o) const { return mxcsr == o.mxcsr && x87 == o.x87; }
};

CControlState controlState()
{
    CControlState state{_mm_getcsr() & ~0x3Fu, 0};
#if defined(__i386__)
    __asm__ volatile("fnstcw %0" : "=m"(state.x87));
#endif
    return state;
}

// Enables the traps for this thread and the threads it starts afterwards (the plug-in's timer
// thread inherits them); restores the previous state on destruction.
class CTrappingHost
{
public:
    CTrappingHost()
    {
        std::fegetenv(&saved);
        std::feclearexcept(FE_ALL_EXCEPT);
        feenableexcept(kTraps);
        struct sigaction action = {};
        action.sa_sigaction = reportTrap;
        action.sa_flags = SA_SIGINFO;
        sigaction(SIGFPE, &action, &previous);
        expected = controlState();
    }
    ~CTrappingHost()
    {
        sigaction(SIGFPE, &previous, nullptr);
        std::fesetenv(&saved);
    }

    // After a plug-in call: nothing raised and the control state unchanged.
    void check(const char* what) const
    {
        EXPECT_EQ(std::fetestexcept(kTraps), 0) << what;
        EXPECT_TRUE(controlState() == expected) << what << " changed the control state";
    }

private:
    std::fenv_t saved;
    struct sigaction previous = {};
    CControlState expected;
};

std::vector<float> noiseBlock(uint32_t seed)
{
    std::vector<float> block(kBlock);
    uint32_t state = seed;
    for (float& x : block)
    {
        state = state * 1664525u + 1013904223u;
        x = 0.5f * (static_cast<float>(static_cast<int32_t>(state)) / 2147483648.0f);
    }
    return block;
}

// Audio blocks of noise, then of silence, the way a host plays a clip and its tail.
void playAudio(CPluginInstance& plugin, int blocks)
{
    std::vector<float> left = noiseBlock(1), right = noiseBlock(2);
    std::vector<float> outLeft(kBlock), outRight(kBlock);
    for (int b = 0; b < blocks; ++b)
    {
        if (b == blocks / 2)
        {
            std::fill(left.begin(), left.end(), 0.0f);
            std::fill(right.begin(), right.end(), 0.0f);
        }
        float* ins[2] = {left.data(), right.data()};
        float* outs[2] = {outLeft.data(), outRight.data()};
        plugin.processReplacing(ins, outs, kBlock);
    }
}

// What a host does short of the editor: every text at many values, every program, a sweep of
// every parameter with audio in between, tempo sync, and the editor's timer at work.
void driveWithoutEditor(CPluginInstance& plugin, const CTrappingHost& host)
{
    host.check("load, create, open, rate, block size and resume");
    for (VstInt32 p = 0; p < kNumPrograms; ++p)
    {
        plugin.setProgram(p);
        plugin.programName();
        for (VstInt32 i = 0; i < kNumParams; ++i)
        {
            plugin.parameterName(i);
            plugin.parameterLabel(i);
            plugin.parameterDisplay(i);
        }
        playAudio(plugin, 8);
    }
    host.check("programs, their names and texts");
    for (VstInt32 i = 0; i < kNumParams; ++i)
    {
        const float original = plugin.getParameter(i);
        for (int step = 0; step <= 20; ++step)
        {
            plugin.setParameter(i, static_cast<float>(step) / 20.0f);
            plugin.parameterDisplay(i);
            playAudio(plugin, 1);
        }
        plugin.setParameter(i, original);
    }
    host.check("parameters from 0 to 1, their texts and audio");
    plugin.setParameter(27, 0.3f); // LR-Sync: a note length, so audio asks for the tempo
    for (double bpm : {120.0, 33.3, 240.0})
    {
        plugin.setTempo(bpm);
        playAudio(plugin, 8);
        std::this_thread::sleep_for(std::chrono::milliseconds(250)); // the timer recomputes
    }
    plugin.setParameter(27, 0.0f);
    playAudio(plugin, 400);
    std::this_thread::sleep_for(std::chrono::milliseconds(250));
    host.check("tempo sync, audio and the timer's recomputations");
}

// Values a careless host sends: they overflow and compare unordered in the setter's and the
// texts' formulas and in the timer's recomputations, none of which may reach the host. Then
// the values the parameters had, and audio to show that it plays.
void strayValues(CPluginInstance& plugin, const CTrappingHost& host)
{
    const float stray[] = {std::numeric_limits<float>::quiet_NaN(),
                           std::numeric_limits<float>::infinity(),
                           -std::numeric_limits<float>::infinity(),
                           std::numeric_limits<float>::max(),
                           -std::numeric_limits<float>::max(),
                           1e30f,
                           -1.0f,
                           200.0f,
                           std::numeric_limits<float>::denorm_min()};
    float original[kNumParams];
    for (VstInt32 i = 0; i < kNumParams; ++i)
        original[i] = plugin.getParameter(i);
    for (float value : stray)
    {
        for (VstInt32 i = 0; i < kNumParams; ++i)
        {
            plugin.setParameter(i, value);
            plugin.parameterDisplay(i);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(250)); // the timer recomputes
        host.check("stray parameter values and their texts");
    }
    for (VstInt32 i = 0; i < kNumParams; ++i)
        plugin.setParameter(i, original[i]);
    std::this_thread::sleep_for(std::chrono::milliseconds(250));
    playAudio(plugin, 50);
    host.check("sane values again and audio");
}

} // namespace

TEST(FloatingPointTraps, HeadlessHostFromLoadToClose)
{
    CTrappingHost host;
    CPluginLibrary library;
    ASSERT_TRUE(library.load(DUSKMERE_PLUGIN_PATH)) << library.error();
    {
        CPluginInstance plugin(library.entry());
        ASSERT_TRUE(plugin.create());
        plugin.open();
        plugin.setSampleRate(48000.0f);
        plugin.setBlockSize(kBlock);
        plugin.resume();
        driveWithoutEditor(plugin, host);
        strayValues(plugin, host);
        plugin.suspend();
        plugin.setSampleRate(96000.0f);
        plugin.resume();
        playAudio(plugin, 100);
        host.check("a sample-rate change");
        plugin.suspend();
        plugin.close();
        host.check("close");
    }
}

TEST(FloatingPointTraps, EditorInAWindowFromOpenToClose)
{
    CTrappingHost host;
    CEditorSession s;
    if (s.xvfbMissing())
        GTEST_SKIP() << "Xvfb is not installed (scripts/setup installs it)";
    ASSERT_TRUE(s.start()) << s.error();
    ASSERT_TRUE(s.makeWindow()) << s.error();
    CPluginInstance& plugin = s.plugin();
    driveWithoutEditor(plugin, host);

    for (int round = 0; round < 2; ++round)
    {
        ASSERT_TRUE(s.openEditor());
        s.pumpIdle(300);
        s.window().click(kCreditsX, kCreditsY);
        s.pumpIdle(150);
        s.window().click(kCoverX, kCoverY);
        // Audio while the meters, the curve and both spectrum views follow it.
        for (int i = 0; i < 20; ++i)
        {
            playAudio(plugin, 20);
            s.pumpIdle(30);
        }
        s.window().wheel(kBncRateX, kBncRateY, 2);
        s.pumpIdle(150);
        plugin.setProgram(3);
        s.pumpIdle(250);
        strayValues(plugin, host);
        s.pumpIdle(250);
        s.closeEditor();
        s.pumpIdle(20);
        host.check("the editor open, clicked, playing and closed");
    }
}
