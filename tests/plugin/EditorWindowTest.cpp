// Duskmere's editor in a real X11 window, as a host has it: loaded through the exported entry,
// opened in a top-level window of a private Xvfb with effEditOpen, kept alive with effEditIdle,
// and driven by input the X server delivers (faked through XTest).

#include "EditorSession.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace
{
constexpr VstInt32 kNumParams = 35;

// A sanitizer keeps freed memory aside for a while, so resident memory tells nothing there (its
// own leak check does).
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool kResidentMemoryTells = false;
#else
constexpr bool kResidentMemoryTells = true;
#endif
constexpr VstInt32 kBncRate = 31;
constexpr VstInt32 kWarp = 32;

// Where a user clicks, in window pixels.
constexpr int kCreditsX = 492, kCreditsY = 252; // anywhere on the credits page
constexpr int kWarpX = 712, kWarpY = 310;       // centre of the Warp knob
constexpr int kBncRateX = 816, kBncRateY = 111; // centre of the BNC RATE knob
constexpr int kPresetX = 130, kPresetY = 82;    // the preset label, under the preset menu

// Knobs follow straight travel: 200 pixels for the whole range.
constexpr float kKnobRangePixels = 200.0f;

constexpr unsigned kKeyDown = 0xff54;
constexpr unsigned kKeyRight = 0xff53;
constexpr unsigned kKeyReturn = 0xff0d;

#define START_SESSION(s)                                                                           \
    if ((s).xvfbMissing())                                                                         \
        GTEST_SKIP() << "Xvfb is not installed (scripts/setup installs it)";                       \
    ASSERT_TRUE((s).start()) << (s).error();                                                       \
    ASSERT_TRUE((s).makeWindow()) << (s).error()

std::vector<CAutomationEvent> eventsFor(CPluginInstance& plugin, VstInt32 index)
{
    std::vector<CAutomationEvent> out;
    for (const CAutomationEvent& e : plugin.automationEvents())
        if (e.index == index)
            out.push_back(e);
    return out;
}

long residentBytes()
{
    long pages = 0, resident = 0;
    FILE* f = std::fopen("/proc/self/statm", "r");
    if (f)
    {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2)
            resident = 0;
        std::fclose(f);
    }
    return resident * sysconf(_SC_PAGESIZE);
}

TEST(EditorWindow, ClicksDragsWheelAndPresetMenuReachTheEffectAndTheHost)
{
    CEditorSession s;
    START_SESSION(s);
    CPluginInstance& plugin = s.plugin();
    EXPECT_EQ(s.window().width(), 985);
    EXPECT_EQ(s.window().height(), 504);
    float atCreation[kNumParams];
    for (VstInt32 i = 0; i < kNumParams; ++i)
        atCreation[i] = plugin.getParameter(i);

    ASSERT_TRUE(s.openEditor());
    s.pumpIdle(300);
    ASSERT_EQ(s.window().childCount(), 1) << "the editor's window inside the host's";

    s.window().click(kCreditsX, kCreditsY);
    s.pumpIdle(150);
    EXPECT_TRUE(plugin.automationEvents().empty());

    // 40 pixels up raise the value by a fifth of the range; the host hears every step.
    s.window().drag(kWarpX, kWarpY, kWarpX, kWarpY - 40, 8);
    s.pumpIdle(150);
    const float warp = plugin.getParameter(kWarp);
    EXPECT_NEAR(warp, atCreation[kWarp] + 40.0f / kKnobRangePixels, 0.02f);
    const std::vector<CAutomationEvent> warpEvents = eventsFor(plugin, kWarp);
    ASSERT_FALSE(warpEvents.empty());
    EXPECT_EQ(warpEvents.back().value, warp);
    EXPECT_EQ(warpEvents.size(), plugin.automationEvents().size()) << "only Warp was touched";
    plugin.clearAutomationEvents();

    // Two wheel notches up over another knob: a tenth of the range each.
    s.window().wheel(kBncRateX, kBncRateY, 2);
    s.pumpIdle(150);
    const float rate = plugin.getParameter(kBncRate);
    EXPECT_NEAR(rate, atCreation[kBncRate] + 0.2f, 1e-6f);
    const std::vector<CAutomationEvent> rateEvents = eventsFor(plugin, kBncRate);
    ASSERT_EQ(rateEvents.size(), 2u);
    EXPECT_EQ(rateEvents.back().value, rate);
    plugin.clearAutomationEvents();

    // Preset menu, first category, first preset: "Studio A", which the effect started with.
    s.window().click(kPresetX, kPresetY);
    s.pumpIdle(100);
    for (unsigned key : {kKeyDown, kKeyRight, kKeyReturn})
    {
        ASSERT_TRUE(s.window().key(key));
        s.pumpIdle(60);
    }
    s.pumpIdle(150);
    for (VstInt32 i = 0; i < kNumParams; ++i)
        EXPECT_EQ(plugin.getParameter(i), atCreation[i]) << "parameter " << i;
    EXPECT_TRUE(plugin.automationEvents().empty()) << "a preset load is not automation";
    EXPECT_EQ(plugin.programName(), "User Preset 1");

    s.closeEditor();
    s.pumpIdle(20);
    EXPECT_EQ(s.window().childCount(), 0);
    EXPECT_TRUE(s.window().isConnected());
}

