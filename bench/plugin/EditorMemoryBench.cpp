// The editor's memory as a host sees it: resident size and heap in use of the host process
// before the editor opens, after it opened (credits page, then the main page after a click),
// after it closed, and the same for a second open and a second instance's editor. Runs a
// private Xvfb for the windows. Not run by CI.
//   duskmere_editor_bench [PLUGIN.so]   (default: the Duskmere.so of this build)

#include "bench/plugin/ProcessMemory.h"
#include "platform/vst/ERect.h"
#include "tools/HostWindow.h"
#include "tools/PluginHost.h"
#include "tools/XvfbProcess.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>

namespace
{

// Where a click dismisses Duskmere's credits page.
constexpr int kCreditsX = 492;
constexpr int kCreditsY = 252;
// The target: opening adds at most this much.
constexpr double kOpenBudgetMegabytes = 6.0;

void idleFor(CPluginInstance& plugin, int ms)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    do
    {
        plugin.dispatch(effEditIdle);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    } while (std::chrono::steady_clock::now() < end);
}

void row(const char* what, const CProcessMemory& m, const CProcessMemory& base)
{
    std::printf("  %-44s resident %7.2f MB (%+6.2f), of it anonymous %+6.2f   heap %7.2f MB "
                "(%+6.2f)\n",
                what, m.resident, m.resident - base.resident, m.anonymous - base.anonymous, m.heap,
                m.heap - base.heap);
}

std::unique_ptr<CPluginInstance> makeInstance(CPluginLibrary& library)
{
    auto instance = std::make_unique<CPluginInstance>(library.entry());
    if (!instance->create())
        return nullptr;
    instance->open();
    instance->setSampleRate(44100.0f);
    instance->setBlockSize(512);
    instance->resume();
    return instance;
}

} // namespace

int main(int argc, char** argv)
{
    const std::string path = argc > 1 ? argv[1] : DUSKMERE_PLUGIN_PATH;
    CXvfbProcess server;
    if (!server.start())
    {
        std::fprintf(stderr, "%s\n", server.error().c_str());
        return 1;
    }
    setenv("DISPLAY", server.display().c_str(), 1);
    CPluginLibrary library;
    if (!library.load(path))
    {
        std::fprintf(stderr, "%s\n", library.error().c_str());
        return 1;
    }
    std::unique_ptr<CPluginInstance> first = makeInstance(library);
    std::unique_ptr<CPluginInstance> second = makeInstance(library);
    if (!first || !second)
    {
        std::fprintf(stderr, "the entry returned no effect\n");
        return 1;
    }
    ERect* rect = nullptr;
    first->dispatch(effEditGetRect, 0, 0, &rect);
    const int width = rect ? rect->right - rect->left : 0;
    const int height = rect ? rect->bottom - rect->top : 0;
    std::string problem;
    std::unique_ptr<CHostWindow> window =
        CHostWindow::create(server.display(), width, height, "editor bench", problem);
    if (!window)
    {
        std::fprintf(stderr, "%s\n", problem.c_str());
        return 1;
    }

    std::printf("=== editor memory: %s (%d x %d) ===\n", path.c_str(), width, height);
    const CProcessMemory before = processMemoryNow();
    row("two instances, no editor open", before, before);

    first->dispatch(effEditOpen, 0, 0, window->parentPointer());
    idleFor(*first, 300);
    const CProcessMemory opened = processMemoryNow();
    row("first editor open (Duskmere: credits page)", opened, before);
    window->click(kCreditsX, kCreditsY);
    idleFor(*first, 300);
    const CProcessMemory mainPage = processMemoryNow();
    row("after a click on it (Duskmere: main page)", mainPage, before);
    first->dispatch(effEditClose);
    idleFor(*first, 100);
    const CProcessMemory closed = processMemoryNow();
    row("first editor closed", closed, before);

    first->dispatch(effEditOpen, 0, 0, window->parentPointer());
    idleFor(*first, 300);
    window->click(kCreditsX, kCreditsY);
    idleFor(*first, 300);
    const CProcessMemory reopened = processMemoryNow();
    row("first editor open again, clicked", reopened, before);
    // Made only now: the window made last lies on top and gets the clicks.
    std::unique_ptr<CHostWindow> otherWindow =
        CHostWindow::create(server.display(), width, height, "editor bench 2", problem);
    if (!otherWindow)
    {
        std::fprintf(stderr, "%s\n", problem.c_str());
        return 1;
    }
    second->dispatch(effEditOpen, 0, 0, otherWindow->parentPointer());
    idleFor(*second, 300);
    otherWindow->click(kCreditsX, kCreditsY);
    idleFor(*second, 300);
    const CProcessMemory both = processMemoryNow();
    row("and the second instance's editor, clicked", both, before);
    second->dispatch(effEditClose);
    first->dispatch(effEditClose);
    idleFor(*first, 100);
    const CProcessMemory allClosed = processMemoryNow();
    row("both closed", allClosed, before);

    // The first open of a process also loads what every later one shares: the text stack
    // (fontconfig, freetype) and the bitmaps it shows, decoded once.
    const double openResident = opened.resident - before.resident;
    const double openHeap = opened.heap - before.heap;
    const double laterResident = both.resident - reopened.resident;
    const double laterHeap = both.heap - reopened.heap;
    auto verdict = [](double mb) { return mb <= kOpenBudgetMegabytes ? "met" : "NOT met"; };
    std::printf("first open adds %.2f MB resident (<= %.0f MB: %s), %.2f MB of it anonymous "
                "(%s; the rest is library pages mapped from files), %.2f MB heap (%s)\n",
                openResident, kOpenBudgetMegabytes, verdict(openResident),
                opened.anonymous - before.anonymous, verdict(opened.anonymous - before.anonymous),
                openHeap, verdict(openHeap));
    std::printf("a later editor adds %.2f MB resident (%s), %.2f MB heap (%s)\n", laterResident,
                verdict(laterResident), laterHeap, verdict(laterHeap));
    std::printf("after every editor closed, the heap keeps %.2f MB beyond the state before the "
                "first open (what the editors share, kept for the process)\n",
                allClosed.heap - before.heap);

    for (CPluginInstance* p : {first.get(), second.get()})
    {
        p->suspend();
        p->close();
    }
    return 0;
}
