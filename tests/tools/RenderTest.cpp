// duskhost and the render path, driven with the pass-through dummy plug-in: what goes in
// must come back out, sample for sample, through every input format.

#include "tools/Render.h"
#include "tools/AudioFile.h"
#include "tools/PluginHost.h"

#include <dirent.h>
#include <gtest/gtest.h>
#include <sndfile.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace
{
struct CCommandResult
{
    int status = -1;
    std::string out;
};

// Runs a shell command; stdout is captured, stderr goes to `errPath` when given.
CCommandResult run(const std::string& command, const std::string& errPath = "/dev/null")
{
    CCommandResult result;
    FILE* pipe = popen((command + " 2>'" + errPath + "'").c_str(), "r");
    if (!pipe)
    {
        return result;
    }
    char chunk[4096];
    std::size_t got;
    while ((got = std::fread(chunk, 1, sizeof chunk, pipe)) > 0)
    {
        result.out.append(chunk, got);
    }
    const int status = pclose(pipe);
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

std::string readText(const std::string& path)
{
    std::string text;
    if (FILE* file = std::fopen(path.c_str(), "r"))
    {
        char chunk[4096];
        std::size_t got;
        while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0)
        {
            text.append(chunk, got);
        }
        std::fclose(file);
    }
    return text;
}

std::string tempPath(const std::string& name)
{
    return ::testing::TempDir() + "duskhost-" + std::to_string(getpid()) + "-" + name;
}

// A tone and a rising ramp on the right, both well inside full scale, at a rate no default
// would pick.
CStereoBuffer makeSignal(std::size_t frames, double rate)
{
    CStereoBuffer signal;
    signal.sampleRate = rate;
    signal.resize(frames);
    for (std::size_t i = 0; i < frames; ++i)
    {
        signal.left[i] = 0.8f * std::sin(0.05f * static_cast<float>(i));
        signal.right[i] = -0.7f + 1.4f * static_cast<float>(i) / static_cast<float>(frames);
    }
    return signal;
}

bool exists(const std::string& path)
{
    struct stat info
    {
    };
    return lstat(path.c_str(), &info) == 0;
}

// Entries of `folder` whose names start with `prefix`.
std::vector<std::string> entriesStartingWith(const std::string& folder, const std::string& prefix)
{
    std::vector<std::string> names;
    if (DIR* dir = opendir(folder.c_str()))
    {
        while (const dirent* entry = readdir(dir))
        {
            const std::string name = entry->d_name;
            if (name.compare(0, prefix.size(), prefix) == 0)
                names.push_back(name);
        }
        closedir(dir);
    }
    return names;
}

// The first frame from `from` on whose left sample reaches `level`; the frame count when none
// does.
std::size_t firstFrameAbove(const CStereoBuffer& buffer, std::size_t from, float level)
{
    for (std::size_t i = from; i < buffer.frames(); ++i)
        if (std::fabs(buffer.left[i]) >= level)
            return i;
    return buffer.frames();
}

const std::string kHost = DUSKHOST_PATH;
const std::string kPlugin = DUMMY_PLUGIN_PATH;
const std::string kDuskmere = DUSKMERE_PLUGIN_PATH;
} // namespace

