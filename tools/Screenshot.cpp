#include "tools/Screenshot.h"

#include "platform/vst/ERect.h"
#include "tools/HostWindow.h"
#include "tools/LoadPlugin.h"
#include "tools/PluginHost.h"
#include "tools/XvfbProcess.h"

#include <cairo.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <sys/stat.h>
#include <thread>
#include <vector>

namespace
{
constexpr int kExitFailure = 1;
constexpr int kExitUsage = 2;
// How long the editor gets to draw after it opened and after each click, in milliseconds; an
// editor that paints from its own timer needs a few of its ticks.
constexpr int kDefaultSettleMs = 600;
// Hosts call effEditIdle at about this period.
constexpr int kIdlePeriodMs = 10;

// Duskmere's unique identifier, and the two places it is clicked at to reach its other views:
// anywhere on the credits page hides it; the workshop cover (984 x 138 from y 367) is one
// button that uncovers the strip.
constexpr VstInt32 kDuskmereId = CCONST('Q', 'm', 'z', 't');
constexpr int kCreditsClickX = 492;
constexpr int kCreditsClickY = 252;
constexpr int kCoverClickX = 492;
constexpr int kCoverClickY = 436;

// The audio the plug-in gets while its editor shows, so that meters and spectra have something
// to show: a burst of decaying noise every half second, in real time, as a host's audio thread
// would send it.
constexpr float kSampleRate = 44100.0f;
constexpr int kBlockFrames = 512;
constexpr int kBurstPeriodFrames = 22050;
constexpr float kBurstDecayPerFrame = 0.9995f;
constexpr float kBurstLevel = 0.5f;

class CAudioFeed
{
public:
    explicit CAudioFeed(CPluginInstance& plugin) : plugin(plugin), worker([this] { run(); }) {}
    ~CAudioFeed()
    {
        running = false;
        worker.join();
    }

private:
    void run()
    {
        std::vector<float> inL(kBlockFrames), inR(kBlockFrames), outL(kBlockFrames),
            outR(kBlockFrames);
        float* ins[2] = {inL.data(), inR.data()};
        float* outs[2] = {outL.data(), outR.data()};
        const auto blockTime = std::chrono::microseconds(
            static_cast<long>(1e6 * kBlockFrames / static_cast<double>(kSampleRate)));
        auto due = std::chrono::steady_clock::now();
        uint32_t noise = 1;
        long frame = 0;
        float envelope = 0.0f;
        while (running.load())
        {
            for (int n = 0; n < kBlockFrames; ++n, ++frame)
            {
                if (frame % kBurstPeriodFrames == 0)
                    envelope = kBurstLevel;
                envelope *= kBurstDecayPerFrame;
                noise = noise * 1664525u + 1013904223u;
                const float white = static_cast<float>(static_cast<int32_t>(noise)) * 4.656613e-10f;
                inL[n] = white * envelope;
                inR[n] = -white * envelope;
            }
            plugin.processReplacing(ins, outs, kBlockFrames);
            due += blockTime;
            std::this_thread::sleep_until(due);
        }
    }

