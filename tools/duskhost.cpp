// duskhost: a command-line VST 2.4 host.
//
//   duskhost info PLUGIN.so
//   duskhost render PLUGIN.so IN OUT.wav|OUT.flac [--program N] [--param INDEX=VALUE]...
//                   [--rate HZ] [--block N] [--tempo BPM] [--tail SECONDS] [--settle SECONDS]
//   duskhost screenshot PLUGIN.so OUTDIR [--display :N] [--settle SECONDS]
//
// render plays IN (WAV, FLAC, anything libsndfile reads; mono or stereo, mono feeds both
// inputs) through the plug-in and writes OUT in stereo, a 32-bit float WAV for a name ending
// in .wav and a 24-bit FLAC for .flac: the input, then --tail seconds of silence (default 5)
// so the reverb can ring out. OUT appears only once it is complete (it is written beside it
// under a temporary name). --rate is the rate the plug-in runs at and OUT is tagged with
// (default: IN's); the samples are not resampled. --settle (default 0.4) is the pause between
// the set-up (with the host's tempo handed over) and the first block of audio, for plug-ins
// that apply settings on a timer. The plug-in's latency is not compensated. The output peak is
// printed at the end.
//
// screenshot opens the editor in a window of a private Xvfb and saves what it shows as PNG
// files in OUTDIR (see tools/Screenshot.h).
//
// A plug-in named without a slash is a file in the current folder.
//
// Exit status: 0 done, 1 failure (message on stderr), 2 bad command line (a program or
// parameter the plug-in does not have, a parameter value outside 0..1, an output name that is
// neither .wav nor .flac included).

#include "tools/AudioFile.h"
#include "tools/LoadPlugin.h"
#include "tools/PluginHost.h"
#include "tools/Render.h"
#include "tools/Screenshot.h"