TEST(DuskhostRender, PassThroughGivesBackTheInputInEveryFormat)
{
    const struct
    {
        const char* name;
        int channels;
        int format;
    } formats[] = {
        {"mono16.wav", 1, SF_FORMAT_WAV | SF_FORMAT_PCM_16},
        {"stereo16.wav", 2, SF_FORMAT_WAV | SF_FORMAT_PCM_16},
        {"mono24.wav", 1, SF_FORMAT_WAV | SF_FORMAT_PCM_24},
        {"stereo24.wav", 2, SF_FORMAT_WAV | SF_FORMAT_PCM_24},
        {"monofloat.wav", 1, SF_FORMAT_WAV | SF_FORMAT_FLOAT},
        {"stereofloat.wav", 2, SF_FORMAT_WAV | SF_FORMAT_FLOAT},
        {"stereo16.flac", 2, SF_FORMAT_FLAC | SF_FORMAT_PCM_16},
        {"mono24.flac", 1, SF_FORMAT_FLAC | SF_FORMAT_PCM_24},
    };
    const double rate = 22050.0;
    const std::size_t frames = 1234;    // not a whole number of blocks
    const std::size_t tailFrames = 441; // --tail 0.02
    for (const auto& f : formats)
    {
        SCOPED_TRACE(f.name);
        const std::string in = tempPath(f.name);
        const std::string out = tempPath(std::string(f.name) + ".out.wav");
        std::string error;
        ASSERT_TRUE(writeAudioFile(in, makeSignal(frames, rate), f.channels, f.format, error))
            << error;
        // What libsndfile itself reads from the file is what the plug-in must have seen.
        CStereoBuffer expected;
        ASSERT_TRUE(readAudioFile(in, expected, error)) << error;
        ASSERT_EQ(expected.frames(), frames);

        const CCommandResult result = run(kHost + " render '" + kPlugin + "' '" + in + "' '" + out +
                                          "' --tail 0.02 --block 100");
        ASSERT_EQ(result.status, 0) << result.out;

        SF_INFO info{};
        SNDFILE* file = sf_open(out.c_str(), SFM_READ, &info);
        ASSERT_NE(file, nullptr);
        sf_close(file);
        EXPECT_EQ(info.format, SF_FORMAT_WAV | SF_FORMAT_FLOAT);
        EXPECT_EQ(info.channels, 2);
        EXPECT_EQ(info.samplerate, 22050);

        CStereoBuffer rendered;
        ASSERT_TRUE(readAudioFile(out, rendered, error)) << error;
        ASSERT_EQ(rendered.frames(), frames + tailFrames);
        for (std::size_t i = 0; i < frames; ++i)
        {
            ASSERT_EQ(rendered.left[i], expected.left[i]) << i;
            ASSERT_EQ(rendered.right[i], expected.right[i]) << i;
        }
        for (std::size_t i = frames; i < rendered.frames(); ++i)
        {
            ASSERT_EQ(rendered.left[i], 0.0f) << i;
            ASSERT_EQ(rendered.right[i], 0.0f) << i;
        }
        std::remove(in.c_str());
        std::remove(out.c_str());
    }
}

TEST(DuskhostRender, OptionsReachThePluginInTheOrderADawUses)
{
    CPluginLibrary library;
    ASSERT_TRUE(library.load(kPlugin)) << library.error();
    CPluginInstance plugin(library.entry());
    ASSERT_TRUE(plugin.create());

    const CStereoBuffer input = makeSignal(300, 44100.0);
    CRenderOptions options;
    options.program = 1;
    options.parameters = {{0, 0.5f}};
    options.sampleRate = 32000.0;
    options.blockSize = 64;
    options.tempo = 93.5;
    options.tailSeconds = 0.01;
    const CStereoBuffer output = renderThroughPlugin(plugin, input, options);

    char log[1024] = {0};
    plugin.dispatch(effVendorSpecific, 3, 0, log);
    EXPECT_STREQ(log, "open rate:32000 block:64 program:1 param resume process tempo:93.5 suspend");
    EXPECT_EQ(output.sampleRate, 32000.0);
    ASSERT_EQ(output.frames(), 300u + 320u);
    for (std::size_t i = 0; i < input.frames(); ++i)
    {
        ASSERT_EQ(output.left[i], input.left[i] * 0.5f) << i;
        ASSERT_EQ(output.right[i], input.right[i] * 0.5f) << i;
    }
    EXPECT_EQ(peakLevel(output), peakLevel(input) * 0.5f);
    EXPECT_EQ(plugin.timeInfo.samplePos, 620.0);
}

TEST(DuskhostRender, ReportsThePeakAndShowsProgressOnlyOnLongFiles)
{
    const std::string in = tempPath("peak.wav");
    const std::string out = tempPath("peak.out.wav");
    const std::string err = tempPath("peak.err");
    CStereoBuffer impulse;
    impulse.sampleRate = 8000.0;
    impulse.resize(100);
    impulse.right[10] = -0.8f;
    std::string error;
    ASSERT_TRUE(writeAudioFile(in, impulse, error)) << error;

    CCommandResult result =
        run(kHost + " render '" + kPlugin + "' '" + in + "' '" + out + "' --param 0=0.5", err);
    ASSERT_EQ(result.status, 0);
    EXPECT_NE(result.out.find("peak: 0.400000 (-7.96 dBFS)\n"), std::string::npos) << result.out;
    EXPECT_NE(result.out.find("frames: 40100\n"), std::string::npos) << result.out; // 5 s tail
    EXPECT_EQ(readText(err), "");

    impulse.resize(8000 * 21);
    ASSERT_TRUE(writeAudioFile(in, impulse, error)) << error;
    result = run(kHost + " render '" + kPlugin + "' '" + in + "' '" + out + "' --tail 0", err);
    ASSERT_EQ(result.status, 0);
    EXPECT_NE(readText(err).find("rendering 100%"), std::string::npos);
    EXPECT_NE(result.out.find("peak: 0 (-inf dBFS)\n"), std::string::npos) << result.out;

    std::remove(in.c_str());
    std::remove(out.c_str());
    std::remove(err.c_str());
}