TEST(EditorWindow, FiftyOpensAndClosesWhileAudioRunsAndParametersAreAutomated)
{
    CEditorSession s;
    START_SESSION(s);
    CPluginInstance& plugin = s.plugin();

    std::atomic<bool> running{true};
    std::atomic<long> nonFinite{0};
    std::atomic<long> blocks{0};
    std::thread audio(
        [&]
        {
            constexpr int kFrames = 512;
            std::vector<float> inL(kFrames), inR(kFrames), outL(kFrames), outR(kFrames);
            float* ins[2] = {inL.data(), inR.data()};
            float* outs[2] = {outL.data(), outR.data()};
            uint32_t noise = 12345;
            while (running.load())
            {
                for (int n = 0; n < kFrames; ++n)
                {
                    noise = noise * 1664525u + 1013904223u;
                    inL[n] = static_cast<float>(static_cast<int32_t>(noise)) * 4.6566e-10f;
                    inR[n] = -inL[n];
                }
                plugin.processReplacing(ins, outs, kFrames);
                for (int n = 0; n < kFrames; ++n)
                    if (!std::isfinite(outL[n]) || !std::isfinite(outR[n]))
                        ++nonFinite;
                ++blocks;
            }
        });
    std::thread automation(
        [&]
        {
            uint32_t seed = 777;
            while (running.load())
            {
                seed = seed * 1103515245u + 12345u;
                const VstInt32 index = static_cast<VstInt32>((seed >> 8) % kNumParams);
                const float value = static_cast<float>((seed >> 12) % 1001) / 1000.0f;
                plugin.setParameter(index, value);
                std::this_thread::sleep_for(std::chrono::microseconds(500));
            }
        });

    constexpr int kCycles = 50;
    constexpr int kWarmCycles = 5; // caches of fonts and the X library fill during these
    long warm = 0;
    int childrenWhileOpen = 0;
    int childrenAfterClose = 0;
    for (int cycle = 0; cycle < kCycles; ++cycle)
    {
        ASSERT_TRUE(s.openEditor());
        s.pumpIdle(40);
        childrenWhileOpen += s.window().childCount();
        s.closeEditor();
        s.pumpIdle(10);
        childrenAfterClose += s.window().childCount();
        if (cycle + 1 == kWarmCycles)
            warm = residentBytes();
    }
    const long grown = residentBytes() - warm;
    running = false;
    audio.join();
    automation.join();

    EXPECT_EQ(childrenWhileOpen, kCycles) << "one editor window per open";
    EXPECT_EQ(childrenAfterClose, 0) << "each close takes its window away";
    EXPECT_TRUE(s.window().isConnected());
    EXPECT_GT(blocks.load(), 0);
    EXPECT_EQ(nonFinite.load(), 0);
    // One window's bitmaps and image alone are about 9 MB: a leak per open would show many
    // times over.
    if (kResidentMemoryTells)
    {
        EXPECT_LT(grown, 8L << 20) << "resident memory grew by " << grown << " bytes";
    }
}
// effEditOpen answers 0 when no window could be made in the parent the host gave, and the
// editor is then as closed as before: the host may open it again into a window that works.
TEST(EditorWindow, OpenAnswersZeroWhenNoWindowCanBeMade)
{
    CEditorSession s;
    START_SESSION(s);
    CPluginInstance& plugin = s.plugin();
    const std::string display = std::getenv("DISPLAY");

    // A parent id that names no window; a display that cannot be reached.
    EXPECT_EQ(plugin.dispatch(effEditOpen, 0, 0, reinterpret_cast<void*>(0x1fffff0)), 0);
    unsetenv("DISPLAY");
    EXPECT_EQ(plugin.dispatch(effEditOpen, 0, 0, s.window().parentPointer()), 0);
    setenv("DISPLAY", display.c_str(), 1);
    plugin.dispatch(effEditIdle);
    plugin.dispatch(effEditClose);
    EXPECT_EQ(s.window().childCount(), 0);

    ASSERT_TRUE(s.openEditor());
    s.pumpIdle(100);
    EXPECT_EQ(s.window().childCount(), 1);
    s.closeEditor();
}
} // namespace