    CPluginInstance& plugin;
    std::atomic<bool> running{true};
    std::thread worker;
};

int usage()
{
    std::fprintf(stderr, "usage: duskhost screenshot PLUGIN.so OUTDIR [--display :N]"
                         " [--settle SECONDS]\n");
    return kExitUsage;
}

void pumpIdle(CPluginInstance& plugin, int milliseconds)
{
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    while (std::chrono::steady_clock::now() < until)
    {
        plugin.dispatch(effEditIdle);
        std::this_thread::sleep_for(std::chrono::milliseconds(kIdlePeriodMs));
    }
}

bool savePage(CHostWindow& window, const std::string& directory, const char* name)
{
    cairo_surface_t* image = window.grab();
    if (!image)
    {
        std::fprintf(stderr, "duskhost: cannot read the window's pixels\n");
        return false;
    }
    const std::string path = directory + "/" + name;
    const bool saved = cairo_surface_write_to_png(image, path.c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(image);
    if (!saved)
    {
        std::fprintf(stderr, "duskhost: cannot write %s\n", path.c_str());
        return false;
    }
    std::printf("%s\n", path.c_str());
    return true;
}

// The editor session proper, once the display is known.
int shoot(CPluginInstance& plugin, const std::string& display, const std::string& directory,
          int settleMs)
{
    ERect* rect = nullptr;
    plugin.dispatch(effEditGetRect, 0, 0, &rect);
    if (!rect || rect->right <= rect->left || rect->bottom <= rect->top)
    {
        std::fprintf(stderr, "duskhost: the plug-in gives no editor size\n");
        return kExitFailure;
    }
    const int width = rect->right - rect->left;
    const int height = rect->bottom - rect->top;

    std::string error;
    std::unique_ptr<CHostWindow> window =
        CHostWindow::create(display, width, height, "duskhost screenshot", error);
    if (!window)
    {
        std::fprintf(stderr, "duskhost: %s (%s)\n", error.c_str(), display.c_str());
        return kExitFailure;
    }
    CAudioFeed audio(plugin);
    if (!plugin.dispatch(effEditOpen, 0, 0, window->parentPointer()))
    {
        std::fprintf(stderr, "duskhost: the plug-in did not open its editor\n");
        return kExitFailure;
    }
    pumpIdle(plugin, settleMs);

    bool ok = true;
    if (plugin.effect()->uniqueID == kDuskmereId)
    {
        ok = savePage(*window, directory, "credits.png");
        window->click(kCreditsClickX, kCreditsClickY);
        pumpIdle(plugin, settleMs);
        ok = ok && savePage(*window, directory, "main-covered.png");
        window->click(kCoverClickX, kCoverClickY);
        pumpIdle(plugin, settleMs);
        ok = ok && savePage(*window, directory, "main-uncovered.png");
    }
    else
    {
        ok = savePage(*window, directory, "editor.png");
    }
    plugin.dispatch(effEditClose);
    pumpIdle(plugin, kIdlePeriodMs);
    return ok ? 0 : kExitFailure;
}
} // namespace

int runScreenshot(const std::vector<std::string>& args)
{
    if (args.size() < 2)
        return usage();
    std::string display;
    int settleMs = kDefaultSettleMs;
    for (std::size_t i = 2; i < args.size(); i += 2)
    {
        if (i + 1 >= args.size())
            return usage();
        if (args[i] == "--display")
            display = args[i + 1];
        else if (args[i] == "--settle")
        {
            char* end = nullptr;
            const double seconds = std::strtod(args[i + 1].c_str(), &end);
            if (!end || *end != 0 || !(seconds >= 0.0 && seconds <= 60.0))
                return usage();
            settleMs = static_cast<int>(seconds * 1000.0);
        }
        else
            return usage();
    }
    const std::string& directory = args[1];
    mkdir(directory.c_str(), 0777); // an existing folder is fine
    struct stat info;
    if (stat(directory.c_str(), &info) != 0 || !S_ISDIR(info.st_mode))
    {
        std::fprintf(stderr, "duskhost: %s is not a folder\n", directory.c_str());
        return kExitFailure;
    }

    // A private server unless told otherwise: nothing covers its windows, so what is read back
    // is what the editor drew.
    CXvfbProcess server;
    if (display.empty())
    {
        if (server.start())
            display = server.display();
        else if (const char* current = std::getenv("DISPLAY"))
            display = current;
        else
        {
            std::fprintf(stderr, "duskhost: %s, and no DISPLAY is set\n", server.error().c_str());
            return kExitFailure;
        }
    }
    // The plug-in connects to $DISPLAY itself when its editor opens.
    setenv("DISPLAY", display.c_str(), 1);

    CPluginLibrary library;
    std::unique_ptr<CPluginInstance> plugin = loadPlugin(args[0], library);
    if (!plugin)
        return kExitFailure;
    if (!(plugin->effect()->flags & effFlagsHasEditor))
    {
        std::fprintf(stderr, "duskhost: %s has no editor\n", args[0].c_str());
        return kExitFailure;
    }
    plugin->open();
    plugin->setSampleRate(kSampleRate);
    plugin->setBlockSize(kBlockFrames);
    plugin->resume();
    const int status = shoot(*plugin, display, directory, settleMs);
    plugin->suspend();
    plugin.reset(); // effClose before the library goes
    return status;
}