TEST(DuskhostInfo, ListsIdentityParametersAndPrograms)
{
    const CCommandResult result = run(kHost + " info '" + kPlugin + "'");
    ASSERT_EQ(result.status, 0);
    for (const char* line :
         {"name: Dummy Pass\n", "vendor: Duskmere Tests\n", "product: Dummy\n",
          "vendorVersion: 7\n", "category: 1 Effect\n", "uniqueID: DmPs\n", "version: 1\n",
          "vstVersion: 2400\n", "flags: 0x10 CanReplacing\n", "inputs: 2\n", "outputs: 2\n",
          "initialDelay: 0\n", "programs: 2\n", "params: 1\n", "param.0.name: Gain\n",
          "param.0.label: dB\n", "param.0.display: 0.000000\n", "program.0: First\n",
          "program.1: Second\n"})
    {
        EXPECT_NE(result.out.find(line), std::string::npos) << line << result.out;
    }
}

TEST(DuskhostCommandLine, RefusesBadInvocations)
{
    const std::string in = tempPath("args.wav");
    CStereoBuffer silence;
    silence.resize(10);
    std::string error;
    ASSERT_TRUE(writeAudioFile(in, silence, error)) << error;
    const std::string render = kHost + " render '" + kPlugin + "' '" + in + "' /dev/null";
    const struct
    {
        std::string arguments;
        int status;
    } cases[] = {
        {kHost, 2},
        {kHost + " play", 2},
        {kHost + " info", 2},
        {kHost + " render '" + kPlugin + "' '" + in + "'", 2},
        {render + " --block 0", 2},
        {render + " --param 0", 2},
        {render + " --param x=1", 2},
        {render + " --rate", 2},
        {render + " --volume 3", 2},
        {kHost + " info /nonexistent/plugin.so", 1},
        {kHost + " render '" + kPlugin + "' /nonexistent/in.wav /dev/null", 1},
        {kHost + " info '" + in + "'", 1}, // not a library
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(run(c.arguments).status, c.status) << c.arguments;
    }
    std::remove(in.c_str());
}

TEST(DuskhostCommandLine, EachFailureIsOneLineANonZeroExitAndNoOutputFile)
{
    const std::string folder = ::testing::TempDir();
    const std::string stem = "duskhost-" + std::to_string(getpid()) + "-failing";
    const std::string in = tempPath("failing-in.wav");
    const std::string in3 = tempPath("failing-3ch.wav");
    const std::string err = tempPath("failing.err");
    std::string error;
    ASSERT_TRUE(writeAudioFile(in, makeSignal(44100, 44100.0), error)) << error;
    {
        SF_INFO info{};
        info.samplerate = 44100;
        info.channels = 3;
        info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
        SNDFILE* file = sf_open(in3.c_str(), SFM_WRITE, &info);
        ASSERT_NE(file, nullptr);
        const float frames[30] = {};
        sf_writef_float(file, frames, 10);
        sf_close(file);
    }
    const std::string plugin = "'" + kPlugin + "' ";
    const struct
    {
        std::string before; // a shell prefix
        std::string arguments;
        std::string outName;
        int status;
        const char* message;
    } cases[] = {
        {"", plugin + "'" + in + "'", ".wav --program 99", 2, "--program 99: no such program"},
        {"", plugin + "'" + in + "'", ".wav --param 99=0.5", 2, "--param 99: no such parameter"},
        {"", plugin + "'" + in + "'", ".wav --param 0=1.5", 2, "must lie in 0..1"},
        {"", plugin + "'" + in + "'", ".wav --param 0=-0.25", 2, "must lie in 0..1"},
        {"", plugin + "'" + in + "'", ".wav --param 0=loud", 2, "INDEX=VALUE"},
        {"", plugin + "'" + in + "'", ".wav --param 0=nan", 2, "INDEX=VALUE"},
        {"", plugin + "'" + in3 + "'", ".wav", 1, "3 channels"},
        {"", plugin + "'" + in + "'", ".mp3", 2, "must end in .wav"},
        {"", plugin + "'" + in + "'", "", 2, "must end in .wav"},
        // A file-size limit makes the write fail part of the way through.
        {"ulimit -f 16; ", plugin + "'" + in + "'", ".wav", 1, "File too large"},
        {"ulimit -f 16; ", plugin + "'" + in + "'", ".flac", 1, "File too large"},
    };
    for (const auto& c : cases)
    {
        const std::string out = folder + stem + c.outName.substr(0, c.outName.find(' '));
        const std::string options =
            c.outName.find(' ') == std::string::npos ? "" : c.outName.substr(c.outName.find(' '));
        const std::string command =
            c.before + kHost + " render " + c.arguments + " '" + out + "'" + options;
        SCOPED_TRACE(command);
        EXPECT_EQ(run(command, err).status, c.status);
        const std::string message = readText(err);
        EXPECT_EQ(std::count(message.begin(), message.end(), '\n'), 1) << message;
        EXPECT_NE(message.find(c.message), std::string::npos) << message;
        EXPECT_EQ(message.find("usage"), std::string::npos) << message;
        EXPECT_FALSE(exists(out));
        EXPECT_TRUE(entriesStartingWith(folder, "." + stem).empty()) << "a temporary file stayed";
    }

    // A folder that is not there: refused before the render, with nothing written.
    const std::string missing = folder + stem + "-gone/out.wav";
    EXPECT_EQ(run(kHost + " render " + plugin + "'" + in + "' '" + missing + "'", err).status, 1);
    EXPECT_NE(readText(err).find("No such file or directory"), std::string::npos) << readText(err);
    std::remove(in.c_str());
    std::remove(in3.c_str());
    std::remove(err.c_str());
}