#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace
{
constexpr int kExitFailure = 1;
constexpr int kExitUsage = 2;
// Files longer than this get a progress line on stderr.
constexpr double kProgressFromSeconds = 20.0;

int usage()
{
    std::fprintf(stderr,
                 "usage: duskhost info PLUGIN.so\n"
                 "       duskhost render PLUGIN.so IN OUT.wav|OUT.flac [--program N]"
                 " [--param INDEX=VALUE]...\n"
                 "                [--rate HZ] [--block N] [--tempo BPM] [--tail SECONDS]\n"
                 "                [--settle SECONDS]\n"
                 "       duskhost screenshot PLUGIN.so OUTDIR [--display :N] [--settle SECONDS]\n");
    return kExitUsage;
}

bool parseInt(const std::string& text, long& out)
{
    char* end = nullptr;
    out = std::strtol(text.c_str(), &end, 10);
    return !text.empty() && end && *end == 0;
}

bool parseDouble(const std::string& text, double& out)
{
    char* end = nullptr;
    out = std::strtod(text.c_str(), &end);
    return !text.empty() && end && *end == 0 && std::isfinite(out);
}

std::string flagNames(VstInt32 flags)
{
    static const struct
    {
        VstInt32 bit;
        const char* name;
    } kNames[] = {{effFlagsHasEditor, "HasEditor"},
                  {effFlagsCanReplacing, "CanReplacing"},
                  {effFlagsProgramChunks, "ProgramChunks"},
                  {effFlagsIsSynth, "IsSynth"},
                  {effFlagsNoSoundInStop, "NoSoundInStop"},
                  {effFlagsCanDoubleReplacing, "CanDoubleReplacing"}};
    std::string out;
    for (const auto& entry : kNames)
    {
        if (flags & entry.bit)
        {
            out += out.empty() ? "" : " ";
            out += entry.name;
        }
    }
    return out;
}

const char* categoryName(VstInt32 category)
{
    static const char* const kNames[] = {"Unknown",     "Effect",         "Synth",  "Analysis",
                                         "Mastering",   "Spacializer",    "RoomFx", "SurroundFx",
                                         "Restoration", "OfflineProcess", "Shell",  "Generator"};
    return category >= 0 && category < kPlugCategMaxCount ? kNames[category] : "?";
}

int runInfo(const std::vector<std::string>& args)
{
    if (args.size() != 1)
    {
        return usage();
    }
    CPluginLibrary library;
    std::unique_ptr<CPluginInstance> plugin = loadPlugin(args[0], library);
    if (!plugin)
    {
        return kExitFailure;
    }
    plugin->open();
    const AEffect* effect = plugin->effect();
    std::printf("name: %s\n", plugin->effectName().c_str());
    std::printf("vendor: %s\n", plugin->vendorString().c_str());
    std::printf("product: %s\n", plugin->productString().c_str());
    std::printf("vendorVersion: %d\n", plugin->vendorVersion());
    const VstInt32 category = plugin->category();
    std::printf("category: %d %s\n", category, categoryName(category));
    std::printf("uniqueID: %s\n", fourCharacterText(effect->uniqueID).c_str());
    std::printf("version: %d\n", effect->version);
    std::printf("vstVersion: %d\n", static_cast<int>(plugin->dispatch(effGetVstVersion)));
    std::printf("flags: 0x%x %s\n", static_cast<unsigned>(effect->flags),
                flagNames(effect->flags).c_str());
    std::printf("inputs: %d\n", effect->numInputs);
    std::printf("outputs: %d\n", effect->numOutputs);
    std::printf("initialDelay: %d\n", effect->initialDelay);
    std::printf("programs: %d\n", effect->numPrograms);
    std::printf("params: %d\n", effect->numParams);
    for (VstInt32 i = 0; i < effect->numParams; ++i)
    {
        std::printf("param.%d.name: %s\n", i, plugin->parameterName(i).c_str());
        std::printf("param.%d.label: %s\n", i, plugin->parameterLabel(i).c_str());
        std::printf("param.%d.display: %s\n", i, plugin->parameterDisplay(i).c_str());
    }
    // Only the current program's name may be readable: switch through them as a host's
    // program list does, then go back.
    const VstInt32 current = plugin->program();
    for (VstInt32 p = 0; p < effect->numPrograms; ++p)
    {
        char name[256] = {0};
        if (!plugin->dispatch(effGetProgramNameIndexed, p, 0, name))
        {
            plugin->setProgram(p);
            plugin->dispatch(effGetProgramName, 0, 0, name);
        }
        name[sizeof(name) - 1] = 0;
        std::printf("program.%d: %s\n", p, name);
    }
    plugin->setProgram(current);
    return 0;
}

// One line on stderr for a command line that cannot be carried out.
int badCommandLine(const std::string& message)
{
    std::fprintf(stderr, "duskhost: %s\n", message.c_str());
    return kExitUsage;
}

// The options after IN and OUT; false with a one-line message on stderr.
bool parseRenderOptions(const std::vector<std::string>& args, CRenderOptions& options)
{
    for (std::size_t i = 3; i < args.size(); ++i)
    {
        const std::string& option = args[i];
        if (i + 1 >= args.size())
        {
            badCommandLine(option + " needs a value");
            return false;
        }
        const std::string& value = args[++i];
        long n = 0;
        double x = 0.0;
        if (option == "--program" && parseInt(value, n) && n >= 0 && n <= INT32_MAX)
        {
            options.program = static_cast<VstInt32>(n);
        }
        else if (option == "--param")
        {
            const std::size_t equals = value.find('=');
            if (equals == std::string::npos || !parseInt(value.substr(0, equals), n) || n < 0 ||
                n > INT32_MAX || !parseDouble(value.substr(equals + 1), x))
            {
                badCommandLine("--param wants INDEX=VALUE, not " + value);
                return false;
            }
            // VST parameters are normalized; a host never sends anything else.
            if (x < 0.0 || x > 1.0)
            {
                badCommandLine("--param " + value + ": the value must lie in 0..1");
                return false;
            }
            options.parameters.emplace_back(static_cast<VstInt32>(n), static_cast<float>(x));
        }
        else if (option == "--rate" && parseDouble(value, x) && x > 0.0)
        {
            options.sampleRate = x;
        }
        else if (option == "--block" && parseInt(value, n) && n > 0 && n <= 1 << 20)
        {
            options.blockSize = static_cast<VstInt32>(n);
        }
        else if (option == "--tempo" && parseDouble(value, x) && x > 0.0)
        {
            options.tempo = x;
        }
        else if (option == "--tail" && parseDouble(value, x) && x >= 0.0 && x <= 3600.0)
        {
            options.tailSeconds = x;
        }
        else if (option == "--settle" && parseDouble(value, x) && x >= 0.0 && x <= 60.0)
        {
            options.settleSeconds = x;
        }
        else
        {
            badCommandLine("bad option " + option + " " + value);
            return false;
        }
    }
    return true;
}

// The program and the parameter indexes against what the plug-in has; false with a one-line
// message on stderr.
bool optionsFitPlugin(const CRenderOptions& options, const AEffect& effect)
{
    if (options.program >= effect.numPrograms)
    {
        badCommandLine("--program " + std::to_string(options.program) +
                       ": no such program (the plug-in has " + std::to_string(effect.numPrograms) +
                       ")");
        return false;
    }
    for (const auto& parameter : options.parameters)
    {
        if (parameter.first >= effect.numParams)
        {
            badCommandLine("--param " + std::to_string(parameter.first) +
                           ": no such parameter (the plug-in has " +
                           std::to_string(effect.numParams) + ")");
            return false;
        }
    }
    return true;
}

int runRender(const std::vector<std::string>& args)
{
    if (args.size() < 3)
    {
        return usage();
    }
    CRenderOptions options;
    if (!parseRenderOptions(args, options))
    {
        return kExitUsage;
    }

    CStereoBuffer input;
    std::string error;
    if (!readAudioFile(args[1], input, error))
    {
        std::fprintf(stderr, "duskhost: %s\n", error.c_str());
        return kExitFailure;
    }
    // Everything about the output that can be known now is checked before the render: a
    // long render must not end in a name or a folder that cannot take it.
    const std::string& outPath = args[2];
    int format = 0;
    if (!outputFormatFromName(outPath, format, error))
    {
        return badCommandLine(error);
    }
    if (access(folderOf(outPath).c_str(), W_OK | X_OK) != 0)
    {
        std::fprintf(stderr, "duskhost: %s: %s\n", outPath.c_str(), std::strerror(errno));
        return kExitFailure;
    }

    CPluginLibrary library;
    std::unique_ptr<CPluginInstance> plugin = loadPlugin(args[0], library);
    if (!plugin)
    {
        return kExitFailure;
    }
    if (!optionsFitPlugin(options, *plugin->effect()))
    {
        return kExitUsage;
    }
    const double rate = options.sampleRate > 0.0 ? options.sampleRate : input.sampleRate;
    const bool showProgress = static_cast<double>(input.frames()) > kProgressFromSeconds * rate;
    int shownPercent = -1;
    CRenderProgress progress;
    if (showProgress)
    {
        progress = [&shownPercent](double fraction)
        {
            const int percent = static_cast<int>(fraction * 100.0);
            if (percent != shownPercent)
            {
                shownPercent = percent;
                std::fprintf(stderr, "\rrendering %3d%%", percent);
                std::fflush(stderr);
            }
        };
    }
    const CStereoBuffer output = renderThroughPlugin(*plugin, input, options, progress);
    if (showProgress)
    {
        std::fprintf(stderr, "\n");
    }
    plugin.reset(); // effClose

    if (!writeAudioFile(outPath, output, 2, format, error))
    {
        std::fprintf(stderr, "duskhost: %s\n", error.c_str());
        return kExitFailure;
    }
    const float peak = peakLevel(output);
    std::printf("frames: %zu\n", output.frames());
    std::printf("rate: %.0f\n", output.sampleRate);
    if (peak > 0.0f)
    {
        std::printf("peak: %.6f (%.2f dBFS)\n", peak, 20.0 * std::log10(peak));
    }
    else
    {
        std::printf("peak: 0 (-inf dBFS)\n");
    }
    return 0;
}
} // namespace

int main(int argc, char** argv)
{
    // A file-size limit (ulimit -f) then shows as a failed write, which is reported and
    // cleaned up, instead of ending the process with the temporary file left behind.
    std::signal(SIGXFSZ, SIG_IGN);
    if (argc < 2)
    {
        return usage();
    }
    const std::string command = argv[1];
    const std::vector<std::string> args(argv + 2, argv + argc);
    if (command == "info")
    {
        return runInfo(args);
    }
    if (command == "render")
    {
        return runRender(args);
    }
    if (command == "screenshot")
    {
        return runScreenshot(args);
    }
    return usage();
}