TEST(DuskhostRender, FlacOutputHoldsTheSamplesIn24Bits)
{
    const std::string in = tempPath("flac-in.wav");
    const std::string out = tempPath("flac-out.FLAC");
    std::string error;
    const CStereoBuffer signal = makeSignal(2000, 48000.0);
    ASSERT_TRUE(writeAudioFile(in, signal, error)) << error;
    ASSERT_EQ(run(kHost + " render '" + kPlugin + "' '" + in + "' '" + out + "' --tail 0").status,
              0);

    SF_INFO info{};
    SNDFILE* file = sf_open(out.c_str(), SFM_READ, &info);
    ASSERT_NE(file, nullptr);
    sf_close(file);
    EXPECT_EQ(info.format, SF_FORMAT_FLAC | SF_FORMAT_PCM_24);
    EXPECT_EQ(info.channels, 2);
    CStereoBuffer rendered;
    ASSERT_TRUE(readAudioFile(out, rendered, error)) << error;
    ASSERT_EQ(rendered.frames(), signal.frames());
    for (std::size_t i = 0; i < signal.frames(); ++i)
    {
        ASSERT_NEAR(rendered.left[i], signal.left[i], 1.0f / (1 << 23)) << i;
        ASSERT_NEAR(rendered.right[i], signal.right[i], 1.0f / (1 << 23)) << i;
    }
    std::remove(in.c_str());
    std::remove(out.c_str());
}

TEST(DuskhostInfo, APluginNamedWithoutASlashIsAFileInTheCurrentFolder)
{
    const std::string folder = kPlugin.substr(0, kPlugin.rfind('/'));
    const std::string name = kPlugin.substr(kPlugin.rfind('/') + 1);
    const CCommandResult result = run("cd '" + folder + "' && " + kHost + " info '" + name + "'");
    EXPECT_EQ(result.status, 0);
    EXPECT_NE(result.out.find("name: Dummy Pass\n"), std::string::npos) << result.out;
}

// LR-Sync on 1/4 (its value 1) with the early reflections and their leak turned off: what
// comes out after the early reflections' fade is the tank behind the pre-delay, which must
// follow --tempo in an offline render as it does in a live host.
TEST(DuskhostRender, TempoReachesTheSyncedPreDelay)
{
    const std::string in = tempPath("tempo-in.wav");
    const std::string out = tempPath("tempo-out.wav");
    const double rate = 44100.0;
    CStereoBuffer impulse;
    impulse.sampleRate = rate;
    impulse.resize(4410);
    impulse.left[0] = impulse.right[0] = 0.5f;
    std::string error;
    ASSERT_TRUE(writeAudioFile(in, impulse, error)) << error;

    const struct
    {
        const char* tempo;
        double preDelaySeconds;
    } cases[] = {{"60", 1.0}, {"120", 0.5}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::string("tempo ") + c.tempo);
        const CCommandResult result =
            run(kHost + " render '" + kDuskmere + "' '" + in + "' '" + out + "' --tempo " +
                c.tempo + " --param 27=1 --param 21=0 --param 29=0 --tail 1.5");
        ASSERT_EQ(result.status, 0) << result.out;
        CStereoBuffer rendered;
        ASSERT_TRUE(readAudioFile(out, rendered, error)) << error;
        // The early reflections fade as ER-Level slews to 0; they are long below this level
        // 100 ms in.
        const std::size_t onset =
            firstFrameAbove(rendered, static_cast<std::size_t>(0.1 * rate), 1e-3f);
        EXPECT_NEAR(static_cast<double>(onset) / rate, c.preDelaySeconds, 0.03);
    }
    std::remove(in.c_str());
    std::remove(out.c_str());
}
